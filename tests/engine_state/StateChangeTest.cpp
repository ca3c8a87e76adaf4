// What tells the host that the state changed: every edit of the steps (from the editor, the
// row menus, a paste, an initialise, a learned controller or a recorded note) and of the
// auto-select flag, each once, while a host-visible parameter is told as itself.

#include <functional>

#include "StateTestSupport.h"
#include "support/RecordingHost.h"

namespace {

struct Edit
{
  const char* mName;
  std::function<void(Gantrix&)> mDo;
};

} // namespace

TEST(StateChange, EveryEditOfTheStepsTellsTheFormOnce)
{
  RecordingHost host;
  Gantrix* made = CreatePlug(host.Info(false, true), "StateChangeTest");
  ASSERT_NE(made, nullptr);
  PlugPtr plug(made);
  plug->InitializeProgram();
  plug->CopyProgram();

  const Edit edits[] = {
    {"a step from the editor", [](Gantrix& p) { p.SetParameterFromGUI(kStepPitch + 3, 0.7); }},
    {"set a row", [](Gantrix& p) { p.SetRow(kStepGate, 0.5); }},
    {"reset a row", [](Gantrix& p) { p.ResetRow(kStepPitch); }},
    {"add to a row", [](Gantrix& p) { p.AddToRow(kStepVelocity, -5); }},
    {"add to the gate row", [](Gantrix& p) { p.AddToGateRow(-0.1); }},
    {"transpose the pitch row", [](Gantrix& p) { p.TransposePitchRow(2); }},
    {"a mute pattern", [](Gantrix& p) { p.SetStepPattern(true, 0); }},
    {"copy a bank", [](Gantrix& p) { p.CopyBank(0, 1, true); }},
    {"paste a program", [](Gantrix& p) { p.PasteProgram(); }},
    {"initialise the program", [](Gantrix& p) { p.InitializeProgram(); }},
    {"the auto-select flag", [](Gantrix& p) { p.SetAutoSelectBank(!p.GetAutoSelectBank()); }},
    {"a recorded note",
     [](Gantrix& p) {
       p.StartRecording();
       p.RecordNote(64, 100);
     }},
  };
  for (const Edit& edit : edits)
  {
    host.Clear();
    edit.mDo(*plug);
    EXPECT_EQ(host.Count("state"), 1) << edit.mName;
  }

  host.Clear();
  plug->SetAutoSelectBank(plug->GetAutoSelectBank());
  EXPECT_EQ(host.Count("state"), 0) << "the auto-select flag set to what it was";
  host.Clear();
  plug->SetParameterFromGUI(kSwing, 0.25);
  EXPECT_EQ(host.Calls(), std::vector<std::string>{"value " + std::to_string(kSwing) + " 0.25"});
}
