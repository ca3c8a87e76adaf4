// Editor refresh: keeps the editor's controls in step with the engine.

#include "engine/Gantrix.h"

void Gantrix::CreateControls() {}
void Gantrix::OnIdle() {}
void Gantrix::RedrawParamControls() { IPlugBase::RedrawParamControls(); }
void Gantrix::ShowBank(int bank) { mShownBank = bank; }
void Gantrix::UpdateBankButtons() {}
void Gantrix::UpdateStepControlsVisibility() {}
void Gantrix::UpdateLeds() {}
void Gantrix::UpdateModeButtons() {}
void Gantrix::UpdatePivotKeyControl() {}
