// Drawing into the frame buffer: bitmap frames, blends, fills, text, and partial redraws
// that equal full ones.

#include <cstring>
#include <string>

#include "GraphicsFixture.h"
#include "kit/graphics/controls/IBitmapControl.h"
#include "kit/graphics/controls/ISwitchControl.h"
#include "kit/graphics/controls/ITextControl.h"
#include "kit/graphics/drawing/TextRenderer.h"

namespace {

// Fills its area with a colour (with alpha) and writes its text.
class PatchControl : public IControl
{
public:
  // Draws a rectangle of mColor blended through mBlend, then, when mLabel is not empty, the label
  // in white 14-point Arial over the same rectangle. Tests assign mColor and mLabel directly and
  // then mark the control dirty by hand.
  PatchControl(IPlugBase* plug, const IRECT& rect, IColor color, const char* text = "")
    : IControl(plug, rect), mColor(color), mLabel(text)
  {
    mText = IText(14, &COLOR_WHITE, "Arial");
  }
  bool Draw(IGraphics* graphics) override
  {
    graphics->FillIRect(mColor, mRECT, &mBlend);
    // An empty label counts as success without drawing any text. Otherwise the result is whatever
    // DrawIText reports.
    return mLabel.empty() || graphics->DrawIText(mText, mLabel.c_str(), mRECT);
  }
  IColor mColor;
  std::string mLabel;
};

// Extracts one 8-bit channel of a 0xAARRGGBB pixel: shift 16 gives red, 8 green and 0 blue. For
// BackgroundPixel(210, 120), shift 16 gives 210 and shift 0 gives 0x40.
uint8_t Channel(uint32_t pixel, int shift)
{
  return static_cast<uint8_t>((pixel >> shift) & 0xFF);
}

using DrawingTest = GraphicsTest;

TEST_F(DrawingTest, StockControlsDrawTheExpectedFramesAndTexts)
{
  mGraphics->AttachBackground(kTestBackground, "back.png");
  const IBitmap knob = mGraphics->LoadIBitmap(kTestKnob, "knob.png", 65);
  const IBitmap three = mGraphics->LoadIBitmap(kTestSwitch3, "switch3.png", 3);
  // Knob frames are 32 x 32, so placing the knob at (100, 100) gives the rectangle (100,
  // 100)-(132, 132) checked below.
  auto* knobControl = new IBitmapControl(&mPlug, 100, 100, 0, knob);
  auto* sw = new ISwitchControl(&mPlug, 200, 100, -1, three);
  auto* label = new ITextControl(&mPlug, IRECT(300, 100, 400, 120), IText(14, &COLOR_WHITE, "Arial"), "Tempo");
  mGraphics->AttachControl(knobControl);
  mGraphics->AttachControl(sw);
  mGraphics->AttachControl(label);
  EXPECT_EQ(knobControl->GetRECT(), IRECT(100, 100, 132, 132));

  // With 65 frames, value 0.5 is expected to pick the middle frame 33 (1-based) and value 1.0 the
  // last, frame 65. The switch at 1.0 shows its third frame, which is blue.
  knobControl->SetValueFromPlug(0.5);
  sw->SetValueFromPlug(1.0);
  mGraphics->DrawAll();

  // A full draw logs one record per drawn item in attach order: background, knob, switch, then the
  // label's text.
  ASSERT_EQ(mHeadless->mDrawLog.size(), 4u);
  EXPECT_EQ(mHeadless->mDrawLog[0].mImageId, kTestBackground);
  EXPECT_EQ(mHeadless->mDrawLog[1].mImageId, kTestKnob);
  EXPECT_EQ(mHeadless->mDrawLog[1].mFrame, 33);
  EXPECT_EQ(mHeadless->mDrawLog[1].mControl, 1);
  EXPECT_EQ(mHeadless->mDrawLog[2].mFrame, 3);
  EXPECT_EQ(mHeadless->mDrawLog[3].mKind, IDrawRecord::kText);
  EXPECT_EQ(mHeadless->mDrawLog[3].mText, "Tempo");

  EXPECT_EQ(mGraphics->GetPixel(0, 0), BackgroundPixel(0, 0));
  EXPECT_EQ(mGraphics->GetPixel(883, 669), BackgroundPixel(883, 669));
  // (116, 116) is the knob's centre. Frame 33 of the test knob has grey level 3 * 32 = 96, so the
  // expected pixel is 0xFF606060.
  EXPECT_EQ(mGraphics->GetPixel(116, 116), KnobFramePixel(33));
  // The point lies inside the switch's 10 x 30 frame, whose third frame is opaque blue.
  EXPECT_EQ(mGraphics->GetPixel(205, 110), 0xFF0000FFu);
  // White text somewhere in the label's area.
  bool white = false;
  // Glyph shapes are not pinned down, so the check only asks that at least one pixel in the
  // label's rectangle became opaque white.
  for (int y = 100; y < 120; ++y)
    for (int x = 300; x < 400; ++x)
      white = white || mGraphics->GetPixel(x, y) == 0xFFFFFFFFu;
  EXPECT_TRUE(white);

  // Only the changed control is drawn again.
  mHeadless->mDrawLog.clear();
  knobControl->SetValueFromPlug(1.0);
  // DrawDirty redraws just the knob's area, the background under it first and then frame 65, so
  // the log holds exactly two records.
  mGraphics->DrawDirty();
  ASSERT_EQ(mHeadless->mDrawLog.size(), 2u);
  EXPECT_EQ(mHeadless->mDrawLog[0].mImageId, kTestBackground);
  EXPECT_EQ(mHeadless->mDrawLog[1].mFrame, 65);
  EXPECT_EQ(mGraphics->GetPixel(116, 116), KnobFramePixel(65));
}

TEST_F(DrawingTest, BlendsFillsAndGreyedControls)
{
  mGraphics->AttachBackground(kTestBackground, "back.png");
  const IBitmap led = mGraphics->LoadIBitmap(kTestLed, "led.png");
  // The LED picture is 8 x 8 with a red 4 x 4 centre at offsets 2..5, so (43, 43) falls in the
  // centre and (40, 40) in the transparent border.
  auto* ledControl = new IBitmapControl(&mPlug, 40, 40, led);
  auto* clear = new PatchControl(&mPlug, IRECT(100, 100, 150, 150), COLOR_TRANSPARENT);
  // For white at alpha 128, each channel should become (under * 127 + 255 * 128) / 255. At (210,
  // 120), red goes from 210 to 232 and blue from 64 to 159.
  auto* half = new PatchControl(&mPlug, IRECT(200, 100, 250, 150), IColor(128, 255, 255, 255));
  const IBitmap knob = mGraphics->LoadIBitmap(kTestKnob, "knob.png", 65);
  auto* greyed = new IBitmapControl(&mPlug, 300, 100, 0, knob);
  for (IControl* control : std::initializer_list<IControl*>{ledControl, clear, half, greyed})
    mGraphics->AttachControl(control);
  greyed->SetValueFromPlug(1.0);
  // Greying is set after the value, so the draw below shows frame 65 (grey 192) at the greyed
  // weight.
  greyed->GrayOut(true);
  mGraphics->DrawAll();

  // The LED's transparent surroundings leave the background; its centre is red.
  EXPECT_EQ(mGraphics->GetPixel(40, 40), BackgroundPixel(40, 40));
  EXPECT_EQ(mGraphics->GetPixel(43, 43), 0xFFFF0000u);
  // A fully transparent fill changes nothing.
  for (int y = 100; y < 150; y += 7)
    for (int x = 100; x < 150; x += 7)
      ASSERT_EQ(mGraphics->GetPixel(x, y), BackgroundPixel(x, y));
  // Half-transparent white lies half-way between the background and white.
  const uint32_t mixed = mGraphics->GetPixel(210, 120);
  const uint32_t under = BackgroundPixel(210, 120);
  // The tolerance of 1 allows for rounding in the blend.
  EXPECT_NEAR(Channel(mixed, 16), (Channel(under, 16) * 127 + 255 * 128) / 255, 1);
  EXPECT_NEAR(Channel(mixed, 0), (Channel(under, 0) * 127 + 255 * 128) / 255, 1);
  // Greyed out: the frame at weight 0.25 over the background.
  const uint32_t dim = mGraphics->GetPixel(310, 110);
  const uint32_t back = BackgroundPixel(310, 110);
  // At (310, 110) the background's red is 310 & 0xFF = 54, so red is expected near 48 + 40.5 =
  // 88.5. Green, from 110, is expected near 130.5.
  EXPECT_NEAR(Channel(dim, 16), 0.25 * 192 + 0.75 * Channel(back, 16), 1.5);
  EXPECT_NEAR(Channel(dim, 8), 0.25 * 192 + 0.75 * Channel(back, 8), 1.5);

  greyed->GrayOut(false);
  // Clearing the grey state must mark the knob dirty: only a partial redraw follows, and the pixel
  // must then be the plain frame 65.
  mGraphics->DrawDirty();
  EXPECT_EQ(mGraphics->GetPixel(310, 110), KnobFramePixel(65));
}

TEST_F(DrawingTest, TextFontsSizesAlignmentAndAlpha)
{
  // Font names resolve to font file paths, checked by substring: Arial to a Liberation Sans file
  // and Verdana to a DejaVu Sans file.
  EXPECT_NE(TextRenderer::ResolveFontFile("Arial", IText::kStyleNormal).find("LiberationSans"), std::string::npos);
  EXPECT_NE(TextRenderer::ResolveFontFile("Verdana", IText::kStyleNormal).find("DejaVuSans"), std::string::npos);

  // The size is the cell height.
  for (int size : {12, 14, 15})
  {
    // "Ag" has both a tall letter and a descender. Its ascent plus descent should come within 1
    // pixel of the requested size.
    const TextRenderer::Metrics metrics = TextRenderer::Measure(IText(size, &COLOR_WHITE, "Arial"), "Ag");
    EXPECT_NEAR(metrics.mAscent + metrics.mDescent, size, 1) << size;
  }

  FrameBuffer buffer;
  buffer.Resize(200, 40);
  const IRECT box(20, 0, 180, 40);
  IText style(14, &COLOR_WHITE, "Arial");
  style.mAlign = IText::kAlignNear;
  // Draw returns the rectangle the text actually covers, and the alignment checks compare it
  // against the 160-pixel-wide box.
  const IRECT nearArea = TextRenderer::Draw(buffer, style, "Gate", box);
  style.mAlign = IText::kAlignCenter;
  const IRECT centre = TextRenderer::Draw(buffer, style, "Gate", box);
  style.mAlign = IText::kAlignFar;
  const IRECT farArea = TextRenderer::Draw(buffer, style, "Gate", box);
  EXPECT_LE(std::abs(nearArea.L - box.L), 2);
  EXPECT_LE(std::abs(farArea.R - box.R), 2);
  // The box's horizontal centre is x = 100. The text is also expected to be centred vertically on
  // y = 20, half the 40-pixel height, with 3 pixels of slack.
  EXPECT_LE(std::abs((centre.L + centre.R) / 2 - (box.L + box.R) / 2), 2);
  EXPECT_LE(std::abs((centre.T + centre.B) / 2 - 20), 3);

  // A colour with alpha 160 draws no pixel brighter than 160 over black.
  buffer.Resize(200, 40);
  const IColor dim(160, 255, 255, 255);
  TextRenderer::Draw(buffer, IText(14, &dim, "Arial"), "Gate", box);
  int brightest = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      brightest = std::max(brightest, static_cast<int>(Channel(buffer.Pixel(x, y), 16)));
  // The brightest red channel anywhere must match the alpha within 1, so no glyph pixel exceeds
  // the colour's alpha.
  EXPECT_NEAR(brightest, 160, 1);
}

// Parameterised by the user scale in percent.
class PartialRedrawTest : public GraphicsTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(PartialRedrawTest, EqualsFullRedraw)
{
  // Many overlapping controls, hidden ones, texts that grow beyond their control and
  // shrink again: after each change the partial redraw must give the full redraw's pixels,
  // at 100% and at a scale whose pixels are no whole multiple of the layout's.
  mGraphics->SetUserScale(GetParam());
  mGraphics->Tick();
  // The scale is checked only after the Tick, which the test relies on to apply it.
  ASSERT_EQ(mGraphics->ScalePercent(), GetParam());
  mGraphics->AttachBackground(kTestBackground, "back.png");
  const IBitmap knob = mGraphics->LoadIBitmap(kTestKnob, "knob.png", 65);
  const IBitmap led = mGraphics->LoadIBitmap(kTestLed, "led.png");
  std::vector<IBitmapControl*> knobs;
  std::vector<PatchControl*> patches;
  for (int i = 0; i < 40; ++i)
  {
    // The controls form a grid of 10 columns 80 pixels apart and 4 rows 120 apart, so control 39
    // sits at x = 740, y = 380. Each patch is a 40 x 10 strip below its 32 x 32 knob, 4 pixels
    // wider on each side, and each LED sits at y + 50.
    const int x = 20 + (i % 10) * 80;
    const int y = 20 + (i / 10) * 120;
    knobs.push_back(new IBitmapControl(&mPlug, x, y, 0, knob));
    mGraphics->AttachControl(knobs.back());
    patches.push_back(new PatchControl(&mPlug, IRECT(x - 4, y + 34, x + 36, y + 44), IColor(90, 0, 0, 0), "0.50"));
    mGraphics->AttachControl(patches.back());
    mGraphics->AttachControl(new IBitmapControl(&mPlug, x + 12, y + 50, led));
  }
  mGraphics->DrawAll();

  // Draws only the dirty areas, copies the frame buffer, redraws everything and counts the pixels
  // that differ. The copy is needed because DrawAll writes into the same buffer.
  auto check = [&](const char* what) {
    mGraphics->DrawDirty();
    const FrameBuffer& buffer = mGraphics->GetFrameBuffer();
    // The size_t cast keeps Width * Height from being computed in int.
    const std::vector<uint32_t> partial(buffer.Data(), buffer.Data() + static_cast<size_t>(buffer.Width()) * buffer.Height());
    mGraphics->DrawAll();
    const uint32_t* full = mGraphics->GetFrameBuffer().Data();
    int differences = 0;
    for (size_t i = 0; i < partial.size(); ++i)
      differences += partial[i] != full[i] ? 1 : 0;
    EXPECT_EQ(differences, 0) << what;
  };

  knobs[3]->SetValueFromPlug(0.9);
  // The long label spills far past the patch's 40-pixel width. The partial redraw must cover every
  // pixel it draws and, after the shorter label, every pixel it leaves behind.
  patches[3]->mLabel = "a much longer value text than the box";
  // Assigning mLabel or mColor is a plain field write that marks nothing dirty, so SetDirty is
  // called by hand.
  patches[3]->SetDirty(false);
  check("longer text");
  patches[3]->mLabel = "1";
  patches[3]->SetDirty(false);
  check("shorter text");
  knobs[11]->Hide(true);
  patches[12]->Hide(true);
  check("hidden");
  knobs[11]->Hide(false);
  // The patch greyed here is still hidden, and the recoloured patch becomes opaque at alpha 255.
  patches[12]->GrayOut(true);
  patches[20]->mColor = IColor(255, 10, 200, 30);
  patches[20]->SetDirty(false);
  // The odd knobs from 25 to 39, eight in all, get value i / 40, for example 0.625 for knob 25.
  for (int i = 25; i < 40; i += 2)
    knobs[static_cast<size_t>(i)]->SetValueFromPlug(i / 40.0);
  check("many changes");
}

// At 125% each layout pixel spans 1.25 device pixels, so control edges fall between device pixels.
INSTANTIATE_TEST_SUITE_P(AtTwoScales, PartialRedrawTest, ::testing::Values(100, 125));

TEST_F(DrawingTest, NoFrameBufferUntilADrawNeedsIt)
{
  // This object is built without the fixture's headless install, and no window is opened for it.
  IGraphics graphics(&mPlug, kTestWidth, kTestHeight, 0);
  graphics.AttachBackground(kTestBackground, "back.png");
  EXPECT_FALSE(graphics.GetFrameBuffer().Allocated());
  EXPECT_EQ(graphics.FPS(), IGraphics::kDefaultFPS);
  graphics.Tick(); // no window: nothing is drawn
  EXPECT_FALSE(graphics.GetFrameBuffer().Allocated());
  // Reading a pixel is what allocates the buffer and draws the background into it.
  EXPECT_EQ(graphics.GetPixel(5, 5), BackgroundPixel(5, 5));
  EXPECT_TRUE(graphics.GetFrameBuffer().Allocated());

  // A missing resource gives an empty bitmap that draws nothing.
  const IBitmap missing = graphics.LoadIBitmap(999, "missing.png", 3);
  EXPECT_EQ(missing.mData, nullptr);
  EXPECT_EQ(missing.N, 3);
  EXPECT_FALSE(graphics.DrawBitmap(missing, IRECT(0, 0, 10, 10)));
}

} // namespace
