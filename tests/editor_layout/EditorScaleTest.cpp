// The whole editor at a scale: at 100% the picture is the one it always was, pixel for
// pixel; at 200% every control shows the frame of its picture's 2x rendition at twice its
// place; and the same clicks, drags and wheel notches (in layout units) change the same
// parameters by the same amounts at every scale.

#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "kit/graphics/EditorScale.h"
#include "kit/graphics/drawing/IImage.h"
#include "kit/graphics/drawing/ImageCache.h"
#include "support/EditorPicture.h"

namespace {

// The picture of the editor of a fresh object at 100% (the stand-alone build, first bank
// shown, programs of the test bank), as the editor drew it before it had a scale. It
// depends on the fonts of the system (Liberation Sans, DejaVu Sans) and FreeType.
constexpr uint64_t kPictureAt100 = 0xc1176015611bb11dull;

using EditorScaleTest = LayoutTest;

TEST_F(EditorScaleTest, At100PercentThePictureIsUnchangedPixelForPixel)
{
  ASSERT_EQ(mGraphics->ScalePercent(), 100);
  mGraphics->DrawAll();
  const FrameBuffer& buffer = mGraphics->GetFrameBuffer();
  ASSERT_EQ(buffer.Width(), 884);
  ASSERT_EQ(buffer.Height(), 670);
  EXPECT_EQ(PictureFingerprint(buffer), kPictureAt100) << "the picture is in " << KeepPicture(buffer, "editor-100.png");
}

TEST_F(EditorScaleTest, At200PercentEachControlShowsThe2xRenditionAtTwiceItsPlace)
{
  mGraphics->SetUserScale(200);
  mGraphics->Tick();
  ASSERT_EQ(mGraphics->ScalePercent(), 200);
  Table(kCtrlStepLed + 3)->Hide(false);
  Table(kCtrlMode + 0)->SetValueFromPlug(1.0);
  mHeadless->mDrawLog.clear();
  mGraphics->DrawAll();
  const FrameBuffer& buffer = mGraphics->GetFrameBuffer();
  ASSERT_EQ(buffer.Width(), 1768);
  ASSERT_EQ(buffer.Height(), 1340);

  int bitmaps = 0;
  for (const IDrawRecord& record : mHeadless->mDrawLog)
  {
    if (record.mKind != IDrawRecord::kBitmap)
      continue;
    ++bitmaps;
    SCOPED_TRACE("control " + std::to_string(record.mControl) + ", picture " + std::to_string(record.mImageId));
    ASSERT_EQ(record.mImagePercent, 200);
    const IRECT& r = record.mRect;
    ASSERT_EQ(record.mPixelRect, IRECT(2 * r.L, 2 * r.T, 2 * r.R, 2 * r.B));
  }
  EXPECT_GT(bitmaps, 200);

  // Where a picture's 2x frame is opaque, the window shows exactly its pixels: the play and
  // record keys, a mode key that is on, the first step's pitch knob, a lit step LED (the
  // bank keys and the step switches write their numbers over theirs).
  for (const int index : std::vector<int>{kCtrlPlay, kCtrlRecord, kCtrlMode + 0, kCtrlStepPitch + 0, kCtrlStepLed + 3})
  {
    SCOPED_TRACE("table entry " + std::to_string(index));
    const int listIndex = IndexOf(Table(index));
    const IDrawRecord* drawn = nullptr;
    for (const IDrawRecord& record : mHeadless->mDrawLog)
      if (record.mControl == listIndex && record.mKind == IDrawRecord::kBitmap)
        drawn = &record;
    ASSERT_NE(drawn, nullptr);
    IImage* rendition = ImageCache::Rendition(drawn->mImageId, 200);
    ASSERT_NE(rendition, nullptr);
    ASSERT_EQ(rendition->ScalePercent(), 200);
    const uint32_t* pixels = rendition->Pixels();
    ASSERT_NE(pixels, nullptr);
    const int frameTop = (drawn->mFrame - 1) * drawn->mPixelRect.H();
    int opaque = 0;
    for (int y = 0; y < drawn->mPixelRect.H(); ++y)
      for (int x = 0; x < drawn->mPixelRect.W(); ++x)
      {
        const uint32_t p = pixels[static_cast<size_t>(frameTop + y) * rendition->Width() + x];
        if ((p >> 24) != 255)
          continue;
        ++opaque;
        ASSERT_EQ(buffer.Pixel(drawn->mPixelRect.L + x, drawn->mPixelRect.T + y), p) << x << ", " << y;
      }
    EXPECT_GT(opaque, drawn->mPixelRect.Area() / 4);
  }
}

// One thing the user does with the mouse on a control, in layout units.
struct Gesture
{
  enum EKind { kClick, kDoubleClick, kDrag, kWheel };
  EKind mKind;
  int mControl; // table entry
  int mAmount = 0; // drag: layout units down (negative: up); wheel: notches
  IMouseMod mMod = IMouseMod(true);
};

// A fresh plug-in object's editor at a scale, played the gestures with the window's
// pixels; every parameter's value and the shown bank afterwards.
std::vector<double> PlayAtScale(int percent, const std::vector<Gesture>& gestures)
{
  SequencerRig rig;
  IGraphics* graphics = rig.Plug().GetEditorGraphics();
  IGraphicsHeadless* headless = IGraphicsHeadless::Install(graphics);
  graphics->SetUserScale(percent);
  EXPECT_NE(graphics->OpenWindow(nullptr), nullptr);
  EXPECT_EQ(graphics->ScalePercent(), percent);
  const auto px = [percent](int layout) { return EditorScale::ToPixels(layout, percent); };
  for (const Gesture& g : gestures)
  {
    const IRECT target = rig.Plug().GetTableControl(g.mControl)->GetTargetRECT();
    const int x = (target.L + target.R) / 2;
    const int y = (target.T + target.B) / 2;
    switch (g.mKind)
    {
      case Gesture::kClick: headless->Click(px(x), px(y), g.mMod); break;
      case Gesture::kDoubleClick: headless->DoubleClick(px(x), px(y), g.mMod); break;
      case Gesture::kWheel: headless->Wheel(px(x), px(y), g.mAmount, g.mMod); break;
      case Gesture::kDrag:
        // One layout unit a move, each at the pixels of its place.
        headless->MouseMove(px(x), px(y), IMouseMod());
        headless->MouseDown(px(x), px(y), g.mMod);
        for (int d = 1; d <= std::abs(g.mAmount); ++d)
          headless->MouseMove(px(x), px(y + (g.mAmount < 0 ? -d : d)), g.mMod);
        headless->MouseUp(px(x), px(y + g.mAmount), g.mMod);
        break;
    }
    graphics->Tick();
  }
  std::vector<double> state;
  for (int p = 0; p < kNumAllParams; ++p)
    state.push_back(rig.Plug().GetParam(p)->Value());
  state.push_back(rig.Plug().GetShownBank());
  graphics->CloseWindow();
  return state;
}

TEST(EditorScaleGestures, ClicksDragsAndWheelNotchesChangeTheSameParametersByTheSameAmountsAtEveryScale)
{
  const IMouseMod fine(true, false, true);
  const std::vector<Gesture> gestures = {
    {Gesture::kClick, kCtrlStepSwitch + 1},
    {Gesture::kDrag, kCtrlStepPitch + 2, -20},
    {Gesture::kWheel, kCtrlStepVelocity + 3, 3, IMouseMod()},
    {Gesture::kDrag, kCtrlStepGate + 4, 30, fine},
    {Gesture::kClick, kCtrlMode + 2},
    {Gesture::kDrag, kCtrlTempo, -40},
    {Gesture::kWheel, kCtrlSynth + static_cast<int>(kSynthCutoff), -5, IMouseMod()},
    {Gesture::kClick, kCtrlSynth + static_cast<int>(kSynthOnOff)},
    {Gesture::kDrag, kCtrlSynth + static_cast<int>(kSynthResonance), -17},
    {Gesture::kClick, kCtrlBankButton + 3},
    {Gesture::kDrag, kCtrlStepOctave + 3 * kStepsPerBank + 5, -15},
    {Gesture::kClick, kCtrlStepMute + 3 * kStepsPerBank + 9},
    {Gesture::kDoubleClick, kCtrlStepPitch + 2},
    {Gesture::kWheel, kCtrlStepControlA + 3 * kStepsPerBank + 1, 2, IMouseMod()},
  };
  const std::vector<double> at100 = PlayAtScale(100, gestures);
  // The gestures changed something: the table tests what it should.
  const std::vector<double> untouched = PlayAtScale(100, {});
  int changed = 0;
  for (size_t i = 0; i < at100.size(); ++i)
    changed += at100[i] != untouched[i] ? 1 : 0;
  EXPECT_GE(changed, 10);
  for (const int percent : {125, 150, 200, 300})
  {
    SCOPED_TRACE(std::to_string(percent) + "%");
    const std::vector<double> scaled = PlayAtScale(percent, gestures);
    ASSERT_EQ(scaled.size(), at100.size());
    for (size_t i = 0; i < at100.size(); ++i)
      EXPECT_EQ(scaled[i], at100[i]) << (i < kNumAllParams ? "parameter " : "shown bank ") << i;
  }
}

} // namespace
