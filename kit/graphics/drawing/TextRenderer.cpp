/*
 * Measures and draws single lines of UTF-8 text with FreeType faces that fontconfig chooses. One
 * process-wide Renderer, reached only with its mutex held, owns the FreeType library, a fontconfig
 * configuration, faces keyed by family and style, and glyph sets keyed by family, style, size and
 * mode. Each public call locks, gets a GlyphSet through Set, then asks GetGlyph for each code
 * point that NextCodepoint decodes. Draw measures the line first to place it, then hands each
 * glyph's coverage mask to the frame buffer.
 */
#include "TextRenderer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "FrameBuffer.h"
#include "kit/platform/Module.h"

namespace {

struct Glyph
{
  // One byte of coverage per pixel, row by row: 0 to 255, or only 0 and 255 for monochrome glyphs.
  std::vector<uint8_t> mMask;
  int mWidth = 0, mHeight = 0, mLeft = 0, mTop = 0, mAdvance = 0;
};

// One face at one cell size and rendering mode.
struct GlyphSet
{
  // Borrowed from mFaces, which owns it; null when no font could be loaded, and each caller checks
  // this.
  FT_Face mFace = nullptr;
  int mCellSize = 0;
  bool mMono = false;
  int mAscent = 0, mDescent = 0;
  std::unordered_map<uint32_t, Glyph> mGlyphs;
};

struct FaceEntry
{
  FT_Face mFace = nullptr;
};

// Families the editor names, resolved to the metric-compatible free fonts that stand in.
const char* SubstituteFamily(const char* family)
{
  if (strcasecmp(family, "Arial") == 0)
    return "Liberation Sans";
  if (strcasecmp(family, "Verdana") == 0)
    return "DejaVu Sans";
  return family;
}

class Renderer
{
public:
  ~Renderer()
  {
    // Glyph sets hold faces, so they go first; the faces are released before the library that made
    // them.
    mSets.clear();
    for (auto& face : mFaces)
      if (face.second.mFace)
        FT_Done_Face(face.second.mFace);
    if (mLibrary)
      FT_Done_FreeType(mLibrary);
    if (mConfig)
      FcConfigDestroy(mConfig);
  }

  std::mutex mMutex;

  // A configuration of our own: a host's use of fontconfig's global one is left alone,
  // and ours is freed with the renderer.
  bool LoadConfig()
  {
    if (mConfig)
      return true;
    mConfig = FcInitLoadConfigAndFonts();
    // fontconfig keeps caches in globals of its own: it stays loaded when the plug-in
    // library that brought it into a host is unloaded, so they are not stranded.
    if (mConfig && !KeepLoaded(reinterpret_cast<const void*>(&FcInitLoadConfigAndFonts)))
      std::fprintf(stderr, "TextRenderer: fontconfig may be unloaded with the plug-in\n");
    return mConfig != nullptr;
  }

  std::string ResolveFile(const char* family, IText::EStyle style, int* index)
  {
    *index = 0;
    if (!LoadConfig())
      return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(SubstituteFamily(family)));
    // Only kStyleBold asks for bold and only kStyleItalic for italic; any other style matches
    // regular upright.
    FcPatternAddInteger(pattern, FC_WEIGHT, style == IText::kStyleBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, style == IText::kStyleItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The configuration's substitutions and then the defaults are applied before matching, as
    // fontconfig expects.
    FcConfigSubstitute(mConfig, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(mConfig, pattern, &result);
    std::string file;
    if (match)
    {
      FcChar8* path = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
      // A file can hold several faces; the index tells FT_New_Face which one to open.
      FcPatternGetInteger(match, FC_INDEX, 0, index);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
  }

  GlyphSet* Set(const IText& style)
  {
    const bool mono = style.mQuality == IText::kQualityNonAntiAliased;
    const int size = std::max(1, style.mSize);
    // The size is clamped to at least 1, so sizes 0 and 1 share one entry.
    auto key = std::make_tuple(std::string(style.mFont), static_cast<int>(style.mStyle), size, mono);
    auto found = mSets.find(key);
    if (found != mSets.end())
      return found->second.get();

    auto set = std::make_unique<GlyphSet>();
    set->mFace = Face(style.mFont, style.mStyle);
    set->mCellSize = size;
    set->mMono = mono;
    if (set->mFace && SelectSize(*set))
    {
      set->mAscent = static_cast<int>((set->mFace->size->metrics.ascender + 32) >> 6);
      set->mDescent = static_cast<int>((-set->mFace->size->metrics.descender + 32) >> 6);
    }
    else
    {
      // A set without a face is still cached, so later calls find it at once instead of retrying;
      // callers check mFace.
      set->mFace = nullptr;
    }
    GlyphSet* result = set.get();
    mSets.emplace(key, std::move(set));
    return result;
  }

  const Glyph* GetGlyph(GlyphSet& set, uint32_t codepoint)
  {
    auto found = set.mGlyphs.find(codepoint);
    if (found != set.mGlyphs.end())
      return &found->second;
    Glyph glyph;
    FT_Face face = set.mFace;
    // Another set of another size may have used the shared face since, so the size is set again
    // before every load.
    if (SelectSize(set))
    {
      const FT_UInt index = FT_Get_Char_Index(face, codepoint);
      const FT_Int32 flags = FT_LOAD_DEFAULT | (set.mMono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
      if (FT_Load_Glyph(face, index, flags) == 0 &&
          FT_Render_Glyph(face->glyph, set.mMono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0)
      {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        glyph.mWidth = static_cast<int>(bitmap.width);
        glyph.mHeight = static_cast<int>(bitmap.rows);
        glyph.mLeft = face->glyph->bitmap_left;
        glyph.mTop = face->glyph->bitmap_top;
        // Advance rounded from 26.6 units, as for the ascent.
        glyph.mAdvance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
        glyph.mMask.resize(static_cast<size_t>(glyph.mWidth) * glyph.mHeight);
        for (int y = 0; y < glyph.mHeight; ++y)
        {
          const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
          uint8_t* out = glyph.mMask.data() + static_cast<size_t>(y) * glyph.mWidth;
          for (int x = 0; x < glyph.mWidth; ++x)
            out[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
        }
      }
    }
    // The glyph is cached even when loading failed; it then has no size and no advance and is not
    // retried. Pointers into the unordered_map stay valid as it grows.
    return &set.mGlyphs.emplace(codepoint, std::move(glyph)).first->second;
  }

private:
  FT_Face Face(const char* family, IText::EStyle style)
  {
    auto key = std::make_pair(std::string(family), static_cast<int>(style));
    auto found = mFaces.find(key);
    if (found != mFaces.end())
      return found->second.mFace;
    FaceEntry entry;
    // The library is created lazily on the first face; if that fails, the null face is cached like
    // a missing font, and the message is printed once.
    if (mLibrary || FT_Init_FreeType(&mLibrary) == 0)
    {
      int index = 0;
      const std::string file = ResolveFile(family, style, &index);
      if (file.empty() || FT_New_Face(mLibrary, file.c_str(), index, &entry.mFace) != 0)
      {
        std::fprintf(stderr, "TextRenderer: no font for \"%s\"\n", family);
        entry.mFace = nullptr;
      }
    }
    mFaces.emplace(key, entry);
    return entry.mFace;
  }

  // The face is shared by several sizes: set this set's size before using it.
  static bool SelectSize(GlyphSet& set)
  {
    if (!set.mFace)
      return false;
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_CELL;
    // Cell height in 26.6 units (size 12 gives 768); a width of 0 makes FreeType use the height.
    request.height = set.mCellSize * 64;
    return FT_Request_Size(set.mFace, &request) == 0;
  }

  FT_Library mLibrary = nullptr;
  FcConfig* mConfig = nullptr;
  std::map<std::pair<std::string, int>, FaceEntry> mFaces;
  std::map<std::tuple<std::string, int, int, bool>, std::unique_ptr<GlyphSet>> mSets;
};

Renderer& TheRenderer()
{
  static Renderer renderer;
  return renderer;
}

// The next code point of UTF-8 text; malformed bytes stand for themselves (Latin-1).
uint32_t NextCodepoint(const unsigned char*& p)
{
  const uint32_t c = *p++;
  if (c < 0x80)
    return c;
  // The lead byte gives the number of continuation bytes: 0xC0 to 0xDF give one, 0xE0 to 0xEF give
  // two, and 0xF0 and above give three. A stray continuation byte (0x80 to 0xBF) returns as
  // itself.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (extra == 0)
    return c;
  // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07. For example, C3 A9 gives
  // (0x03 << 6) | 0x29 = 0xE9.
  uint32_t code = c & (0x3F >> extra);
  const unsigned char* start = p;
  for (; extra > 0; --extra)
  {
    // A terminating NUL also fails this test, so decoding never reads past the end. On failure, p
    // returns to just after the lead byte, and the following bytes are read again on their own.
    if ((*p & 0xC0) != 0x80)
    {
      p = start;
      return c;
    }
    code = (code << 6) | (*p++ & 0x3F);
  }
  return code;
}

int LineWidth(Renderer& renderer, GlyphSet& set, const char* utf8)
{
  int width = 0;
  for (auto p = reinterpret_cast<const unsigned char*>(utf8); *p;)
    width += renderer.GetGlyph(set, NextCodepoint(p))->mAdvance;
  return width;
}

} // namespace

namespace TextRenderer {

Metrics Measure(const IText& style, const char* utf8)
{
  Renderer& renderer = TheRenderer();
  std::lock_guard<std::mutex> lock(renderer.mMutex);
  Metrics metrics;
  GlyphSet* set = renderer.Set(style);
  // Empty metrics when the style has no font or the text is null; the glyph set is still created
  // and cached.
  if (!set->mFace || !utf8)
    return metrics;
  metrics.mWidth = LineWidth(renderer, *set, utf8);
  metrics.mAscent = set->mAscent;
  metrics.mDescent = set->mDescent;
  return metrics;
}

IRECT Draw(FrameBuffer& buffer, const IText& style, const char* utf8, const IRECT& rect, float weight)
{
  if (!utf8 || !*utf8)
    return IRECT();
  Renderer& renderer = TheRenderer();
  std::lock_guard<std::mutex> lock(renderer.mMutex);
  GlyphSet* set = renderer.Set(style);
  if (!set->mFace)
    return IRECT();

  const int width = LineWidth(renderer, *set, utf8);
  int x = rect.L;
  if (style.mAlign == IText::kAlignCenter)
    x = rect.L + (rect.W() - width) / 2;
  else if (style.mAlign == IText::kAlignFar)
    x = rect.R - width;
  const int cell = set->mAscent + set->mDescent;
  // The ascent plus descent cell is centred in rect: T = 0, H = 20, ascent 12, descent 4 give
  // baseline 2 + 12 = 14.
  const int baseline = rect.T + (rect.H() - cell) / 2 + set->mAscent;

  IRECT covered;
  for (auto p = reinterpret_cast<const unsigned char*>(utf8); *p;)
  {
    const Glyph* glyph = renderer.GetGlyph(*set, NextCodepoint(p));
    if (glyph->mWidth > 0 && glyph->mHeight > 0)
    {
      const int gx = x + glyph->mLeft;
      // bitmap_top counts upward from the baseline to the glyph's top row, so it is subtracted in
      // downward screen coordinates.
      const int gy = baseline - glyph->mTop;
      buffer.DrawMask(glyph->mMask.data(), glyph->mWidth, glyph->mWidth, glyph->mHeight, gx, gy, style.mColor, weight);
      covered = covered.Union(IRECT(gx, gy, gx + glyph->mWidth, gy + glyph->mHeight));
    }
    // Glyphs with no pixels, such as spaces, only move the pen.
    x += glyph->mAdvance;
  }
  return covered;
}

void Prepare()
{
  Renderer& renderer = TheRenderer();
  std::lock_guard<std::mutex> lock(renderer.mMutex);
  renderer.LoadConfig();
}

std::string ResolveFontFile(const char* family, IText::EStyle style)
{
  Renderer& renderer = TheRenderer();
  std::lock_guard<std::mutex> lock(renderer.mMutex);
  int index = 0;
  return renderer.ResolveFile(family, style, &index);
}

} // namespace TextRenderer
