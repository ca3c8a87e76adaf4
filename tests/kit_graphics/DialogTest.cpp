// The kit's modal dialog model (lists, buttons, keyboard focus), its picture drawn
// headless, the kit's message box and path-entry dialog as dialogs, and the main window's
// menu bar, on the headless window system.

#include <string>
#include <vector>

#include <fstream>

#include "GraphicsFixture.h"
#include "kit/graphics/EditorScale.h"
#include "kit/graphics/dialog/DialogLook.h"
#include "kit/graphics/dialog/DialogPainter.h"
#include "kit/graphics/dialog/IDialog.h"
#include "kit/graphics/dialog/KitDialogs.h"
#include "kit/graphics/drawing/TextRenderer.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kDriverList = 40008;
constexpr int kConfigButton = 40022;

struct DialogLog
{
  std::vector<std::string> mEvents;
};

IDialog MakeSetupLike(DialogLog* log)
{
  IDialog dialog("Audio / MIDI Setup", 330, 430);
  dialog.AddGroupBox("Audio Device Settings", IRECT(8, 16, 322, 210));
  dialog.AddLabel("Driver Type", IRECT(33, 40, 90, 53));
  dialog.AddDropDownList(kDriverList, IRECT(30, 57, 180, 77));
  dialog.AddButton(kConfigButton, "ASIO Config...", IRECT(202, 187, 300, 210));
  dialog.AddButton(IDialog::kIDOk, "OK", IRECT(165, 398, 240, 420), true);
  dialog.AddButton(IDialog::kIDCancel, "Cancel", IRECT(249, 398, 324, 420));
  dialog.SetHandlers(
    [log](IDialog& d) {
      d.AddString(kDriverList, "DirectSound");
      d.AddString(kDriverList, "ASIO");
      d.SetCurSel(kDriverList, 0);
      d.EnableControl(kConfigButton, false);
      log->mEvents.push_back("init");
    },
    [log](IDialog& d, int id, IDialog::ENotification notification) {
      log->mEvents.push_back(std::to_string(id) + (notification == IDialog::kClicked ? " clicked" : " changed"));
      if (id == kDriverList)
        d.EnableControl(kConfigButton, d.GetCurSel(kDriverList) != 0);
      if (id == IDialog::kIDOk || id == IDialog::kIDCancel)
        d.EndDialog(id);
    });
  return dialog;
}

TEST(DialogModelTest, ListsAndUserActions)
{
  DialogLog log;
  IDialog dialog = MakeSetupLike(&log);
  dialog.Begin();
  EXPECT_EQ(dialog.GetCount(kDriverList), 2);
  EXPECT_EQ(dialog.FindStringExact(kDriverList, "asio"), 1);
  EXPECT_EQ(dialog.FindStringExact(kDriverList, "ASI"), -1);
  EXPECT_EQ(dialog.GetItemText(kDriverList, 5), "");
  dialog.SetCurSel(kDriverList, 7);
  EXPECT_EQ(dialog.GetCurSel(kDriverList), -1);

  dialog.UserClick(kConfigButton); // disabled: nothing
  dialog.UserSelect(kDriverList, 1);
  EXPECT_TRUE(dialog.IsControlEnabled(kConfigButton));
  dialog.UserClick(kConfigButton);
  dialog.UserSelect(kDriverList, 9); // no such item: nothing
  // The clicked button has the focus: Enter presses it.
  dialog.UserEnter();
  EXPECT_FALSE(dialog.Ended());
  // On a list no push button has the focus: Enter presses the default button.
  dialog.UserFocus(kDriverList);
  dialog.UserEnter();
  EXPECT_TRUE(dialog.Ended());
  EXPECT_EQ(dialog.Result(), IDialog::kIDOk);
  EXPECT_EQ(log.mEvents, (std::vector<std::string>{"init", "40008 changed", "40022 clicked", "40022 clicked",
                                                   "1 clicked"}));
}

// Push buttons are the tab stops, in the order they were added; a disabled one is skipped.
// The focused button is drawn with a dotted focus frame and, as the one Enter presses, with
// the thick frame that the default button has otherwise.
TEST(DialogModelTest, TabMovesTheFocusFrameAndSpacePressesTheFocusedButton)
{
  DialogLog log;
  IDialog dialog = MakeSetupLike(&log);
  dialog.Begin();
  FrameBuffer fb;
  fb.Resize(dialog.Width(), dialog.Height());
  const IRECT ok = dialog.Find(IDialog::kIDOk)->mRect;
  const IRECT cancel = dialog.Find(IDialog::kIDCancel)->mRect;
  auto focusFrame = [&](const IRECT& r) { return fb.Pixel(r.L + kFocusFrameInset, r.T + kFocusFrameInset); };
  auto outerFrame = [&](const IRECT& r) { return fb.Pixel(r.L + 1, r.T + r.H() / 2); };
  const uint32_t text = 0xFF000000u | (kTextColor.R << 16) | (kTextColor.G << 8) | kTextColor.B;
  const uint32_t highlight = 0xFF000000u | (kHighlight.R << 16) | (kHighlight.G << 8) | kHighlight.B;

  EXPECT_EQ(dialog.FocusedId(), IDialog::kIDOk);
  DrawDialog(fb, dialog);
  EXPECT_EQ(focusFrame(ok), text);
  EXPECT_NE(focusFrame(cancel), text);
  EXPECT_EQ(outerFrame(ok), highlight);

  dialog.UserTab(false);
  EXPECT_EQ(dialog.FocusedId(), IDialog::kIDCancel);
  DrawDialog(fb, dialog);
  EXPECT_NE(focusFrame(ok), text);
  EXPECT_EQ(focusFrame(cancel), text);
  EXPECT_EQ(outerFrame(cancel), highlight);
  EXPECT_NE(outerFrame(ok), highlight);

  dialog.UserTab(false); // round the end, past the disabled "ASIO Config..."
  EXPECT_EQ(dialog.FocusedId(), IDialog::kIDOk);
  dialog.UserTab(true);
  EXPECT_EQ(dialog.FocusedId(), IDialog::kIDCancel);
  dialog.UserText("x"); // no mnemonic: nothing
  EXPECT_FALSE(dialog.Ended());
  dialog.UserText(" ");
  EXPECT_TRUE(dialog.Ended());
  EXPECT_EQ(dialog.Result(), IDialog::kIDCancel);
}

// At the editor's scale a dialog is its layout drawn larger: every control where its
// rectangle's pixels are, frames as thick as the scale makes a pixel, and texts set at the
// scaled size (not a picture at 100% made larger).
TEST(DialogModelTest, AtAScaleTheDialogIsItsLayoutDrawnLarger)
{
  DialogLog log;
  IDialog dialog = MakeSetupLike(&log);
  dialog.Begin();
  constexpr int kPercent = 200;
  const auto px = [](int length) { return EditorScale::ToPixels(length, kPercent); };
  FrameBuffer fb;
  fb.Resize(px(dialog.Width()), px(dialog.Height()));
  DrawDialog(fb, dialog, -1, kPercent);
  const uint32_t highlight = 0xFF000000u | (kHighlight.R << 16) | (kHighlight.G << 8) | kHighlight.B;
  const uint32_t text = 0xFF000000u | (kTextColor.R << 16) | (kTextColor.G << 8) | kTextColor.B;

  // OK, the focused default button: a frame of 2 x 2 pixels, the dotted focus frame at
  // 3 x 2 pixels inside it, dots of 2 x 2.
  const IRECT ok = dialog.Find(IDialog::kIDOk)->mRect;
  const int middle = px(ok.T) + px(ok.H()) / 2;
  for (int x = px(ok.L); x < px(ok.L) + 4; ++x)
    EXPECT_EQ(fb.Pixel(x, middle), highlight) << x;
  EXPECT_NE(fb.Pixel(px(ok.L) + 4, middle), highlight);
  const int inset = px(kFocusFrameInset);
  EXPECT_EQ(fb.Pixel(px(ok.L) + inset, px(ok.T) + inset), text);
  EXPECT_EQ(fb.Pixel(px(ok.L) + inset + 1, px(ok.T) + inset + 1), text);
  EXPECT_NE(fb.Pixel(px(ok.L) + inset + 2, px(ok.T) + inset), text);

  // The label as the renderer sets it at twice the size in its rectangle's pixels.
  const IDialog::Control* label = &dialog.Controls()[1];
  ASSERT_EQ(label->mText, "Driver Type");
  FrameBuffer expected;
  expected.Resize(fb.Width(), fb.Height());
  expected.FillRect(expected.Bounds(), kFace, 1.0f);
  const IRECT area = EditorScale::ToPixels(label->mRect, kPercent);
  TextRenderer::Draw(expected, Style(kTextColor, IText::kAlignNear, IText::kStyleNormal, kPercent), "Driver Type",
                     area);
  int inked = 0;
  for (int y = area.T; y < area.B; ++y)
    for (int x = area.L; x < area.R; ++x)
    {
      ASSERT_EQ(fb.Pixel(x, y), expected.Pixel(x, y)) << x << ", " << y;
      inked += fb.Pixel(x, y) != expected.Pixel(area.L, area.T) ? 1 : 0;
    }
  EXPECT_GT(inked, 50);
}

// The message box: Enter takes the default answer, Y and N answer a question, Escape and
// the close box answer No (a question) or OK.
TEST(KitDialogsTest, MessageBoxesAnswerAsTheirTypeSays)
{
  struct Case
  {
    int mType;
    std::function<void(IDialog&)> mUser;
    int mAnswer;
  };
  const Case cases[] = {
    {IGraphics::kMB_YESNO, [](IDialog& d) { d.UserKey(kKeyEnter); }, IGraphics::kIDYES},
    {IGraphics::kMB_YESNO, [](IDialog& d) { d.UserText("N"); }, IGraphics::kIDNO},
    {IGraphics::kMB_YESNO, [](IDialog& d) { d.UserKey(kKeyEscape); }, IGraphics::kIDNO},
    {IGraphics::kMB_YESNO, [](IDialog& d) { d.UserTab(false); d.UserKey(kKeyEnter); }, IGraphics::kIDNO},
    {IGraphics::kMB_OK | IGraphics::kMB_ICONERROR, [](IDialog& d) { d.UserCancel(); }, IGraphics::kIDOK},
    {IGraphics::kMB_OK, [](IDialog& d) { d.UserText(" "); }, IGraphics::kIDOK},
  };
  for (const Case& c : cases)
  {
    IDialog box = MakeMessageBox("First line\n\tindented", "Question", c.mType);
    box.Begin();
    c.mUser(box);
    EXPECT_TRUE(box.Ended()) << c.mType;
    EXPECT_EQ(box.Result(), c.mAnswer) << c.mType;
  }
  const IDialog box = MakeMessageBox("First line\n\tindented", "Question", IGraphics::kMB_ICONERROR);
  std::vector<std::string> labels;
  bool icon = false;
  for (const IDialog::Control& control : box.Controls())
  {
    if (control.mKind == IDialog::kLabel)
      labels.push_back(control.mText);
    icon = icon || (control.mKind == IDialog::kIcon && control.mIcon == IDialog::kIconError);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"First line", "        indented"}));
  EXPECT_TRUE(icon);
}

// The path-entry dialog takes a path only when it fits the action, and asks where the
// platform's file dialogs would.
TEST(KitDialogsTest, ThePathEntryDialogTakesOnlyAPathThatFitsItsAction)
{
  const std::string folder = TestEnvironment::MakeFolder("path-entry");
  std::ofstream(folder + "/Bank.fxb") << "bank";
  struct Case
  {
    EFileAction mAction;
    const char* mFile;
    std::vector<int> mAnswers; // to the questions, in order
    const char* mTyped;        // appended to the field's text
    std::string mChosen;       // "" when the dialog stays open
    std::vector<std::string> mAsked;
  };
  const Case cases[] = {
    {kFileOpen, "Bank.fxb", {}, "", folder + "/Bank.fxb", {}},
    {kFileOpen, "Missing.fxb", {IGraphics::kIDOK}, "", "", {"File not found."}},
    {kFileSave, "New", {}, "", folder + "/New.fxb", {}},
    {kFileSave, "Bank", {IGraphics::kIDNO}, "", "", {"already exists. Do you want to replace it?"}},
    {kFileSave, "Bank", {IGraphics::kIDYES}, "", folder + "/Bank.fxb", {"already exists. Do you want to replace it?"}},
    {kFileChooseFolder, "ignored", {}, "", folder, {}},
    {kFileChooseFolder, "", {IGraphics::kIDOK}, "missing", "", {"Folder not found."}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "action " << c.mAction << " " << c.mFile);
    std::vector<int> answers = c.mAnswers;
    std::vector<std::string> asked;
    PathEntryDialog prompt(c.mAction, folder, c.mFile, "fxb fxp", [&](const char* text, const char*, int) {
      const std::string question(text);
      asked.push_back(question.substr(question.find('\n') + 1));
      const int answer = answers.empty() ? IGraphics::kIDNO : answers.front();
      if (!answers.empty())
        answers.erase(answers.begin());
      return answer;
    });
    IDialog& dialog = prompt.Dialog();
    dialog.Begin();
    EXPECT_EQ(dialog.FocusedId(), PathEntryDialog::kField);
    dialog.UserText(c.mTyped);
    dialog.UserKey(kKeyEnter);
    EXPECT_EQ(asked, c.mAsked);
    EXPECT_EQ(dialog.Ended(), !c.mChosen.empty());
    if (dialog.Ended())
    {
      EXPECT_EQ(prompt.Chosen(), c.mChosen);
    }
  }
}

using MainWindowTest = GraphicsTest;

TEST_F(MainWindowTest, MenuBarCommandRunsAScriptedDialog)
{
  DialogLog log;
  int result = 0;
  IMainWindowOptions options;
  options.mTitle = "Gantrix";
  options.mMenuBar = {{40006, "Audio/MIDI Setup..."}};
  options.mOnMenuCommand = [&](int id) {
    if (id != 40006)
      return;
    IDialog dialog = MakeSetupLike(&log);
    result = mGraphics->RunModalDialog(dialog);
  };
  ASSERT_NE(mGraphics->OpenMainWindow(options), nullptr);
  EXPECT_TRUE(mGraphics->WindowIsOpen());

  mHeadless->QueueDialogScript([](IDialog& d) {
    d.UserSelect(kDriverList, 1);
    d.UserClick(IDialog::kIDOk);
  });
  mHeadless->ChooseMenuBarCommand(40006);
  EXPECT_EQ(result, IDialog::kIDOk);

  // Unscripted: the dialog is cancelled as by its close box.
  mHeadless->ChooseMenuBarCommand(40006);
  EXPECT_EQ(result, IDialog::kIDCancel);
  EXPECT_EQ(mHeadless->mDialogsShown, (std::vector<std::string>{"Audio / MIDI Setup", "Audio / MIDI Setup"}));

  // Closing the window ends the program's loop and closes the window.
  mHeadless->CloseByUser();
  mGraphics->RunLoop();
  EXPECT_FALSE(mGraphics->WindowIsOpen());
}

} // namespace
