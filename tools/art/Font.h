// Text for the art: a font found through fontconfig, rendered by FreeType (grey-scale
// anti-aliasing, light hinting) into a canvas with any paint.
#pragma once

#include <string>

#include "Canvas.h"

struct FT_FaceRec_;

namespace art {

enum class Align
{
  kLeft,
  kCentre,
  kRight
};

class Font
{
public:
  // family: a fontconfig family name ("Arial" resolves to a metric-compatible face).
  Font(const std::string& family, bool bold);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Size of the em square in layout units (drawn at the drawing scale then current).
  void SetSize(float pixels);
  // Size given as the height of a character cell (ascent + descent), the way the editor's
  // text styles state their sizes.
  void SetCellHeight(float pixels);

  // Width of a text in layout units; tracking adds that many after every character but the last.
  float Measure(const std::string& text, float tracking = 0.f) const;
  // Height of a capital letter in layout units at the current size.
  float CapHeight() const;

  // Draws text with its left end at x and its baseline at y (layout units) into a canvas of
  // the scale the size was set at.
  void Draw(Canvas& canvas, float x, float y, const std::string& text, const Paint& paint,
            float tracking = 0.f, float opacity = 1.f) const;

  // Draws text in a box: aligned horizontally, capitals centred vertically.
  void DrawIn(Canvas& canvas, float l, float t, float r, float b, const std::string& text, const Paint& paint,
              Align align = Align::kCentre, float tracking = 0.f, float opacity = 1.f) const;

  const std::string& File() const { return mFile; }

private:
  FT_FaceRec_* mFace = nullptr;
  std::string mFile;
  float mSize = 12.f;
  int mScale = 1; // pixels per layout unit of the size set last
};

} // namespace art
