#pragma once
// The option menu's error messages. Texts that hold a path are built as strings: a path is
// never a format, and nothing cuts it short.

#include "engine/options/OptionStep.h"

namespace CommandMessages {

// "Cannot load file!" / "Cannot save file!", titled "Error", with an OK button.
OptionStep LoadError();
OptionStep SaveError();

} // namespace CommandMessages
