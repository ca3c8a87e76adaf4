// Drawing the editor's value boxes, target boxes, option menus and program box: each kind
// once (its area redrawn over the background), the editor's own set of them, and a full
// redraw of 2,200 of them.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/IMV16Control.h"
#include "editor/IMVMidiCCControl.h"
#include "editor/IMVMidiNoteControl.h"
#include "editor/IMVOptionMenu.h"
#include "editor/IMVPopUpMenuControl.h"
#include "editor/IMVPresetMenu.h"
#include "editor/RowMenus.h"
#include "engine/Gantrix.h"
#include "engine/PlugFactory.h"
#include "kit/standalone/IPlugStandalone.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"

namespace {

// The plug-in reads and writes its settings file: keep it out of the user's folder.
struct PrivateSettingsFolder
{
  // Stays empty if mkdtemp fails; then the environment is left alone and the destructor removes
  // nothing.
  std::filesystem::path mFolder;
  PrivateSettingsFolder()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "gx-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string's own buffer, so pattern then holds the name of
    // the folder it created.
    if (mkdtemp(pattern.data()))
    {
      mFolder = pattern;
      // The 1 overwrites any value already set, so settings files go into this folder and not into
      // the user's.
      setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
    }
  }
  ~PrivateSettingsFolder()
  {
    std::error_code ignored;
    if (!mFolder.empty())
      std::filesystem::remove_all(mFolder, ignored);
  }
};

using MakeControl = std::function<IControl*(Gantrix* plug, int x, int y)>;

struct Kind
{
  const char* mName;
  MakeControl mMake;
};

// The table is built once, on the first call. Its seven entries are the arguments 0 to 6 of
// BM_DrawOneControl, so the DenseRange must change along with the table.
const std::vector<Kind>& Kinds()
{
  static const std::vector<Kind> kinds = {
    {"ChannelBox", [](Gantrix* p, int x, int y) { return new IMV16Control(p, IRECT(x, y, x + 32, y + 16), kMidiChannel); }},
    {"NoteBox", [](Gantrix* p, int x, int y) { return new IMVMidiNoteControl(p, IRECT(x, y, x + 32, y + 16)); }},
    {"DivisionBox",
     [](Gantrix* p, int x, int y) { return new IMVPopUpMenuControl(p, IRECT(x, y, x + 32, y + 16), kDivision); }},
    {"BankModeBox",
     [](Gantrix* p, int x, int y) {
       return new IMVPopUpMenuControl(p, IRECT(x, y, x + 85, y + 12), kTagBankSelectMode);
     }},
    {"TargetBox",
     [](Gantrix* p, int x, int y) {
       auto* box = new IMVMidiCCControl(p, IRECT(x, y, x + 78, y + 16), kControlA);
       // A target box gets its row menu items after construction, before it is attached.
       AddControllerRowMenuItems(box->GetRowMenu());
       return box;
     }},
    {"OptionMenu",
     [](Gantrix* p, int x, int y) { return new IMVOptionMenu(p, IRECT(x, y, x + 48, y + 20), kTagOptionMenu); }},
    {"ProgramBox",
     [](Gantrix* p, int x, int y) {
       // The two rectangles are 24 and 224 pixels wide; the second one lies 40 pixels below y.
       return new IMVPresetMenu(p, IRECT(x + 24, y, x + 48, y + 16), IRECT(x, y + 40, x + 224, y + 56));
     }},
  };
  return kinds;
}

// A real plug-in object and a graphics object of the editor's size over the background
// picture, on the headless window system with the draw log off.
struct Editor
{
  // Declared before mGraphics, so it is created first; mGraphics's constructor takes it.
  Gantrix* mPlug;
  IGraphics mGraphics;

  Editor()
    : mPlug(CreatePlug(IPlugStandalone::InstanceInfo(nullptr), "MenuControlsBench"))
    , mGraphics(mPlug, Synth::kEditorWidth, Synth::kEditorHeight, 0)
  {
    IGraphicsHeadless::Install(&mGraphics)->OpenWindow(nullptr);
    mGraphics.SetDrawLog(nullptr);
    mGraphics.AttachBackground(1, "back.png");
    // A long program name gives the program box text to draw.
    mPlug->SetPresetName(0, "Deep Bass Line with Slides");
  }
  // The window is closed before the plug-in object that the graphics object refers to is deleted.
  ~Editor()
  {
    mGraphics.CloseWindow();
    delete mPlug;
  }
  IControl* Add(IControl* control)
  {
    mGraphics.AttachControl(control);
    return control;
  }
};

void BM_DrawOneControl(benchmark::State& state)
{
  const Kind& kind = Kinds()[static_cast<size_t>(state.range(0))];
  Editor editor;
  IControl* control = editor.Add(kind.mMake(editor.mPlug, 300, 300));
  // After this first full draw, the loop draws only the one control's area each time.
  editor.mGraphics.DrawAll();
  for (auto _ : state)
  {
    // Marks the control dirty again on each iteration, so DrawDirty always has its area to draw.
    control->SetDirty(false);
    benchmark::DoNotOptimize(editor.mGraphics.DrawDirty());
  }
  state.SetLabel(kind.mName);
}
BENCHMARK(BM_DrawOneControl)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// The editor's own boxes at their places, all redrawn (as after a program change).
void BM_RedrawEditorBoxes(benchmark::State& state)
{
  Editor editor;
  Gantrix* plug = editor.mPlug;
  std::vector<IControl*> boxes = {
    editor.Add(new IMVPresetMenu(plug, IRECT(40, 58, 64, 74), IRECT(16, 98, 240, 114))),
    editor.Add(new IMVOptionMenu(plug, IRECT(136, 55, 184, 75), kTagOptionMenu)),
    editor.Add(new IMVPopUpMenuControl(plug, IRECT(224, 131, 309, 143), kTagBankSelectMode)),
    editor.Add(new IMVMidiCCControl(plug, IRECT(16, 452, 94, 468), kControlA)),
    editor.Add(new IMVMidiCCControl(plug, IRECT(16, 504, 94, 520), kControlB)),
    editor.Add(new IMVMidiNoteControl(plug, IRECT(782, 608, 814, 624))),
    editor.Add(new IMV16Control(plug, IRECT(830, 608, 862, 624), kMidiChannel)),
  };
  // Six row menus at the left edge; their tags count down from kTagRowMenuSkip.
  const int rowTops[] = {196, 244, 296, 348, 400, 548};
  for (int row = 0; row < 6; ++row)
    boxes.push_back(editor.Add(new IMVOptionMenu(plug, IRECT(16, rowTops[row], 94, rowTops[row] + 16), kTagRowMenuSkip - row)));
  editor.mGraphics.DrawAll();
  for (auto _ : state)
  {
    for (IControl* box : boxes)
      box->SetDirty(false);
    benchmark::DoNotOptimize(editor.mGraphics.DrawDirty());
  }
  // Seven fixed boxes plus six row menus give 13.
  state.counters["controls"] = static_cast<double>(boxes.size());
}
BENCHMARK(BM_RedrawEditorBoxes)->Unit(benchmark::kMicrosecond);

// 2,200 boxes of every kind spread over the window: a full redraw.
void BM_FullRedrawOfManyBoxes(benchmark::State& state)
{
  constexpr int kCount = 2200;
  Editor editor;
  for (int i = 0; i < kCount; ++i)
  {
    // The margins keep every box inside the window: the widest box, the program box, reaches x +
    // 224 and y + 56. For example, i = 3 gives x 111 and y 48.
    const int x = (i * 37) % (Synth::kEditorWidth - 230);
    const int y = (i * 16) % (Synth::kEditorHeight - 60);
    // The kinds repeat every seven boxes, so 2,200 boxes give kinds 0 and 1 315 each and the other
    // kinds 314 each.
    editor.Add(Kinds()[static_cast<size_t>(i) % Kinds().size()].mMake(editor.mPlug, x, y));
  }
  for (auto _ : state)
  {
    editor.mGraphics.DrawAll();
    benchmark::DoNotOptimize(editor.mGraphics.GetFrameBuffer().Data());
  }
  state.counters["controls"] = kCount;
}
BENCHMARK(BM_FullRedrawOfManyBoxes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  // Created before the benchmarks run and kept until main returns, so every plug-in object uses
  // the private folder, which is then removed.
  PrivateSettingsFolder settings;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
