#pragma once
// Text through FreeType and fontconfig. Font families are matched by fontconfig ("Arial"
// resolves to Liberation Sans, "Verdana" to DejaVu Sans); the text size is the character
// cell's height in pixels. Rasterised glyphs are cached per font, size and rendering mode
// for the life of the process. Process-wide, guarded by its own mutex (any thread; the
// mutex is held only inside these calls).

#include <string>

#include "kit/graphics/IGraphicsStructs.h"

class FrameBuffer;

namespace TextRenderer {

struct Metrics
{
  int mWidth = 0;   // advance of the whole line
  int mAscent = 0;  // above the baseline
  int mDescent = 0; // below the baseline (positive)
};

// Measures one line of UTF-8 text in the style.
Metrics Measure(const IText& style, const char* utf8);

// Draws one line of UTF-8 text aligned in rect (the cell centred vertically), clipped by
// the buffer's clip. The weight scales the colour's alpha. Returns the area the glyphs
// cover, unclipped (empty for no text or no font).
IRECT Draw(FrameBuffer& buffer, const IText& style, const char* utf8, const IRECT& rect, float weight = 1.0f);

// Loads the font configuration now (the first text would otherwise wait for it).
void Prepare();

// The font file that a family and style resolve to ("" when none).
std::string ResolveFontFile(const char* family, IText::EStyle style);

} // namespace TextRenderer
