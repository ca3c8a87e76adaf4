// The editor's knob, digit, switch and button controls on the headless window system:
// drawing one control of each kind, a full redraw of an editor page of 2,200 controls
// (the step grid of 16 banks with one bank shown, as the layout builds it), and the redraw
// of one knob in that page.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/Bitmaps.h"
#include "editor/IMVDigitsControl.h"
#include "editor/IMVKnobMultiControlText.h"
#include "editor/IMVStepControl.h"
#include "editor/IMVSwitchControl.h"
#include "editor/IMVSwitchFramesControl.h"
#include "editor/IMVSwitchMidiLearn.h"
#include "editor/IMVTempoControl.h"
#include "editor/IMVUtilityKick.h"
#include "engine/Gantrix.h"
#include "engine/PlugFactory.h"
#include "kit/standalone/IPlugStandalone.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"
#include "kit/graphics/controls/IBitmapControl.h"

namespace {

// BuildPage adds two-digit boxes until the graphics object holds this many controls.
constexpr int kPageControls = 2200;

// Lets the unique_ptr below delete the plug-in object with a plain delete.
struct PlugDeleter
{
  void operator()(Gantrix* plug) const { delete plug; }
};

// A plug-in object with a graphics object of its own (the plug-in's own editor is left
// alone), window open, background attached, nothing recorded.
struct Editor
{
  std::unique_ptr<Gantrix, PlugDeleter> mPlug;
  std::unique_ptr<IGraphics> mGraphics;
  // Stays null until BuildPage has run, so BM_OneKnobRedraw must call BuildPage before using it.
  IMVKnobMultiControlText* mKnob = nullptr; // a velocity knob of the shown bank

  // The headless window system is installed before the window opens, and the bitmaps are loaded
  // before anything asks GetBitmap for them.
  Editor()
  {
    mPlug.reset(CreatePlug(IPlugStandalone::InstanceInfo(nullptr), "ControlsBench"));
    mGraphics = std::make_unique<IGraphics>(mPlug.get(), Synth::kEditorWidth, Synth::kEditorHeight, 0);
    IGraphicsHeadless::Install(mGraphics.get());
    mGraphics->SetDrawLog(nullptr);
    mGraphics->OpenWindow(nullptr);
    LoadBitmaps(mGraphics.get());
    mGraphics->AttachBackground(kBitmapBack, "resources/img/back.png");
  }

  // Hands back the same pointer with its own type, so a caller can chain a call such as Hide or
  // SetValueFromPlug onto the new control.
  template <class T>
  T* Add(T* control)
  {
    mGraphics->AttachControl(control);
    return control;
  }

  // The page as the layout builds it, with these control kinds.
  void BuildPage()
  {
    Gantrix* plug = mPlug.get();
    IGraphics* graphics = mGraphics.get();
    Add(new IMVUtilityKick(plug, 16, 55, kTagPrevProgram, *GetBitmap(kBitmapPrev)));
    Add(new IMVUtilityKick(plug, 66, 55, kTagNextProgram, *GetBitmap(kBitmapNext)));
    Add(new IMVSwitchMidiLearn(plug, 191, 54, kTagMidiLearn, *GetBitmap(kBitmapLearn)));

    Add(new IMVSwitchControl(plug, 396, 20, kSynthOnOff, *GetBitmap(kBitmapSwitch2Horiz)));
    // Each pair is a parameter and its x position; all ten knobs sit at y 64.
    const int knobs[][2] = {{kSynthMasterTune, 268}, {kSynthPortamento, 312}, {kSynthCutoff, 448},
                            {kSynthResonance, 496},  {kSynthFilterEnv, 544},  {kSynthFilterTrack, 592},
                            {kSynthFilterVelo, 640}, {kSynthEnvDecay, 712},   {kSynthAmpVelocity, 784},
                            {kSynthVolume, 832}};
    for (const auto& knob : knobs)
      Add(new IMVKnobMultiControlText(plug, knob[1], 64, knob[0], *GetBitmap(kBitmapKnob), false));
    // The three toggles share one bitmap and sit at y 70.
    for (const auto& toggle : {std::pair{kSynthPortaLegato, 354}, {kSynthEnvTrigger, 688}, {kSynthAmpMode, 760}})
      Add(new IMVSwitchControl(plug, toggle.second, 70, toggle.first, *GetBitmap(kBitmapSwitch2Orange)));
    Add(new IMVSwitchFramesControl(plug, 380, 64, kSynthOctave, *GetBitmap(kBitmapSwitch3Orange)));
    Add(new IMVSwitchFramesControl(plug, 408, 64, kSynthWaveform, *GetBitmap(kBitmapSwitch3Orange)));

    // There is one bank button and one chain button per bank; for example bank b = 2 puts its
    // button at x 444 and its chain button at x 447.
    for (int b = 0; b < kNumBanks; ++b)
    {
      const int x = 384 + 30 * b;
      const std::string caption = std::to_string(b + 1);
      // The show-bank tags count down from kTagShowBank, one per bank; only bank 1's button starts
      // on.
      Add(new IMVSwitchControl(plug, x, 130, kTagShowBank - b, *GetBitmap(kBitmapButton), caption.c_str()))
        ->SetValueFromPlug(b == 0 ? 1.0 : 0.0);
      Add(new IMVSwitchControl(plug, x + 3, 150, kBankEnable + b, *GetBitmap(kBitmapButtonChain)));
    }

    Add(new IMVTempoControl(plug, graphics, 20, 596, kTempo, *GetBitmap(kBitmapKnobBig)));
    Add(new IMVKnobMultiControlText(plug, 198, 600, kSwing, *GetBitmap(kBitmapKnob), false));
    Add(new IMVSwitchControl(plug, 254, 598, kTagPlay, *GetBitmap(kBitmapButtonPlay)));
    Add(new IMVUtilityKick(plug, 310, 598, kTagRewind, *GetBitmap(kBitmapButtonReset)));
    Add(new IMVSwitchControl(plug, 372, 598, kTagRecord, *GetBitmap(kBitmapButtonRecord)));
    Add(new IMVSwitchControl(plug, 418, 601, kResetOnPlay, *GetBitmap(kBitmapButtonBig)));
    Add(new IMVSwitchControl(plug, 450, 601, kLoop, *GetBitmap(kBitmapButtonBig)));
    // The mode buttons sit 32 pixels apart and their tags count down from kTagMode; only the first
    // mode starts selected.
    for (int m = 0; m < kNumModes; ++m)
      Add(new IMVSwitchControl(plug, 494 + 32 * m, 601, kTagMode - m, *GetBitmap(kBitmapButtonBig)))
        ->SetValueFromPlug(m == 0 ? 1.0 : 0.0);
    // Three buttons with consecutive parameters from kNoteToPlay, at x 666, 698 and 730.
    for (int i = 0; i < 3; ++i)
      Add(new IMVSwitchControl(plug, 666 + 32 * i, 601, kNoteToPlay + i, *GetBitmap(kBitmapButtonBig)));

    // The step grid: 16 banks on the same 16 columns, the first bank shown.
    const int rowBases[] = {kStepPitch, kStepOctave, kStepVelocity, kStepGate, kStepControlA, kStepControlB};
    // Every bank uses the same 16 column positions and only bank 0's controls stay visible, so
    // hidden controls still count toward the page's size.
    for (int b = 0; b < kNumBanks; ++b)
    {
      for (int j = 0; j < kStepsPerBank; ++j)
      {
        // s numbers a step across all banks; for example bank 1, column 2 gives s = kStepsPerBank
        // + 2 at x = 206, the same place as bank 0's column 2.
        const int s = b * kStepsPerBank + j;
        const int x = 110 + 48 * j;
        auto* step = Add(new IMVStepControl(plug, graphics, IRECT(x + 4, 196, x + 24, 210), kStepSkip + s));
        step->SetNumber(j + 1);
        step->Hide(b != 0);
        // The six knob rows are 52 pixels apart, at y 236, 288, 340, 392, 444 and 496; the last
        // argument is true for every row except the gate row.
        for (int r = 0; r < 6; ++r)
        {
          auto* knob = Add(new IMVKnobMultiControlText(plug, x, 236 + 52 * r, rowBases[r] + s,
                                                       *GetBitmap(kBitmapKnob), rowBases[r] != kStepGate));
          knob->Hide(b != 0);
          // s == 5 is bank 0, column 5 (x 350), and the velocity row is r = 2 (y 340), so the
          // benchmarked knob is visible.
          if (s == 5 && rowBases[r] == kStepVelocity)
            mKnob = knob;
        }
        Add(new IMVSwitchControl(plug, x + 3, 547, kStepMute + s, *GetBitmap(kBitmapButtonMute)))->Hide(b != 0);
      }
    }

    // The bank and step LEDs, hidden but for the playing step's.
    for (int i = 0; i < 64; ++i)
      Add(new IBitmapControl(plug, i < 32 ? 396 + 30 * (i % 16) : 122 + 48 * (i % 16), i < 32 ? 170 : 220,
                             *GetBitmap(i % 2 ? kBitmapLedBlue : kBitmapLed)))
        ->Hide(i != 0 && i != 32);
    // The remaining places: two-digit boxes standing for the value and program boxes.
    for (int i = 0; mGraphics->NControls() < kPageControls; ++i)
      Add(new IMVDigitsControl(plug, graphics, IRECT(440 + 20 * (i % 22), 4 + 16 * (i / 22), 460 + 20 * (i % 22),
                                                     18 + 16 * (i / 22)), -1))
        ->SetNumber(i);
    // Draws the finished page once, so each benchmark starts from a drawn page.
    mGraphics->DrawAll();
  }
};

// Each value is a benchmark argument from DenseRange, so kKindNames must list its names in this
// same order.
enum EKind { kDigits, kStep, kStepSkipped, kKnob, kTempoKnob, kBankButton, kFrames, kLearn, kKick, kNumKinds };
const char* const kKindNames[kNumKinds] = {"digits",      "step switch", "skipped step", "knob", "tempo knob",
                                           "bank button", "3-way switch", "learn",       "kick"};

// Returns a new control that is not attached yet; the caller attaches it with Add. The default
// case covers kKick and any other value.
IControl* MakeKind(Editor& editor, int kind)
{
  Gantrix* plug = editor.mPlug.get();
  IGraphics* graphics = editor.mGraphics.get();
  switch (kind)
  {
  case kDigits: return new IMVDigitsControl(plug, graphics, IRECT(114, 196, 134, 210), -1);
  case kStep: return new IMVStepControl(plug, graphics, IRECT(114, 196, 134, 210), kStepSkip);
  case kStepSkipped:
  {
    // Its value is set to 1.0 before it is drawn, so it draws as a skipped step.
    auto* step = new IMVStepControl(plug, graphics, IRECT(114, 196, 134, 210), kStepSkip);
    step->SetValueFromPlug(1.0);
    return step;
  }
  case kKnob: return new IMVKnobMultiControlText(plug, 110, 340, kStepVelocity, *GetBitmap(kBitmapKnob), true);
  case kTempoKnob: return new IMVTempoControl(plug, graphics, 20, 596, kTempo, *GetBitmap(kBitmapKnobBig));
  case kBankButton: return new IMVSwitchControl(plug, 384, 130, kTagShowBank, *GetBitmap(kBitmapButton), "16");
  case kFrames: return new IMVSwitchFramesControl(plug, 380, 64, kSynthOctave, *GetBitmap(kBitmapSwitch3Orange));
  case kLearn: return new IMVSwitchMidiLearn(plug, 191, 54, kTagMidiLearn, *GetBitmap(kBitmapLearn));
  default: return new IMVUtilityKick(plug, 16, 55, kTagPrevProgram, *GetBitmap(kBitmapPrev));
  }
}

// One control's Draw, as the graphics object calls it for a region that covers it.
void BM_DrawOneOfEachKind(benchmark::State& state)
{
  // Each run gets a fresh editor that holds only the background and the one control.
  Editor editor;
  const int kind = static_cast<int>(state.range(0));
  IControl* control = editor.Add(MakeKind(editor, kind));
  // Puts the background and the control in the frame buffer; after that the loop calls Draw
  // directly, without any dirty tracking.
  editor.mGraphics->DrawAll();
  for (auto _ : state)
  {
    control->Draw(editor.mGraphics.get());
    benchmark::DoNotOptimize(editor.mGraphics->GetFrameBuffer().Data());
  }
  // Names the run after its kind, for example "tempo knob" for argument 4.
  state.SetLabel(kKindNames[kind]);
}
BENCHMARK(BM_DrawOneOfEachKind)->DenseRange(0, kNumKinds - 1)->Unit(benchmark::kMicrosecond);

void BM_FullRedrawOfThePage(benchmark::State& state)
{
  Editor editor;
  // Builds the page of 2,200 controls before the timing starts; about five sixths of the step grid
  // is hidden.
  editor.BuildPage();
  for (auto _ : state)
  {
    editor.mGraphics->DrawAll();
    benchmark::DoNotOptimize(editor.mGraphics->GetFrameBuffer().Data());
  }
  // This is the count the page reached; the fill loop brings it to kPageControls unless the fixed
  // controls already go past it.
  state.counters["controls"] = editor.mGraphics->NControls();
}
BENCHMARK(BM_FullRedrawOfThePage)->Unit(benchmark::kMillisecond);

// A knob of the shown bank moves: its area is drawn again (background and knob).
void BM_OneKnobRedraw(benchmark::State& state)
{
  Editor editor;
  editor.BuildPage();
  IMVKnobMultiControlText* knob = editor.mKnob;
  double value = 0.0;
  for (auto _ : state)
  {
    // The value goes 0, 0.1 and so on up to about 1.0 and then back to 0, so every iteration gives
    // the knob a new value.
    value = value > 0.9 ? 0.0 : value + 0.1;
    knob->SetValueFromPlug(value);
    // Only the areas marked dirty are drawn, which here is the moved knob's area.
    benchmark::DoNotOptimize(editor.mGraphics->DrawDirty());
  }
}
BENCHMARK(BM_OneKnobRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
