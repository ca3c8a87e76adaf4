/*
 * Runs option commands as a dialogue with the user. Each OptionStep from the engine becomes a
 * message box, a yes/no question, a file prompt, a web page or an update check. The answers to
 * questions and prompts go back through ContinueOptionCommand, which gives the next step. A
 * message, a page, an update check or kDone ends the run. Settings problems that the engine queues
 * are drained after each command and on the idle turn, together with the update check's answer.
 */
#include "OptionDialogs.h"

#include "engine/Gantrix.h"
#include "engine/options/OptionMenuCommands.h"
#include "kit/base/WDL_String.h"
#include "kit/graphics/IGraphics.h"

namespace {

// Any icon other than error or information falls back to a plain OK box.
int MessageBoxType(OptionStep::EIcon icon)
{
  switch (icon)
  {
    case OptionStep::kErrorIcon: return IGraphics::kMB_ICONERROR;
    case OptionStep::kInformationIcon: return IGraphics::kMB_ICONINFORMATION;
    case OptionStep::kNoIcon:
    default: return IGraphics::kMB_OK;
  }
}

// When the prompt is cancelled, the answer keeps its default path and folder, and
// ContinueOptionCommand receives it that way.
OptionAnswer AskForPath(IGraphics* graphics, const OptionStep& step)
{
  WDL_String path(step.mPath.c_str());
  WDL_String folder(step.mFolder.c_str());
  OptionAnswer answer;
  if (graphics->PromptForFile(&path, step.mAction, &folder, step.mExtensions.c_str()))
  {
    answer.mPath = path.Get();
    answer.mFolder = folder.Get();
  }
  return answer;
}

void ShowSettingsProblems(Gantrix* plug, IGraphics* graphics)
{
  // Takes problems one at a time until the engine hands back a kDone step. Each problem is shown
  // with all its follow-up steps before the next one is taken.
  for (OptionStep problem = plug->TakeSettingsProblem(); problem.mKind != OptionStep::kDone;
       problem = plug->TakeSettingsProblem())
    ShowOptionSteps(plug, graphics, problem);
}

} // namespace

void RunOptionCommand(Gantrix* plug, IGraphics* graphics, IControl* /*menu*/, int command)
{
  if (!plug || !graphics)
    return;
  ShowOptionSteps(plug, graphics, StartOptionCommand(plug, command));
  // A settings file that could not be read or written is told right after the command.
  ShowSettingsProblems(plug, graphics);
}

void ShowOptionSteps(Gantrix* plug, IGraphics* graphics, OptionStep step)
{
  while (step.mKind != OptionStep::kDone)
  {
    OptionAnswer answer;
    switch (step.mKind)
    {
      case OptionStep::kMessage:
        graphics->ShowMessageBox(step.mText.c_str(), step.mTitle.c_str(), MessageBoxType(step.mIcon));
        return;
      case OptionStep::kOpenPage:
        graphics->OpenURL(step.mUrl.c_str());
        return;
      case OptionStep::kCheckForUpdate:
        // The answer comes to the editor's tick; while a check runs, another starts nothing.
        plug->StartUpdateCheck();
        return;
      // Only questions and path prompts break out of the switch to fetch a next step; every other
      // kind returns after showing itself.
      case OptionStep::kQuestion:
        answer.mYes = graphics->ShowMessageBox(step.mText.c_str(), step.mTitle.c_str(), IGraphics::kMB_YESNO) ==
                      IGraphics::kIDYES;
        break;
      case OptionStep::kPathPrompt:
        answer = AskForPath(graphics, step);
        break;
      case OptionStep::kDone:
        return;
    }
    step = ContinueOptionCommand(plug, step, answer);
  }
}

void ShowArrivedMessages(Gantrix* plug, IGraphics* graphics)
{
  if (!plug || !graphics || graphics->InModalLoop() || !graphics->WindowIsOpen())
    return;
  ShowSettingsProblems(plug, graphics);
  if (std::optional<UpdateCheckOutcome> answer = plug->TakeUpdateCheckAnswer())
    ShowOptionSteps(plug, graphics, answer->mShow);
}
