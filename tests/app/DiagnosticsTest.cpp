// What the program's threads counted, reported on the GUI thread: a flood of incoming
// messages that the plug-in's queue has no room for shows as one line with the number
// dropped, and a report with nothing new says nothing.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "AppSettings.h"
#include "Diagnostics.h"
#include "MidiPorts.h"
#include "support/PlugFixture.h"

namespace {

std::string Reported(Diagnostics& diagnostics)
{
  std::FILE* out = std::tmpfile();
  diagnostics.Report(out);
  std::string text(4096, '\0');
  std::rewind(out);
  text.resize(std::fread(text.data(), 1, text.size(), out));
  std::fclose(out);
  return text;
}

} // namespace

TEST(Diagnostics, MessagesTheFullQueueDroppedAreReportedOnceWithTheirNumber)
{
  Diagnostics diagnostics;
  MidiPorts ports(diagnostics);
  PlugPtr plug = MakeTestPlug();
  ChannelSetting inputChannel;
  ports.SetReceiver(plug.get(), &inputChannel);

  // No audio block drains the queue meanwhile.
  for (int i = 0; i < 3000; ++i)
    ports.OnInput({0x90, static_cast<unsigned char>(36 + i % 48), 100});
  const long dropped = plug->GetDroppedMidiInCount();
  ASSERT_GT(dropped, 0);

  diagnostics.Observe(Diagnostics::kMidiInputDropped, static_cast<uint64_t>(dropped));
  EXPECT_EQ(Reported(diagnostics),
            "MIDI input: " + std::to_string(dropped) + " messages dropped, the plug-in's queue was full\n");
  diagnostics.Observe(Diagnostics::kMidiInputDropped, static_cast<uint64_t>(plug->GetDroppedMidiInCount()));
  EXPECT_EQ(Reported(diagnostics), "");
  ports.SetReceiver(nullptr, &inputChannel);
}
