// Drawing on the headless window system: a full redraw of an editor-sized layout and a
// refresh that changes one LED (at 100% and at 200%), decoding the editor's 21 pictures and
// their 2x renditions, and filtering the 2x renditions down to 150%.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "kit/graphics/IGraphics.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"
#include "kit/graphics/controls/IBitmapControl.h"
#include "kit/graphics/controls/IControl.h"
#include "kit/graphics/drawing/IImage.h"
#include "kit/graphics/drawing/ImageCache.h"
#include "kit/graphics/drawing/ImageFilter.h"
#include "kit/platform/Resources.h"
#include "kit/plug/IPlugBase.h"

namespace {

constexpr int kWidth = 884;
constexpr int kHeight = 670;

constexpr int kNumPictures = 21;

// The editor's pictures as compiled into the deliverables (resource ids 1..21), as made for
// a scale (100 or 200 percent).
std::vector<ResourceBytes> Pictures(int percent)
{
  std::vector<ResourceBytes> result;
  for (int id = 1; id <= kNumPictures; ++id)
    result.push_back(FindResource(ImageCache::RenditionResourceType(percent).c_str(), id));
  return result;
}

class BenchPlug : public IPlugBase
{
public:
  BenchPlug() : IPlugBase(Description()) {}
  bool SendMidiMsg(IMidiMsg*) override { return true; }

private:
  static IPlugDescription Description()
  {
    IPlugDescription description;
    description.mNumParams = 46;
    return description;
  }
};

// A knob frame with its value text under it, as the editor's step knobs draw.
class KnobWithText : public IControl
{
public:
  KnobWithText(IPlugBase* plug, int x, int y, const IBitmap& bitmap)
    : IControl(plug, IRECT(x, y, x + 32, y + 48)), mBitmap(bitmap)
  {
    const IColor color(160, 255, 255, 192);
    mText = IText(14, &color, "Arial");
  }
  bool Draw(IGraphics* graphics) override
  {
    const int frame = IBitmapControl::FrameForValue(mValue, mBitmap.N);
    graphics->DrawBitmap(mBitmap, IRECT(mRECT.L, mRECT.T, mRECT.R, mRECT.T + 32), frame, &mBlend);
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(mValue * 127.0));
    return graphics->DrawIText(mText, text, IRECT(mRECT.L - 4, mRECT.T + 33, mRECT.R + 4, mRECT.T + 43));
  }

private:
  IBitmap mBitmap;
};

struct EditorLike
{
  BenchPlug mPlug;
  IGraphics* mGraphics;
  std::vector<IControl*> mLeds;

  explicit EditorLike(int percent)
  {
    mGraphics = new IGraphics(&mPlug, kWidth, kHeight, 0);
    mGraphics->SetUserScale(percent);
    IGraphicsHeadless::Install(mGraphics);
    mGraphics->OpenWindow(nullptr);
    mGraphics->SetDrawLog(nullptr);
    mPlug.AttachGraphics(mGraphics);
    mGraphics->AttachBackground(1, "back.png");
    const IBitmap knob = mGraphics->LoadIBitmap(18, "knob.png", 65);
    const IBitmap button = mGraphics->LoadIBitmap(11, "button.png", 2);
    const IBitmap digits = mGraphics->LoadIBitmap(5, "digits.png", 11);
    const IBitmap led = mGraphics->LoadIBitmap(6, "led.png");
    // 16 synthesizer knobs, 32 bank keys, 16 banks x 16 columns x 7 step controls (only the
    // first bank visible), 16 digit pairs and 64 LEDs.
    for (int i = 0; i < 16; ++i)
      Add(new KnobWithText(&mPlug, 268 + 36 * i, 64, knob), 0.3);
    for (int b = 0; b < 16; ++b)
    {
      Add(new IBitmapControl(&mPlug, 384 + 30 * b, 130, -1, button), b == 0 ? 1.0 : 0.0);
      Add(new IBitmapControl(&mPlug, 387 + 30 * b, 150, -1, button), 0.0);
    }
    for (int bank = 0; bank < 16; ++bank)
      for (int column = 0; column < 16; ++column)
      {
        const int x = 110 + 48 * column;
        for (int row = 0; row < 6; ++row)
          Add(new KnobWithText(&mPlug, x, 236 + 52 * row, knob), (bank * 7 + column * 3 + row) % 64 / 64.0)->Hide(bank != 0);
        Add(new IBitmapControl(&mPlug, x + 3, 547, -1, button), 0.0)->Hide(bank != 0);
      }
    for (int column = 0; column < 16; ++column)
    {
      const int x = 110 + 48 * column;
      Add(new IBitmapControl(&mPlug, x + 6, 196, -1, digits), 0.1 * (column / 10));
      Add(new IBitmapControl(&mPlug, x + 14, 196, -1, digits), 0.1 * (column % 10));
    }
    for (int i = 0; i < 64; ++i)
    {
      IControl* ledControl = Add(new IBitmapControl(&mPlug, i < 32 ? 396 + 30 * (i % 16) : 122 + 48 * (i % 16),
                                                    i < 32 ? 170 : 220, -1, led), 0.0);
      ledControl->Hide(i % 16 != 0);
      mLeds.push_back(ledControl);
    }
    mGraphics->DrawAll();
  }

  IControl* Add(IControl* control, double value)
  {
    mGraphics->AttachControl(control);
    control->SetValueFromPlug(value);
    return control;
  }
};

void BM_FullRedraw(benchmark::State& state)
{
  EditorLike editor(static_cast<int>(state.range(0)));
  for (auto _ : state)
  {
    editor.mGraphics->DrawAll();
    benchmark::DoNotOptimize(editor.mGraphics->GetFrameBuffer().Data());
  }
  state.counters["controls"] = editor.mGraphics->NControls();
  state.counters["pixels wide"] = editor.mGraphics->GetFrameBuffer().Width();
}
// The argument: the scale in percent.
BENCHMARK(BM_FullRedraw)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_OneLedRefresh(benchmark::State& state)
{
  EditorLike editor(static_cast<int>(state.range(0)));
  bool on = false;
  for (auto _ : state)
  {
    // The playing step moves: one LED goes out, the next lights.
    on = !on;
    editor.mLeds[32]->Hide(on);
    editor.mLeds[33]->Hide(!on);
    editor.mGraphics->Tick();
  }
}
BENCHMARK(BM_OneLedRefresh)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_DecodeAllPictures(benchmark::State& state)
{
  const std::vector<ResourceBytes> pictures = Pictures(static_cast<int>(state.range(0)));
  std::vector<uint32_t> pixels;
  for (auto _ : state)
  {
    for (const ResourceBytes& png : pictures)
    {
      int w = 0, h = 0;
      DecodePng(png.mData, png.mSize, &w, &h, &pixels);
      benchmark::DoNotOptimize(pixels.data());
    }
  }
}
// The argument: the scale the pictures were made for, in percent.
BENCHMARK(BM_DecodeAllPictures)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The background and the two knobs (the largest pictures) filtered from 200% to 150%, as
// the first frame at 150% makes them.
void BM_FilterLargestPicturesTo150(benchmark::State& state)
{
  struct Picture
  {
    std::vector<uint32_t> mPixels;
    int mWidth = 0, mHeight = 0, mFrames = 1;
  };
  std::vector<Picture> pictures;
  for (const auto& [id, frames] : {std::pair{1, 1}, std::pair{18, 65}, std::pair{19, 65}})
  {
    const ResourceBytes png = FindResource(ImageCache::RenditionResourceType(200).c_str(), id);
    Picture picture;
    picture.mFrames = frames;
    DecodePng(png.mData, png.mSize, &picture.mWidth, &picture.mHeight, &picture.mPixels);
    pictures.push_back(std::move(picture));
  }
  for (auto _ : state)
    for (const Picture& p : pictures)
    {
      int w = 0, h = 0;
      benchmark::DoNotOptimize(FilterFrames(p.mPixels.data(), p.mWidth, p.mHeight, p.mFrames, false, 200, 150, &w, &h));
    }
}
BENCHMARK(BM_FilterLargestPicturesTo150)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
