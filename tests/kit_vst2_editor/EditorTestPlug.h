#pragma once
// A small plug-in of the kit in the VST2 form, with an editor of plain kit controls: a knob picture, a
// switch (the graphics object tells the host where its click begins and ends), a box that
// opens a pop-up menu of the 16 MIDI channels, and a box that opens a text entry. Its editor runs on the kit's editor
// thread as Gantrix's does, so the thread, menus, text entry and host notifications are
// tested before Gantrix's own layout exists.

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/graphics/IGraphics.h"
#include "kit/graphics/IPopupMenu.h"
#include "kit/graphics/controls/IBitmapControl.h"
#include "kit/graphics/controls/ISwitchControl.h"
#include "kit/vst2/IPlugVST.h"
#include "kit_graphics/GraphicsFixture.h"

class EditorTestPlug : public IPlugBase
{
public:
  enum EParam { kAmount, kChannel, kLoop, kNumParams };
  static constexpr int kNumChannels = 16;

  // Where the controls lie.
  static constexpr int kKnobX = 300, kKnobY = 200;  // 32 x 32
  static constexpr int kSwitchX = 500, kSwitchY = 400; // 20 x 10
  static constexpr IRECT kMenuBox{100, 100, 180, 120};
  static constexpr IRECT kEntryBox{16, 300, 240, 316};

  // The VST2 form with a new object of this class, for the host with this callback (the
  // host's close deletes both).
  static IPlugVST* MakeEffect(VstHostCallback callback)
  {
    return IPlugVST::Create(callback, [](const IPlugInstanceInfo& info) -> IPlugBase* { return new EditorTestPlug(info); });
  }

  explicit EditorTestPlug(const IPlugInstanceInfo& info) : IPlugBase(Description(), info)
  {
    GetParam(kAmount)->InitDouble("Amount", 0.0, 0.0, 1.0, 0.01);
    GetParam(kChannel)->InitInt("Channel", 1, 1, kNumChannels);
    GetParam(kLoop)->InitBool("Loop", false);
    // Program 0 "Low" with the amount at 0, program 1 "High" with it at 0.5.
    for (int program = 1; program >= 0; --program)
    {
      mCurrentPresetIdx = program;
      GetParam(kAmount)->Set(program == 1 ? 0.5 : 0.0);
      ModifyCurrentPreset(program == 1 ? "High" : "Low");
      mPresets[static_cast<size_t>(program)].mInitialized = true;
    }

    auto* graphics = new IGraphics(this, kTestWidth, kTestHeight, 0);
    AttachLayout(graphics, this);
    AttachGraphics(graphics);
  }

  // The editor's controls; also draws the same picture into a reference graphics object.
  static void AttachLayout(IGraphics* graphics, EditorTestPlug* plug);

  // Notes whether its editor was still open when it went; if so, it lingers until the
  // editor's thread, still running, ticks (or a generous while passes), so that the tick
  // shows too.
  ~EditorTestPlug() override
  {
    if (!GetGUI()->WindowIsOpen())
      return;
    sOpenWhileDestroyed.store(true);
    sBeingDestroyed.store(true);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sTicksWhileDestroyed.load() == 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    sBeingDestroyed.store(false);
  }

  void OnIdle() override { mIdleCalls.fetch_add(1); }
  void OnGUITick() override
  {
    if (sBeingDestroyed.load())
      sTicksWhileDestroyed.fetch_add(1);
  }

  // Texts the entry box received (its control runs on the editor thread).
  void AddCommitted(const char* text)
  {
    std::lock_guard<std::mutex> lock(mCommittedMutex);
    mCommitted.push_back(text);
  }
  std::vector<std::string> Committed()
  {
    std::lock_guard<std::mutex> lock(mCommittedMutex);
    return mCommitted;
  }
  void ClearCommitted()
  {
    std::lock_guard<std::mutex> lock(mCommittedMutex);
    mCommitted.clear();
  }

  std::atomic<int> mIdleCalls{0};
  std::atomic<int> mMenusShown{0};
  // Whether an object of this class went with its editor open, and the editor ticks that
  // came meanwhile.
  static inline std::atomic<bool> sOpenWhileDestroyed{false};
  static inline std::atomic<bool> sBeingDestroyed{false};
  static inline std::atomic<int> sTicksWhileDestroyed{0};

private:
  static IPlugDescription Description()
  {
    IPlugDescription description;
    description.mNumParams = kNumParams;
    description.mChannelIOs = "0-2";
    description.mNumPresets = 2;
    description.mEffectName = "Editor Test";
    description.mIsInstrument = true;
    return description;
  }

  std::mutex mCommittedMutex;
  std::vector<std::string> mCommitted;
};

namespace editor_test {

// A grey box that opens the channel menu; a pick sets the channel.
class ChannelBox : public IControl
{
public:
  ChannelBox(EditorTestPlug* plug, const IRECT& rect) : IControl(plug, rect, EditorTestPlug::kChannel), mTestPlug(plug) {}
  bool Draw(IGraphics* graphics) override { return graphics->FillIRect(IColor(255, 90, 90, 90), mRECT); }
  void OnMouseDown(int, int, const IMouseMod&) override
  {
    IPopupMenu menu;
    for (int channel = 1; channel <= EditorTestPlug::kNumChannels; ++channel)
      menu.AddItem(std::to_string(channel).c_str());
    mTestPlug->mMenusShown.fetch_add(1);
    if (IPopupMenu* picked = GetGUI()->CreateIPopupMenu(menu, mRECT))
      SetValueFromUserInput(GetParam()->GetNormalized(picked->GetChosenItemIdx() + 1));
  }

private:
  EditorTestPlug* mTestPlug;
};

// A dark box that asks for a text.
class EntryBox : public IControl
{
public:
  EntryBox(EditorTestPlug* plug, const IRECT& rect) : IControl(plug, rect), mTestPlug(plug) { mTextEntryLength = 27; }
  bool Draw(IGraphics* graphics) override { return graphics->FillIRect(IColor(255, 30, 30, 60), mRECT); }
  void OnMouseDown(int, int, const IMouseMod&) override
  {
    GetGUI()->CreateTextEntry(this, IText(15, &COLOR_WHITE, "Arial"), mRECT, "Lead");
  }
  void TextFromTextEntry(const char* text) override { mTestPlug->AddCommitted(text); }

private:
  EditorTestPlug* mTestPlug;
};

} // namespace editor_test

inline void EditorTestPlug::AttachLayout(IGraphics* graphics, EditorTestPlug* plug)
{
  graphics->AttachBackground(kTestBackground, "back.png");
  graphics->AttachControl(
    new IBitmapControl(plug, kKnobX, kKnobY, kAmount, graphics->LoadIBitmap(kTestKnob, "knob.png", 65)));
  graphics->AttachControl(
    new ISwitchControl(plug, kSwitchX, kSwitchY, kLoop, graphics->LoadIBitmap(kTestSwitch2, "switch2.png", 2)));
  graphics->AttachControl(new editor_test::ChannelBox(plug, kMenuBox));
  graphics->AttachControl(new editor_test::EntryBox(plug, kEntryBox));
}
