/*
 * Turns UTF-8 text into canvas pixels. A family name is resolved through fontconfig to a file,
 * which FreeType opens as a face. FreeType is started lazily by a function-local static that also
 * shuts fontconfig down. SetSize records the drawing scale, and every metric is divided by that
 * scale to give layout units, so Draw must target a canvas of that scale. DrawIn measures the
 * text, picks the left end from the alignment, and centres the cap height in the box.
 */
#include "Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <stdexcept>

namespace art {

namespace {

// FreeType and fontconfig for the whole run. Fonts made after it are destroyed before it,
// so both libraries can be shut down cleanly at exit.
class TextLibraries
{
public:
  TextLibraries()
  {
    if (FT_Init_FreeType(&mFreeType) != 0)
      throw std::runtime_error("FreeType cannot start");
  }
  ~TextLibraries()
  {
    FT_Done_FreeType(mFreeType);
    FcFini();
  }
  FT_Library FreeType() const { return mFreeType; }

private:
  FT_Library mFreeType = nullptr;
};

FT_Library Library()
{
  static TextLibraries libraries;
  return libraries.FreeType();
}

std::string FindFontFile(const std::string& family, bool bold)
{
  Library();  // fontconfig is shut down with FreeType, after the last font
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  if (match)
    FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  if (file.empty())
    throw std::runtime_error("no font found for " + family);
  return file;
}

// Next code point of a UTF-8 text; advances i.
uint32_t NextCodePoint(const std::string& s, size_t& i)
{
  const auto c = uint8_t(s[i++]);
  if (c < 0x80)
    return c;
  // The lead byte gives the number of continuation bytes: 0xf0 and above gives 3, 0xe0 and above
  // gives 2, anything else gives 1.
  int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : 1;
  // The payload mask is 0x1f, 0x0f or 0x07 for 1, 2 or 3 extra bytes.
  uint32_t cp = c & (0x3f >> extra);
  // A sequence cut short by the end of the string returns only the bits read so far.
  while (extra-- > 0 && i < s.size())
    cp = (cp << 6) | (uint8_t(s[i++]) & 0x3f);
  return cp;
}

} // namespace

Font::Font(const std::string& family, bool bold)
  : mFile(FindFontFile(family, bold))
{
  if (FT_New_Face(Library(), mFile.c_str(), 0, &mFace) != 0)
    throw std::runtime_error("FreeType cannot open " + mFile);
  SetSize(mSize);
}

Font::~Font()
{
  FT_Done_Face(mFace);
}

void Font::SetSize(float pixels)
{
  mSize = pixels;
  mScale = DrawingScale();
  // The size is in 26.6 fixed point at 72 dpi, so points equal pixels. For example, 9 units at
  // scale 2 gives 18 * 64 = 1152.
  FT_Set_Char_Size(mFace, 0, FT_F26Dot6(std::lround(pixels * float(mScale) * 64.f)), 72, 72);
}

void Font::SetCellHeight(float pixels)
{
  // The descender is negative, so the cell is the full ascent plus descent as a fraction of the
  // em. If that fraction is 1.12, a cell of 10 sets an em of about 8.9.
  const float cell = float(mFace->ascender - mFace->descender) / float(mFace->units_per_EM);
  SetSize(pixels / cell);
}

float Font::Measure(const std::string& text, float tracking) const
{
  float width = 0.f;
  int count = 0;
  for (size_t i = 0; i < text.size();)
  {
    const uint32_t cp = NextCodePoint(text, i);
    FT_Set_Transform(mFace, nullptr, nullptr);
    // A glyph that fails to load adds no width and does not count as a gap for tracking, just as
    // Draw skips it.
    if (FT_Load_Char(mFace, cp, FT_LOAD_TARGET_LIGHT) != 0)
      continue;
    // linearHoriAdvance is unhinted 16.16 fixed point in pixels at the scaled size.
    width += float(mFace->glyph->linearHoriAdvance) / 65536.f;
    ++count;
  }
  // Tracking is already in layout units. Five glyphs with tracking 0.6 add 4 gaps, which is 2.4.
  return width / float(mScale) + tracking * float(std::max(count - 1, 0));
}

float Font::CapHeight() const
{
  FT_Set_Transform(mFace, nullptr, nullptr);
  if (FT_Load_Char(mFace, 'H', FT_LOAD_NO_HINTING) != 0)
    return mSize * 0.7f;
  return float(mFace->glyph->metrics.height) / 64.f / float(mScale);
}

void Font::Draw(Canvas& canvas, float x, float y, const std::string& text, const Paint& paint, float tracking,
                float opacity) const
{
  // Pixels from here on.
  const float k = float(mScale);
  float pen = x * k;
  // The baseline is rounded to a whole pixel so that every glyph shares one row.
  const float baseline = std::round(y * k);
  tracking *= k;
  for (size_t i = 0; i < text.size();)
  {
    const uint32_t cp = NextCodePoint(text, i);
    // Whole pixels for the bitmap, the fraction through FreeType, so spacing stays even.
    const float whole = std::floor(pen);
    // The fractional part is passed in 1/64 pixel. A pen at 10.3 gives whole 10 and a delta of 19.
    FT_Vector delta{FT_Pos(std::lround((pen - whole) * 64.f)), 0};
    FT_Set_Transform(mFace, nullptr, &delta);
    if (FT_Load_Char(mFace, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
      continue;
    const FT_GlyphSlot g = mFace->glyph;
    const FT_Bitmap& bm = g->bitmap;
    // bitmap_top is measured upward from the baseline, so it is subtracted to get the row.
    const int ox = int(whole) + g->bitmap_left, oy = int(baseline) - g->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row)
      for (unsigned col = 0; col < bm.width; ++col)
      {
        const uint8_t v = bm.buffer[row * unsigned(bm.pitch) + col];
        if (v == 0)
          continue;
        const int px = ox + int(col), py = oy + int(row);
        // The paint is sampled at the pixel centre, converted back to layout units, and the 8-bit
        // grey coverage scales the blend.
        canvas.BlendPixel(px, py, paint((float(px) + 0.5f) / k, (float(py) + 0.5f) / k), float(v) / 255.f * opacity);
      }
    pen += float(g->linearHoriAdvance) / 65536.f + tracking;
  }
  // The face is left untransformed for later loads.
  FT_Set_Transform(mFace, nullptr, nullptr);
}

void Font::DrawIn(Canvas& canvas, float l, float t, float r, float b, const std::string& text, const Paint& paint,
                  Align align, float tracking, float opacity) const
{
  const float w = Measure(text, tracking);
  float x = l;
  if (align == Align::kCentre)
    x = (l + r - w) * 0.5f;
  else if (align == Align::kRight)
    x = r - w;
  // Centring the cap height puts the baseline halfway between the box centre and the bottom. For a
  // box from 1 to 21 with cap height 6.5, the baseline is 14.25.
  const float baseline = (t + b + CapHeight()) * 0.5f;
  Draw(canvas, x, baseline, text, paint, tracking, opacity);
}

} // namespace art
