#include "CommandMessages.h"

#include "kit/graphics/IGraphics.h"

namespace CommandMessages {

bool Confirm(IGraphics* graphics, const std::string& text, const char* title)
{
  return graphics->ShowMessageBox(text.c_str(), title, IGraphics::kMB_YESNO) == IGraphics::kIDYES;
}

void ShowLoadError(IGraphics* graphics)
{
  graphics->ShowMessageBox("Cannot load file!", "Error", IGraphics::kMB_OK);
}

void ShowSaveError(IGraphics* graphics)
{
  graphics->ShowMessageBox("Cannot save file!", "Error", IGraphics::kMB_OK);
}

} // namespace CommandMessages
