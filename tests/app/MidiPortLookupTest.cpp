// How a saved MIDI port name finds its port, the one rule of the start and the setup
// dialog: exact first, then ignoring case.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MidiPortLookup.h"

TEST(MidiPortLookup, ExactNameFirstThenIgnoringCase)
{
  const std::vector<std::string> names = {"off", "Synth:in", "synth:IN", "Keys:out", "Kl\xC3\xA4nge:in"};
  struct Case
  {
    const char* mName;
    int mPosition;
  };
  const Case cases[] = {
    {"off", 0},
    {"synth:IN", 2},   // exact, although an earlier name differs only in case
    {"SYNTH:IN", 1},   // ignoring case: the first such name
    {"keys:OUT", 3},
    {"Keys:out ", -1}, // a trailing blank is another name
    {"Keys", -1},
    {"", -1},
    {"KL\xC3\xA4NGE:IN", 4},  // letters outside ASCII compare as they stand
    {"Kl\xC3\x84nge:in", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindPortName(names, c.mName), c.mPosition) << c.mName;
}

// Two identical devices on the ALSA sequencer: each port gets a text of its own, and each
// text finds that very port.
TEST(MidiPortLookup, SameNamedPortsGetTextsOfTheirOwn)
{
  const std::vector<std::string> reported = {"USB Keys:USB Keys MIDI 1", "Synth:in", "USB Keys:USB Keys MIDI 1",
                                             "USB Keys:USB Keys MIDI 1 (2)", "USB Keys:USB Keys MIDI 1"};
  const std::vector<std::string> expected = {"USB Keys:USB Keys MIDI 1", "Synth:in", "USB Keys:USB Keys MIDI 1 (3)",
                                             "USB Keys:USB Keys MIDI 1 (2)", "USB Keys:USB Keys MIDI 1 (4)"};
  const std::vector<std::string> texts = DistinctPortNames(reported);
  EXPECT_EQ(texts, expected);
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(FindPortName(texts, texts[i]), static_cast<int>(i)) << texts[i];
}
