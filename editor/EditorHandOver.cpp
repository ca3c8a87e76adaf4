// The hand-over from other threads to the editor's GUI thread. Controls live on the GUI
// thread only: the audio thread (learned commands, the stand-alone refresh, step
// recording), the MIDI thread and host threads record what the controls owe in one atomic
// word and wake the GUI; its tick reads the engine state under the plug-in lock and brings
// the controls in line. Recording allocates nothing, takes no lock and calls no window
// system; repeating a refresh changes nothing more, so requests may merge.

#include "editor/OptionDialogs.h"
#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"

bool Gantrix::OnEditorThread() const
{
  return mEditorGraphics->OnGuiThread();
}

void Gantrix::RequestRefresh(unsigned refresh)
{
  // The first request since the last tick wakes the GUI; later ones ride along with it.
  if (mRefreshDue.fetch_or(refresh, std::memory_order_acq_rel) == 0)
    mEditorGraphics->WakeUp();
}

void Gantrix::OnGUITick()
{
  Synth::OnGUITick();
  const unsigned due = mRefreshDue.exchange(0, std::memory_order_acq_rel);
  if (due & kRefreshParams)
    RefreshParamControls();
  if (due & kRefreshBankPage)
  {
    UpdateBankButtons();
    UpdateStepControlsVisibility();
  }
  if (due & kRefreshModes)
    UpdateModeButtons();
  if (due & kRefreshPivotKey)
    UpdatePivotKeyControl();
  if (due & kRefreshLeds)
    UpdateLeds();
  if (due & kRefreshIdle)
    RefreshPeriodic();
}

void Gantrix::OnGUIIdle()
{
  ShowArrivedMessages(this, mEditorGraphics);
}

void Gantrix::OnGUIClose()
{
  // Its answer would have no editor to show in; the request ends at once.
  AbandonUpdateCheck();
}
