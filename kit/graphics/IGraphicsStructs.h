#pragma once
// The small value types of the editor kit: rectangles, colours, blends, text styles,
// bitmaps and mouse modifiers. Plain records, copied freely.

#include <algorithm>
#include <cstring>

// A rectangle; right and bottom are exclusive.
struct IRECT
{
  int L = 0, T = 0, R = 0, B = 0;

  constexpr IRECT() = default;
  constexpr IRECT(int l, int t, int r, int b) : L(l), T(t), R(r), B(b) {}

  constexpr int W() const { return R - L; }
  constexpr int H() const { return B - T; }
  constexpr bool Empty() const { return R <= L || B <= T; }
  constexpr bool Contains(int x, int y) const { return x >= L && x < R && y >= T && y < B; }
  constexpr bool Contains(const IRECT& r) const { return r.Empty() || (r.L >= L && r.T >= T && r.R <= R && r.B <= B); }
  constexpr bool Intersects(const IRECT& r) const { return !Empty() && !r.Empty() && L < r.R && r.L < R && T < r.B && r.T < B; }
  constexpr IRECT Intersect(const IRECT& r) const
  {
    const IRECT i(std::max(L, r.L), std::max(T, r.T), std::min(R, r.R), std::min(B, r.B));
    return i.Empty() ? IRECT() : i;
  }
  constexpr IRECT Union(const IRECT& r) const
  {
    if (Empty())
      return r;
    if (r.Empty())
      return *this;
    return IRECT(std::min(L, r.L), std::min(T, r.T), std::max(R, r.R), std::max(B, r.B));
  }
  constexpr int Area() const { return Empty() ? 0 : W() * H(); }
  constexpr bool operator==(const IRECT&) const = default;
};

// A colour with alpha, each channel 0..255.
struct IColor
{
  int A = 255, R = 0, G = 0, B = 0;

  constexpr IColor() = default;
  constexpr IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}
  constexpr bool operator==(const IColor&) const = default;
};

inline constexpr IColor COLOR_TRANSPARENT(0, 0, 0, 0);
inline constexpr IColor COLOR_BLACK(255, 0, 0, 0);
inline constexpr IColor COLOR_WHITE(255, 255, 255, 255);
inline constexpr IColor COLOR_GRAY(255, 127, 127, 127);
inline constexpr IColor COLOR_RED(255, 255, 0, 0);

// How a picture is laid over what is under it. Every method blends by the source's alpha;
// the weight scales that alpha (a greyed-out control draws at kGrayedWeight).
struct IChannelBlend
{
  enum EBlendMethod { kBlendNone, kBlendClobber, kBlendAdd, kBlendColorDodge };

  EBlendMethod mMethod = kBlendNone;
  float mWeight = 1.0f;

  constexpr IChannelBlend(EBlendMethod method = kBlendNone, float weight = 1.0f) : mMethod(method), mWeight(weight) {}
};

inline constexpr float kGrayedWeight = 0.25f;

// A text style. The size is the character cell's height in pixels.
struct IText
{
  enum EStyle { kStyleNormal, kStyleBold, kStyleItalic };
  enum EAlign { kAlignNear, kAlignCenter, kAlignFar };
  enum EQuality { kQualityDefault, kQualityNonAntiAliased, kQualityAntiAliased, kQualityClearType };

  static constexpr int kDefaultSize = 14;
  static constexpr int kMaxFontName = 32;

  char mFont[kMaxFontName] = "Arial";
  int mSize = kDefaultSize;
  IColor mColor = COLOR_BLACK;
  EStyle mStyle = kStyleNormal;
  EAlign mAlign = kAlignCenter;
  int mOrientation = 0;
  EQuality mQuality = kQualityDefault;
  IColor mTextEntryBGColor = COLOR_WHITE;
  IColor mTextEntryFGColor = COLOR_BLACK;

  IText() = default;
  // A null font keeps "Arial"; null colours keep the defaults.
  IText(int size, const IColor* color, const char* font = nullptr, EStyle style = kStyleNormal,
        EAlign align = kAlignCenter, int orientation = 0, EQuality quality = kQualityDefault,
        const IColor* textEntryBG = nullptr, const IColor* textEntryFG = nullptr)
    : mSize(size), mStyle(style), mAlign(align), mOrientation(orientation), mQuality(quality)
  {
    if (color)
      mColor = *color;
    if (font)
      SetFont(font);
    if (textEntryBG)
      mTextEntryBGColor = *textEntryBG;
    if (textEntryFG)
      mTextEntryFGColor = *textEntryFG;
  }
  // From a colour alone: default size, "Arial", centred.
  explicit IText(const IColor* color) : IText(kDefaultSize, color) {}

  void SetFont(const char* font)
  {
    std::strncpy(mFont, font, kMaxFontName - 1);
    mFont[kMaxFontName - 1] = '\0';
  }
};

class IImage;

// A bitmap with its frames: the image (owned by the kit's process-wide cache), its size
// and the frame count. Frames are stacked vertically unless mFramesAreHorizontal.
struct IBitmap
{
  IImage* mData = nullptr;
  int W = 0;
  int H = 0;
  int N = 1;
  bool mFramesAreHorizontal = false;

  IBitmap() = default;
  IBitmap(IImage* data, int w, int h, int n = 1, bool framesAreHorizontal = false)
    : mData(data), W(w), H(h), N(n < 1 ? 1 : n), mFramesAreHorizontal(framesAreHorizontal)
  {
  }
  int FrameWidth() const { return mFramesAreHorizontal ? W / N : W; }
  int FrameHeight() const { return mFramesAreHorizontal ? H : H / N; }
};

// The mouse buttons and modifier keys of a mouse event.
struct IMouseMod
{
  bool L = false, R = false, S = false, C = false, A = false;

  constexpr IMouseMod() = default;
  constexpr IMouseMod(bool l, bool r = false, bool s = false, bool c = false, bool a = false)
    : L(l), R(r), S(s), C(c), A(a)
  {
  }
};

// What a file prompt asks for: an existing file, a file to write, or an existing folder.
enum EFileAction { kFileOpen = 0, kFileSave = 1, kFileChooseFolder = 2 };
