#pragma once
// A two-frame bitmap switch with an optional caption, bound either to a parameter (a click
// toggles it) or to an editor command by a negative tag:
//   - bank button (show bank b): shows the bank and stays on; a right click offers
//     "Copy to Bank 1".."Copy to Bank 16" (its own bank disabled) and copies the bank;
//   - play and record: start or stop playback or step recording; play is ignored while
//     recording, record while playing;
//   - play mode m: sets "Mode" to m.
// While MIDI learn is armed, the bank buttons become the learn target and still show
// their bank; play, record and the mode buttons become the target instead of acting.
// Commands decide from the engine's state, not from the button's picture (the engine may
// have started or stopped by MIDI or the host since the picture was drawn), and afterwards
// the button shows the engine's state.
//
// Threads: the GUI thread, like every control. Engine state is read and commands run under
// the plug-in lock; the copy menu is shown without it.

#include "kit/graphics/controls/ISwitchControl.h"

class Gantrix;

class IMVSwitchControl : public ISwitchControl
{
public:
  static constexpr int kCaptionCapacity = 16; // characters kept, with the terminator

  // paramIdx: a parameter index, or a command tag. caption: null or "" for none; longer
  // text is cut.
  IMVSwitchControl(Gantrix* plug, int x, int y, int paramIdx, const IBitmap& bitmap, const char* caption = nullptr);

  // GUI thread. A double-click is a second click (the kit switch's).
  void OnMouseDown(int x, int y, const IMouseMod& mod) override;
  bool Draw(IGraphics* graphics) override;

  const char* GetCaption() const { return mCaption; }

private:
  void ClickBankButton(int bank);
  void ClickPlay();
  void ClickRecord();
  void ClickMode(int mode);
  void ShowCopyBankMenu(int bank);
  // Shows on or off without telling anyone; does nothing when already so.
  void ShowState(bool on);

  Gantrix* mPlugin;
  char mCaption[kCaptionCapacity] = "";
  IRECT mCaptionRectOff;
  IRECT mCaptionRectOn;
};
