/*
 * Function-local statics create each font on first use, then return that same instance.
 */
#include "Style.h"

namespace art::style {

Font& LabelFont()
{
  static Font font("Verdana", true);
  return font;
}

Font& TextFont()
{
  static Font font("Arial", false);
  return font;
}

Font& TitleFont()
{
  static Font font("Arial", true);
  return font;
}

} // namespace art::style
