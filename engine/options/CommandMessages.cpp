/*
 * Builds the fixed load and save error steps the option menu shows.
 */
#include "CommandMessages.h"

namespace CommandMessages {

OptionStep LoadError()
{
  return OptionStep::Message("Cannot load file!", "Error");
}

OptionStep SaveError()
{
  return OptionStep::Message("Cannot save file!", "Error");
}

} // namespace CommandMessages
