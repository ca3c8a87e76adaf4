#pragma once
// Display functions of the parameters whose value text is computed. Each writes at most
// 63 characters and a terminator.

void FormatDecibels(double value, char* out);
void FormatTune(double value, char* out);
void FormatCutoff(double value, char* out);
void FormatGate(double value, char* out);

// Texts of the "Control A" / "Control B" targets 0..136.
const char* ControlTargetText(int target);
