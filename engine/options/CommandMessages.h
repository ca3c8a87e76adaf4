#pragma once
// The option menu's confirmations and error boxes. Texts that hold a path are built as
// strings: a path is never a format, and nothing cuts it short.

#include <string>

class IGraphics;

namespace CommandMessages {

// A Yes/No box; true only when the user answered Yes (never on No, close or Escape).
bool Confirm(IGraphics* graphics, const std::string& text, const char* title);
// "Cannot load file!" / "Cannot save file!", titled "Error", with an OK button.
void ShowLoadError(IGraphics* graphics);
void ShowSaveError(IGraphics* graphics);

} // namespace CommandMessages
