#pragma once
// The look the kit's pop-up menus and dialogs share: colours, font, text style and frames.

#include "kit/graphics/EditorScale.h"
#include "kit/graphics/IGraphicsStructs.h"
#include "kit/graphics/drawing/FrameBuffer.h"

constexpr IColor kFace(255, 236, 236, 236);
constexpr IColor kBorder(255, 120, 120, 120);
constexpr IColor kHighlight(255, 52, 101, 164);
constexpr IColor kTextColor(255, 20, 20, 20);
constexpr IColor kDisabledText(255, 150, 150, 150);
constexpr IColor kTitleText(255, 90, 90, 90);
constexpr IColor kSeparator(255, 190, 190, 190);
constexpr IColor kFieldBack(255, 255, 255, 255);
constexpr int kFontSize = 15;
constexpr const char* kFont = "DejaVu Sans";

// The text style, at a scale (percent) for drawing; at 100% for laying out.
inline IText Style(const IColor& color, IText::EAlign align = IText::kAlignNear,
                   IText::EStyle style = IText::kStyleNormal, int percent = 100)
{
  return IText(EditorScale::ToPixels(kFontSize - 2, percent), &color, kFont, style, align);
}

// A frame of the given width just inside r.
inline void Frame(FrameBuffer& fb, const IRECT& r, const IColor& color, int width = 1)
{
  fb.FillRect(IRECT(r.L, r.T, r.R, r.T + width), color, 1.0f);
  fb.FillRect(IRECT(r.L, r.B - width, r.R, r.B), color, 1.0f);
  fb.FillRect(IRECT(r.L, r.T, r.L + width, r.B), color, 1.0f);
  fb.FillRect(IRECT(r.R - width, r.T, r.R, r.B), color, 1.0f);
}
