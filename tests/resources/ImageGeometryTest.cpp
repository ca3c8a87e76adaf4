// The editor's pictures as the editor uses them: sizes and frame counts, the PNG format the
// loader expects, and the pixels the layout relies on (transparent surroundings where
// pictures lie over the panel, dark fields under white text, digits that fit their cells,
// knob frames that sweep the right way); and their renditions for the larger editor scales,
// the same pictures drawn at 2 and 3 pixels per unit.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "editor/BitmapList.h"

namespace {

struct Picture
{
  int width = 0;
  int height = 0;
  int frames = 1;
  int bitDepth = 0;
  int colourType = -1;
  int interlace = -1;
  std::vector<uint8_t> rgba;

  int FrameHeight() const { return height / frames; }
  const uint8_t* At(int frame, int x, int y) const
  {
    return &rgba[(size_t(frame) * FrameHeight() + size_t(y)) * size_t(width) * 4 + size_t(x) * 4];
  }
  int Alpha(int frame, int x, int y) const { return At(frame, x, y)[3]; }
  // Brightest colour channel: how light the pixel looks, ignoring hue.
  int Light(int frame, int x, int y) const
  {
    const uint8_t* p = At(frame, x, y);
    return std::max({p[0], p[1], p[2]});
  }
};

uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at)
{
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

// Reads resources/img/<name>.png (a rendition: resources/img/<folder>/<name>.png): the
// header fields straight from the file, the pixels through libpng as 8-bit RGBA. An empty
// picture means the file could not be read.
Picture Load(const std::string& name, int frames, const std::string& folder = "")
{
  Picture p;
  p.frames = frames;
  std::ifstream in(std::string(GX_SOURCE_DIR) + "/resources/img/" + (folder.empty() ? "" : folder + "/") + name +
                     ".png",
                   std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 33 || !std::equal(kSignature, kSignature + 8, bytes.begin()) ||
      std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
    return p;
  p.bitDepth = bytes[24];
  p.colourType = bytes[25];
  p.interlace = bytes[28];

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return p;
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
  {
    png_image_free(&image);
    return p;
  }
  EXPECT_EQ(BigEndian(bytes, 16), image.width) << name;
  p.width = int(image.width);
  p.height = int(image.height);
  p.rgba = std::move(pixels);
  return p;
}

// Every picture (the list without its empty entry 0), in resource-id order.
std::span<const BitmapInfo> Pictures()
{
  return std::span(kBitmapList).subspan(1);
}

bool FramesDiffer(const Picture& p, int a, int b)
{
  for (int y = 0; y < p.FrameHeight(); ++y)
    for (int x = 0; x < p.width; ++x)
      if (!std::equal(p.At(a, x, y), p.At(a, x, y) + 4, p.At(b, x, y)))
        return true;
  return false;
}

TEST(ImageGeometry, EveryPictureHasItsSizeFramesAndFormat)
{
  for (const BitmapInfo& e : Pictures())
  {
    SCOPED_TRACE(e.mName);
    const Picture p = Load(e.mName, e.mFrames);
    ASSERT_FALSE(p.rgba.empty()) << "cannot decode resources/img/" << e.mName << ".png";
    EXPECT_EQ(p.bitDepth, 8);
    EXPECT_EQ(p.colourType, 6);  // RGBA
    EXPECT_EQ(p.interlace, 0);
    EXPECT_EQ(p.width, e.mWidth);
    EXPECT_EQ(p.height, e.mHeight);
    ASSERT_EQ(p.height % e.mFrames, 0);
    // Each frame shows a state of its own: none is a copy of the one before.
    for (int f = 1; f < e.mFrames; ++f)
      EXPECT_TRUE(FramesDiffer(p, f - 1, f)) << "frame " << f + 1 << " repeats frame " << f;
  }
}

// The rendition averaged back down to the picture's size, k x k pixels to one, compared
// with the picture: the mean difference of the channels (premultiplied, 0..255) and the
// share of pixels whose alpha differs by more than a quarter.
struct Likeness
{
  double mMeanDifference = 0.0;
  double mAlphaMismatches = 0.0;
};

Likeness Compare(const Picture& picture, const Picture& rendition, int k)
{
  Likeness likeness;
  double total = 0.0;
  long mismatches = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
    {
      double sum[4] = {};
      for (int dy = 0; dy < k; ++dy)
        for (int dx = 0; dx < k; ++dx)
        {
          const uint8_t* q = &rendition.rgba[(size_t(y * k + dy) * size_t(rendition.width) + size_t(x * k + dx)) * 4];
          for (int c = 0; c < 3; ++c)
            sum[c] += q[c] * q[3] / 255.0;
          sum[3] += q[3];
        }
      const uint8_t* p = &picture.rgba[(size_t(y) * size_t(picture.width) + size_t(x)) * 4];
      for (int c = 0; c < 4; ++c)
      {
        const double mine = c < 3 ? p[c] * p[3] / 255.0 : p[3];
        total += std::fabs(sum[c] / (k * k) - mine);
      }
      mismatches += std::fabs(sum[3] / (k * k) - p[3]) > 64.0 ? 1 : 0;
    }
  const double pixels = double(picture.width) * picture.height;
  likeness.mMeanDifference = total / (4.0 * pixels);
  likeness.mAlphaMismatches = double(mismatches) / pixels;
  return likeness;
}

TEST(ImageGeometry, EveryRenditionIsItsPictureDrawnLarger)
{
  for (const int k : {2, 3})
    for (const BitmapInfo& e : Pictures())
    {
      SCOPED_TRACE(std::string(e.mName) + " at " + std::to_string(k) + "x");
      const Picture r = Load(e.mName, e.mFrames, std::to_string(k) + "x");
      ASSERT_FALSE(r.rgba.empty()) << "cannot decode resources/img/" << k << "x/" << e.mName << ".png";
      EXPECT_EQ(r.bitDepth, 8);
      EXPECT_EQ(r.colourType, 6);
      EXPECT_EQ(r.interlace, 0);
      ASSERT_EQ(r.width, k * e.mWidth);
      ASSERT_EQ(r.height, k * e.mHeight);
      for (int f = 1; f < e.mFrames; ++f)
        EXPECT_TRUE(FramesDiffer(r, f - 1, f)) << "frame " << f + 1 << " repeats frame " << f;
      // The same drawing, only finer: averaged down it looks like the picture (edges and
      // text hinted at another size differ a little), and it is transparent where the
      // picture is.
      const Likeness likeness = Compare(Load(e.mName, e.mFrames), r, k);
      EXPECT_LT(likeness.mMeanDifference, 5.0);
      EXPECT_LT(likeness.mAlphaMismatches, 0.05);
    }
}

struct Area
{
  const char* what;
  int l, t, r, b;
};

TEST(ImageGeometry, BackgroundIsOpaqueWithDarkFieldsUnderEveryTextAndDigitBox)
{
  const Picture back = Load("back", 1);
  ASSERT_EQ(back.width, 884);
  ASSERT_EQ(back.height, 670);
  for (int y = 0; y < back.height; ++y)
    for (int x = 0; x < back.width; ++x)
      ASSERT_EQ(back.Alpha(0, x, y), 255) << "at " << x << ", " << y;

  // The boxes draw light text (and the displays red digits) over the background without
  // filling: the picture must be dark there.
  std::vector<Area> fields = {
    {"program number", 40, 58, 64, 74},   {"program name", 16, 98, 240, 114},
    {"bank select mode", 224, 131, 309, 143}, {"Control A target", 16, 452, 94, 468},
    {"Control B target", 16, 504, 94, 520},   {"pivot key", 782, 608, 814, 624},
    {"MIDI channel", 830, 608, 862, 624},     {"tempo read-out", 71, 609, 102, 623},
  };
  for (int j = 0; j < 16; ++j)
  {
    const int x = 110 + 48 * j;
    fields.push_back({"step number", x + 4, 196, x + 24, 210});
  }
  constexpr int kDarkest = 40;
  for (const Area& a : fields)
    for (int y = a.t; y < a.b; ++y)
      for (int x = a.l; x < a.r; ++x)
        ASSERT_LE(back.Light(0, x, y), kDarkest) << a.what << " at " << x << ", " << y;
}

// Light of a frame between pixel centres, interpolated.
double LightAt(const Picture& p, int frame, double x, double y)
{
  const int x0 = int(std::floor(x - 0.5)), y0 = int(std::floor(y - 0.5));
  const double fx = x - 0.5 - x0, fy = y - 0.5 - y0;
  auto at = [&](int px, int py) { return double(p.Light(frame, px, py)); };
  return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
         (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

// Pointer direction of a knob frame in degrees clockwise from straight up: the direction
// whose ray from the centre is brightest; where several are, the middle of them.
double PointerAngle(const Picture& p, int frame)
{
  const double c = p.width / 2.0;
  std::vector<double> sums;
  for (int tenth = -1800; tenth < 1800; tenth += 5)
  {
    const double a = tenth / 10.0 * M_PI / 180.0;
    double sum = 0.0;
    for (double r = 0.2 * c; r <= 0.7 * c; r += 0.5)
      sum += LightAt(p, frame, c + r * std::sin(a), c - r * std::cos(a));
    sums.push_back(sum);
  }
  const size_t best = size_t(std::max_element(sums.begin(), sums.end()) - sums.begin());
  size_t first = best, last = best;
  while (first > 0 && sums[first - 1] >= 0.995 * sums[best])
    --first;
  while (last + 1 < sums.size() && sums[last + 1] >= 0.995 * sums[best])
    ++last;
  return (double(first + last) / 2.0 * 5.0 - 1800.0) / 10.0;
}

TEST(ImageGeometry, KnobFramesSweepFromLowerLeftToLowerRightOverTransparentCorners)
{
  for (const auto& [name, size] : {std::pair{"knob", 32}, std::pair{"knob_big", 40}})
  {
    SCOPED_TRACE(name);
    const Picture p = Load(name, 65);
    ASSERT_EQ(p.FrameHeight(), size);
    for (int f = 0; f < 65; ++f)
    {
      for (int x : {0, 1, size - 2, size - 1})
        for (int y : {0, 1, size - 2, size - 1})
          ASSERT_EQ(p.Alpha(f, x, y), 0) << "frame " << f + 1 << " corner " << x << ", " << y;
      ASSERT_EQ(p.Alpha(f, size / 2, size / 2), 255) << "frame " << f + 1;
      // Frame 1 points at -135 degrees (lower left), frame 33 straight up, frame 65 at +135.
      EXPECT_NEAR(PointerAngle(p, f), -135.0 + 270.0 * f / 64.0, 3.0) << "frame " << f + 1;
    }
  }
}

TEST(ImageGeometry, DigitFramesShowTheDigitsInOrderInsideTheirCells)
{
  const Picture p = Load("digits", 11);
  ASSERT_EQ(p.FrameHeight(), 16);
  // Sample pixels of the segments top, upper right, lower right, bottom, lower left,
  // upper left and middle, and which of them light up for 0..9 and the dash of frame 11.
  const int sample[7][2] = {{3, 1}, {5, 4}, {5, 9}, {3, 11}, {1, 9}, {1, 4}, {3, 6}};
  const char* lit[11] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg", "g"};
  for (int f = 0; f < 11; ++f)
  {
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    for (int s = 0; s < 7; ++s)
    {
      const bool on = std::string(lit[f]).find(char('a' + s)) != std::string::npos;
      const int alpha = p.Alpha(f, sample[s][0], sample[s][1]);
      if (on)
      {
        EXPECT_GE(alpha, 200) << "segment " << char('a' + s) << " should be lit";
      }
      else
      {
        EXPECT_LE(alpha, 110) << "segment " << char('a' + s) << " should be dark";
      }
    }
    // The tens digit is drawn 8 pixels left of the units digit and the displays show 14
    // rows: beyond column 7 and row 13 a frame must be empty, or it would cover its
    // neighbour.
    for (int y = 0; y < 16; ++y)
      for (int x = y < 14 ? 8 : 0; x < 12; ++x)
        ASSERT_EQ(p.Alpha(f, x, y), 0) << "at " << x << ", " << y;
  }
}

TEST(ImageGeometry, PicturesOverThePanelHaveTransparentSurroundings)
{
  // LEDs, bank-enable and mute keys: clear corners, solid middle, in every frame.
  for (const auto& [name, frames] : {std::pair{"led", 1}, std::pair{"led_blue", 1}, std::pair{"button_chain", 2},
                                     std::pair{"button_mute", 2}})
  {
    SCOPED_TRACE(name);
    const Picture p = Load(name, frames);
    ASSERT_FALSE(p.rgba.empty());
    const int w = p.width, h = p.FrameHeight();
    for (int f = 0; f < frames; ++f)
    {
      for (int x : {0, w - 1})
        for (int y : {0, h - 1})
          EXPECT_EQ(p.Alpha(f, x, y), 0) << "frame " << f + 1 << " corner " << x << ", " << y;
      EXPECT_EQ(p.Alpha(f, w / 2, h / 2), 255) << "frame " << f + 1;
    }
  }

  // The host-sync captions: clear except the captions and the dark field under the
  // Division box, which lies at (43, 26, 75, 42) inside the picture.
  const Picture sync = Load("sync2host", 1);
  ASSERT_EQ(sync.width, 80);
  // The Sync key lies over its lower left part; elsewhere the panel must show through.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{79, 0}, std::pair{79, 47}, std::pair{0, 14},
                             std::pair{39, 30}, std::pair{60, 18}})
    EXPECT_EQ(sync.Alpha(0, x, y), 0) << "at " << x << ", " << y;
  for (int y = 26; y < 42; ++y)
    for (int x = 43; x < 75; ++x)
    {
      ASSERT_EQ(sync.Alpha(0, x, y), 255) << "at " << x << ", " << y;
      ASSERT_LE(sync.Light(0, x, y), 40) << "at " << x << ", " << y;
    }
}

TEST(ImageGeometry, KeysAndSwitchesCoverTheirFrames)
{
  // Apart from a soft rim of two pixels, these pictures are solid in every frame.
  for (const BitmapInfo& e : Pictures())
  {
    const std::string name = e.mName;
    if (name == "back" || name == "sync2host" || name == "digits" || name.rfind("led", 0) == 0 ||
        name.rfind("knob", 0) == 0 || name == "button_chain" || name == "button_mute")
      continue;
    SCOPED_TRACE(name);
    const Picture p = Load(name, e.mFrames);
    ASSERT_FALSE(p.rgba.empty());
    for (int f = 0; f < e.mFrames; ++f)
      for (int y = 2; y < p.FrameHeight() - 2; ++y)
        for (int x = 2; x < p.width - 2; ++x)
          ASSERT_EQ(p.Alpha(f, x, y), 255) << "frame " << f + 1 << " at " << x << ", " << y;
  }
}

} // namespace
