// The value boxes: MIDI channel, pivot key, division and bank-select mode.

#include <cmath>
#include <limits>
#include <optional>
#include <thread>

#include "editor/IMV16Control.h"
#include "editor/IMVMidiCCControl.h"
#include "editor/IMVMidiNoteControl.h"
#include "editor/IMVPopUpMenuControl.h"
#include "support/EditorFixture.h"

namespace {

// The tests click points inside these rectangles (840,615 falls in the channel box, which spans
// 830..862 by 608..624), and a box's menu opens at the rectangle's left and bottom edges.
constexpr IRECT kChannelRect(830, 608, 862, 624);
constexpr IRECT kPivotRect(782, 608, 814, 624);
constexpr IRECT kBankModeRect(224, 131, 309, 143);
constexpr IRECT kDivisionRect(156, 608, 188, 624);

// Scans the played events in order and returns the message of the first note-on, or nothing when
// no note was played, so a test can assert that a step sounded before it reads the status or key.
std::optional<IMidiMsg> FirstNoteOn(const std::vector<MidiEvent>& events)
{
  for (const MidiEvent& event : events)
    if (event.IsNoteOn())
      return event.mMsg;
  return std::nullopt;
}

using ValueBoxTest = EditorFixture;

// The channel parameter holds 1..16, but menu items count from zero. Channel 5 is checked as item
// 4, and picking item 9 sets channel 10. The note-on carries that channel as the low nibble of its
// status, 0x90 | 9.
TEST_F(ValueBoxTest, ChannelBoxOffersSixteenChannelsAndThePickReachesTheNotes)
{
  SetFromHost(kMidiChannel, 5);
  Attach(new IMV16Control(&Plug(), kChannelRect, kMidiChannel));
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"5"});

  // ClickAndPick returns how many menus the click opened, one here; the queued pick {9} chooses
  // the tenth item.
  ASSERT_EQ(ClickAndPick(840, 615, {9}), 1u);
  const MenuItems& items = LastMenu().mItems;
  std::vector<std::string> expected;
  for (int i = 1; i <= 16; ++i)
    expected.push_back(std::to_string(i));
  EXPECT_EQ(ItemTexts(items), expected);
  EXPECT_EQ(CheckedItems(items), std::vector<int>{4});
  for (const auto& item : items)
    EXPECT_FALSE(item.mHasSubmenu);
  EXPECT_EQ(LastMenu().mX, kChannelRect.L);
  EXPECT_EQ(LastMenu().mY, kChannelRect.B);

  EXPECT_EQ(Plug().GetParam(kMidiChannel)->Int(), 10);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"10"});
  const std::optional<IMidiMsg> note = FirstNoteOn(PlayFirstStep());
  ASSERT_TRUE(note);
  EXPECT_EQ(note->mStatus, 0x90 | 9);

  // Closing the menu without a pick changes nothing.
  ClickAndPick(840, 615, {});
  EXPECT_EQ(Plug().GetParam(kMidiChannel)->Int(), 10);
}

// Between ticks, the box's drawn value and the engine's value can differ. This checks that the
// menu checks the engine's channel, and that picking the channel the box still shows is not
// dropped as "no change".
TEST_F(ValueBoxTest, ChannelPickReachesTheEngineEvenWhenTheBoxAlreadyShowedIt)
{
  SetFromHost(kMidiChannel, 3);
  Attach(new IMV16Control(&Plug(), kChannelRect, kMidiChannel));
  // A host moves the channel from its own thread; the box learns of it at the next tick.
  std::thread host([this] { SetFromHost(kMidiChannel, 7); });
  // The join makes the host's write complete before the check. No tick has run yet, so the box
  // still draws the old 3.
  host.join();
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"3"});

  // The menu checks the channel the engine has; closed without a pick, the box shows it.
  ClickAndPick(840, 615, {});
  EXPECT_EQ(CheckedItems(LastMenu().mItems), std::vector<int>{6});
  EXPECT_EQ(Plug().GetParam(kMidiChannel)->Int(), 7);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"7"});

  // Picking the channel the box still shows sets it in the engine.
  std::thread again([this] { SetFromHost(kMidiChannel, 12); });
  again.join();
  ClickAndPick(840, 615, {6});
  EXPECT_EQ(Plug().GetParam(kMidiChannel)->Int(), 7);
  const std::optional<IMidiMsg> note = FirstNoteOn(PlayFirstStep());
  ASSERT_TRUE(note);
  EXPECT_EQ(note->mStatus, 0x90 | 6);
}

// A plug-in with one whole-number parameter 1..40, for a box that needs group submenus.
class FortyPlug : public IPlugBase
{
public:
  // One whole-number parameter "Choice" from 1 to 40 that starts at 20, more than the sixteen a
  // flat list shows.
  FortyPlug() : IPlugBase(Description()) { GetParam(0)->InitInt("Choice", 20, 1, 40); }
  // Reports every message as sent, so the box can be driven with no MIDI output behind it.
  bool SendMidiMsg(IMidiMsg*) override { return true; }

private:
  // Builds a description with exactly one parameter, the one the constructor sets up.
  static IPlugDescription Description()
  {
    IPlugDescription description;
    description.mNumParams = 1;
    description.mChannelIOs = "0-2";
    return description;
  }
};

// Forty choices are split into groups of sixteen. The last group holds only 33..40, eight items,
// although its label reads "33 - 48". The current value 20 is in the second group, which gets "
// *", and is checked there as item 3 (17 + 3). The pick {2, 3} takes the fourth item of the third
// group: 33 + 3 = 36.
TEST(ValueBoxGroupsTest, MoreThanSixteenChoicesComeInGroupsWithTheCurrentOneStarred)
{
  FortyPlug plug;
  auto* graphics = new IGraphics(&plug, 884, 670, 0);
  // Install returns the headless backend, which records every opened menu in mMenus and answers
  // menus from its queued picks.
  IGraphicsHeadless* headless = IGraphicsHeadless::Install(graphics);
  plug.AttachGraphics(graphics);
  graphics->AttachControl(new IMV16Control(&plug, kChannelRect, 0));

  // The pick has to be queued before the click, because the menu is answered as soon as it opens.
  headless->QueueMenuPick({2, 3});
  headless->Click(840, 615);
  ASSERT_EQ(headless->mMenus.size(), 1u);
  const MenuItems& groups = headless->mMenus[0].mItems;
  EXPECT_EQ(ItemTexts(groups), (std::vector<std::string>{"1 - 16", "17 - 32 *", "33 - 48"}));
  EXPECT_EQ(groups[0].mSubmenu.size(), 16u);
  EXPECT_EQ(groups[2].mSubmenu.size(), 8u);
  EXPECT_EQ(groups[2].mSubmenu.back().mText, "40");
  EXPECT_EQ(CheckedItems(groups[1].mSubmenu), std::vector<int>{3});
  EXPECT_TRUE(CheckedItems(groups[0].mSubmenu).empty());
  EXPECT_EQ(plug.GetParam(0)->Int(), 36);
}

// Key 60 is named C3, so the octave is key / 12 - 2: 64 = 5 × 12 + 4 gives E in octave 3, and 0
// gives C-2. Keys outside 0..127 leave the buffer as it was.
TEST(NoteNameTest, NamesEveryNoteAndLeavesOthersAlone)
{
  const std::pair<int, const char*> cases[] = {
    {0, "C-2"}, {1, "C#-2"}, {11, "B-2"}, {12, "C-1"}, {60, "C3"}, {61, "C#3"}, {64, "E3"}, {126, "F#8"}, {127, "G8"},
  };
  for (const auto& [note, name] : cases)
  {
    // Pre-filled with "x", so the test only passes if NoteName writes over it.
    char text[IMVMidiNoteControl::kNoteTextSize] = "x";
    IMVMidiNoteControl::NoteName(text, note);
    EXPECT_STREQ(text, name) << note;
  }
  for (int note : {-1, 128, 1000})
  {
    char text[IMVMidiNoteControl::kNoteTextSize] = "old";
    IMVMidiNoteControl::NoteName(text, note);
    EXPECT_STREQ(text, "old") << note;
  }
}

// Ten groups of twelve keys run from C-2 to B7, then a last group of eight keys, 120..127. Key 64
// sits in group 5 (60..71) as item 4. The pick {10, 7} takes group 10, item 7: 120 + 7 = 127, G8.
TEST_F(ValueBoxTest, NoteMenuGroupsOctavesChecksTheKeyAndThePickMovesThePlayedNote)
{
  SetFromHost(kPivotKey, 64);
  Attach(new IMVMidiNoteControl(&Plug(), kPivotRect));
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"E3"});

  ASSERT_EQ(ClickAndPick(790, 615, {10, 7}), 1u);
  const MenuItems& octaves = LastMenu().mItems;
  std::vector<std::string> labels;
  for (int octave = -2; octave <= 7; ++octave)
    labels.push_back("C" + std::to_string(octave) + " - B" + std::to_string(octave));
  labels.push_back("C8 - G8");
  EXPECT_EQ(ItemTexts(octaves), labels);
  int checks = 0;
  for (const auto& octave : octaves)
    checks += static_cast<int>(CheckedItems(octave.mSubmenu).size());
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(CheckedItems(octaves[5].mSubmenu), std::vector<int>{4});
  EXPECT_EQ(octaves[5].mSubmenu[4].mText, "E3");
  EXPECT_EQ(octaves[0].mSubmenu[1].mText, "C#-2");
  EXPECT_EQ(octaves[10].mSubmenu.size(), 8u);

  EXPECT_EQ(Plug().GetParam(kPivotKey)->Int(), 127);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"G8"});
  // A step with pitch 0 and octave 0 plays the pivot key.
  const std::optional<IMidiMsg> note = FirstNoteOn(PlayFirstStep());
  ASSERT_TRUE(note);
  EXPECT_EQ(note->mData1, 127);

  ClickAndPick(790, 615, {});
  EXPECT_EQ(Plug().GetParam(kPivotKey)->Int(), 127);
}

// The pivot key starts at 60 (C3). Greyed out, the box draws its text with alpha 64 instead of
// 192, and a click opens no menu, so the key stays 60. Ungreyed, the same pick {0, 0} opens the
// menu and sets key 0.
TEST_F(ValueBoxTest, GreyedNoteBoxDrawsDimAndOpensNothing)
{
  auto* box = Attach(new IMVMidiNoteControl(&Plug(), kPivotRect));
  box->GrayOut(true);
  std::vector<IDrawRecord> drawn = Draw();
  ASSERT_EQ(drawn.back().mKind, IDrawRecord::kText);
  EXPECT_EQ(drawn.back().mText, "C3");
  EXPECT_EQ(drawn.back().mColor, IColor(64, 255, 255, 255));
  EXPECT_EQ(ClickAndPick(790, 615, {0, 0}), 0u);
  EXPECT_EQ(Plug().GetParam(kPivotKey)->Int(), 60);

  box->GrayOut(false);
  drawn = Draw();
  EXPECT_EQ(drawn.back().mColor, IColor(192, 255, 255, 255));
  EXPECT_EQ(ClickAndPick(790, 615, {0, 0}), 1u);
  EXPECT_EQ(Plug().GetParam(kPivotKey)->Int(), 0);
}

// This box is bound to a tag rather than a parameter, and it reads and writes the plug's
// auto-select flag. Item 0 is manual and item 1 is auto. Each menu checks the state as it was
// before that menu's pick.
TEST_F(ValueBoxTest, BankSelectModeBoxReadsAndSetsTheAutoSelectFlag)
{
  Attach(new IMVPopUpMenuControl(&Plug(), kBankModeRect, kTagBankSelectMode));
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"MANUAL SELECT"});

  ClickAndPick(250, 136, {1});
  EXPECT_EQ(ItemTexts(LastMenu().mItems),
            (std::vector<std::string>{"Select Bank manually", "Auto-select Bank while playing"}));
  EXPECT_EQ(CheckedItems(LastMenu().mItems), std::vector<int>{0});
  EXPECT_TRUE(Plug().GetAutoSelectBank());
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"AUTO SELECT"});

  // Closing with no pick leaves auto-select on, and the menu now checks item 1.
  ClickAndPick(250, 136, {});
  EXPECT_EQ(CheckedItems(LastMenu().mItems), std::vector<int>{1});
  EXPECT_TRUE(Plug().GetAutoSelectBank());

  ClickAndPick(250, 136, {0});
  EXPECT_FALSE(Plug().GetAutoSelectBank());
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"MANUAL SELECT"});
}

// Division 15 draws "1/16". The menu lists every division, from "4/1" at index 0 to "1/64" at the
// last index. Picking index 4 sets "1/1".
TEST_F(ValueBoxTest, DivisionBoxOffersTheDisplayTextsAndSetsThePickedOne)
{
  SetFromHost(kDivision, 15);
  Attach(new IMVPopUpMenuControl(&Plug(), kDivisionRect, kDivision));
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"1/16"});

  ClickAndPick(170, 615, {4});
  const MenuItems& items = LastMenu().mItems;
  ASSERT_EQ(items.size(), static_cast<size_t>(kNumDivisions));
  EXPECT_EQ(items.front().mText, "4/1");
  EXPECT_EQ(items.back().mText, "1/64");
  EXPECT_EQ(CheckedItems(items), std::vector<int>{15});
  EXPECT_EQ(Plug().GetParam(kDivision)->Int(), 4);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"1/1"});

  ClickAndPick(170, 615, {});
  EXPECT_EQ(Plug().GetParam(kDivision)->Int(), 4);
}

// SetValueFromPlug's inputs past the ends are clamped. Below 0 and NaN draw the first choice, and
// above 1 and infinity draw the last. For the note box that is C-2 and G8.
TEST_F(ValueBoxTest, ValuesOutsideTheRangeOrNotANumberDrawTheNearestEnd)
{
  struct Case
  {
    double mValue;
    const char* mChannel;
    const char* mNote;
    const char* mDivision;
  };
  const Case cases[] = {
    {std::numeric_limits<double>::quiet_NaN(), "1", "C-2", "4/1"},
    {-0.5, "1", "C-2", "4/1"},
    {1.5, "16", "G8", "1/64"},
    {std::numeric_limits<double>::infinity(), "16", "G8", "1/64"},
  };
  auto* channel = new IMV16Control(&Plug(), kChannelRect, kMidiChannel);
  auto* note = new IMVMidiNoteControl(&Plug(), kPivotRect);
  auto* division = new IMVPopUpMenuControl(&Plug(), kDivisionRect, kDivision);
  // The indices are kept so that setting mIndex can point DrawnTexts at each box in turn.
  const int channelIdx = mGraphics->AttachControl(channel);
  const int noteIdx = mGraphics->AttachControl(note);
  const int divisionIdx = mGraphics->AttachControl(division);
  for (const Case& c : cases)
  {
    channel->SetValueFromPlug(c.mValue);
    note->SetValueFromPlug(c.mValue);
    division->SetValueFromPlug(c.mValue);
    mIndex = channelIdx;
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{c.mChannel}) << c.mValue;
    mIndex = noteIdx;
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{c.mNote}) << c.mValue;
    mIndex = divisionIdx;
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{c.mDivision}) << c.mValue;
  }
}

// Covers each box kind, the CC box included. Once hidden, a box draws nothing, and neither a plain
// click nor a click with a modifier flag set opens a menu.
TEST_F(ValueBoxTest, HiddenBoxesDrawNothingAndTakeNoClicks)
{
  const IRECT targetRect(16, 452, 94, 468);
  IControl* boxes[] = {
    new IMV16Control(&Plug(), kChannelRect, kMidiChannel),
    new IMVMidiNoteControl(&Plug(), kPivotRect),
    new IMVPopUpMenuControl(&Plug(), kBankModeRect, kTagBankSelectMode),
    new IMVMidiCCControl(&Plug(), targetRect, kControlA),
  };
  for (IControl* box : boxes)
  {
    Attach(box);
    EXPECT_FALSE(Draw().empty());
    box->Hide(true);
    EXPECT_TRUE(Draw().empty());
    const IRECT& rect = box->GetRECT();
    EXPECT_EQ(ClickAndPick(rect.L + 2, rect.T + 2, {0}), 0u);
    // The same click with the second IMouseMod flag set must also open nothing.
    EXPECT_EQ(ClickAndPick(rect.L + 2, rect.T + 2, {0}, IMouseMod(false, true)), 0u);
  }
  // The bank-mode box took no pick, so auto-select is still off.
  EXPECT_FALSE(Plug().GetAutoSelectBank());
}

} // namespace
