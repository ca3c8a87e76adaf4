// The kit's modal dialog model and the main window's menu bar, on the headless window
// system.

#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "kit/graphics/dialog/IDialog.h"

namespace {

constexpr int kDriverList = 40008;
constexpr int kConfigButton = 40022;

struct DialogLog
{
  std::vector<std::string> mEvents;
};

IDialog MakeSetupLike(DialogLog* log)
{
  IDialog dialog("Audio / MIDI Setup", 330, 400);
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
  EXPECT_FALSE(dialog.Ended());
  dialog.UserEnter();
  EXPECT_TRUE(dialog.Ended());
  EXPECT_EQ(dialog.Result(), IDialog::kIDOk);
  EXPECT_EQ(log.mEvents,
            (std::vector<std::string>{"init", "40008 changed", "40022 clicked", "1 clicked"}));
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
