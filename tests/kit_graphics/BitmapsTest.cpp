// The editor's bitmap table: 22 entries by resource id, filled once per process.

#include <stdexcept>

#include "GraphicsFixture.h"
#include "editor/Bitmaps.h"
#include "kit/platform/Resources.h"

namespace {

// Until the pictures are compiled in, the table is tested on stand-ins of their sizes.
void ProvideMissingImages()
{
  for (int id = 1; id < kNumBitmaps; ++id)
    if (!FindResource("PNG", id))
      RegisterTestImage(id, kBitmapList[id].mWidth, kBitmapList[id].mHeight, [](int, int) { return 0xFF202020u; });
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
  for (int id = 1; id < kNumBitmaps; ++id)
  {
    const IBitmap* bitmap = GetBitmap(id);
    ASSERT_NE(bitmap->mData, nullptr) << id;
    EXPECT_EQ(bitmap->W, kBitmapList[id].mWidth) << id;
    EXPECT_EQ(bitmap->H, kBitmapList[id].mHeight) << id;
    EXPECT_EQ(bitmap->N, kBitmapList[id].mFrames) << id;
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
