// The editor's bitmap table: 22 entries by resource id, filled once per process.

#include <stdexcept>

#include "GraphicsFixture.h"
#include "editor/Bitmaps.h"
#include "kit/platform/Resources.h"

namespace {

struct ImageGeometry
{
  int mId, mWidth, mHeight, mFrames;
};

// The editor's pictures: size of the whole PNG and frame count.
constexpr ImageGeometry kGeometry[] = {
  {1, 884, 670, 1}, {2, 80, 48, 1},  {3, 22, 44, 2},   {4, 22, 44, 2},    {5, 12, 176, 11}, {6, 8, 8, 1},
  {7, 8, 8, 1},     {8, 52, 72, 2},  {9, 52, 72, 2},   {10, 36, 72, 2},   {11, 32, 40, 2},  {12, 32, 56, 2},
  {13, 26, 36, 2},  {14, 26, 36, 2}, {15, 10, 40, 2},  {16, 20, 20, 2},   {17, 10, 90, 3},  {18, 32, 2080, 65},
  {19, 40, 2600, 65}, {20, 50, 44, 2}, {21, 50, 44, 2},
};

// Until the pictures are compiled in, the table is tested on stand-ins of their sizes.
void ProvideMissingImages()
{
  for (const ImageGeometry& g : kGeometry)
    if (!FindResource("PNG", g.mId))
      RegisterTestImage(g.mId, g.mWidth, g.mHeight, [](int, int) { return 0xFF202020u; });
}

TEST(BitmapTableTest, HoldsEveryPictureByIdOnce)
{
  ProvideMissingImages();
  TestPlug plug;
  IGraphics first(&plug, 884, 670, 0);
  LoadBitmaps(&first);
  ASSERT_EQ(gBitmaps.size(), 22u);

  const IBitmap* empty = GetBitmap(0);
  EXPECT_EQ(empty->mData, nullptr);
  EXPECT_EQ(empty->N, 1);
  EXPECT_EQ(empty->W, 0);
  for (const ImageGeometry& g : kGeometry)
  {
    const IBitmap* bitmap = GetBitmap(g.mId);
    ASSERT_NE(bitmap->mData, nullptr) << g.mId;
    EXPECT_EQ(bitmap->W, g.mWidth) << g.mId;
    EXPECT_EQ(bitmap->H, g.mHeight) << g.mId;
    EXPECT_EQ(bitmap->N, g.mFrames) << g.mId;
    EXPECT_FALSE(bitmap->mFramesAreHorizontal);
  }
  EXPECT_EQ(GetBitmap(kBitmapKnob)->FrameHeight(), 32);
  EXPECT_EQ(GetBitmap(kBitmapDigits)->FrameWidth(), 12);
  EXPECT_EQ(GetBitmap(kBitmapDigits)->FrameHeight(), 16);
  EXPECT_STREQ(GetBitmapInfo(kBitmapSync2Host).mName, "sync2host");

  // A second editor finds the table filled: same entries, same images; the kit's own
  // loads of an id share them too.
  IImage* knobImage = GetBitmap(kBitmapKnob)->mData;
  const IBitmap* knobEntry = GetBitmap(kBitmapKnob);
  IGraphics second(&plug, 884, 670, 0);
  LoadBitmaps(&second);
  EXPECT_EQ(gBitmaps.size(), 22u);
  EXPECT_EQ(GetBitmap(kBitmapKnob), knobEntry);
  EXPECT_EQ(GetBitmap(kBitmapKnob)->mData, knobImage);
  EXPECT_EQ(second.LoadIBitmap(5, "resources/img/digits.png", 11).mData, GetBitmap(5)->mData);

  EXPECT_THROW(GetBitmap(22), std::out_of_range);
  EXPECT_THROW(GetBitmap(-1), std::out_of_range);
}

} // namespace
