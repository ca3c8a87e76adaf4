#pragma once
// The editor's 21 pictures, listed once: their resource ids, file names, frame counts and
// sizes. The bitmap table loads them from it, the build embeds resources/img/<name>.png and
// its renditions resources/img/2x/<name>.png and 3x/<name>.png by it (resources/CMakeLists.txt
// reads the names from the lines of kBitmapList: keep one entry a line), the picture
// generator draws them by it, and the tests check the files against it.
// Compile-time data only, with no includes, so that tools can read it too.

enum EBitmapId
{
  kBitmapNone = 0,
  kBitmapBack,
  kBitmapSync2Host,
  kBitmapPrev,
  kBitmapNext,
  kBitmapDigits,
  kBitmapLed,
  kBitmapLedBlue,
  kBitmapButtonPlay,
  kBitmapButtonReset,
  kBitmapButtonRecord,
  kBitmapButton,
  kBitmapButtonBig,
  kBitmapButtonChain,
  kBitmapButtonMute,
  kBitmapSwitch2Orange,
  kBitmapSwitch2Horiz,
  kBitmapSwitch3Orange,
  kBitmapKnob,
  kBitmapKnobBig,
  kBitmapLearn,
  kBitmapUnlearn,
  kNumBitmaps // 22 entries with the empty one
};

struct BitmapInfo
{
  int mId;
  const char* mName; // file name without folder and extension
  int mFrames;       // stacked vertically, frame 1 at the top
  int mWidth;        // of the whole picture
  int mHeight;
};

// By resource id; entry 0 is the empty bitmap that keeps the index equal to the id.
inline constexpr BitmapInfo kBitmapList[kNumBitmaps] = {
  {kBitmapNone, "", 1, 0, 0},
  {kBitmapBack, "back", 1, 884, 670},
  {kBitmapSync2Host, "sync2host", 1, 80, 48},
  {kBitmapPrev, "prev", 2, 22, 44},
  {kBitmapNext, "next", 2, 22, 44},
  {kBitmapDigits, "digits", 11, 12, 176},
  {kBitmapLed, "led", 1, 8, 8},
  {kBitmapLedBlue, "led_blue", 1, 8, 8},
  {kBitmapButtonPlay, "button_play", 2, 52, 72},
  {kBitmapButtonReset, "button_reset", 2, 52, 72},
  {kBitmapButtonRecord, "button_record", 2, 36, 72},
  {kBitmapButton, "button", 2, 32, 40},
  {kBitmapButtonBig, "button_big", 2, 32, 56},
  {kBitmapButtonChain, "button_chain", 2, 26, 36},
  {kBitmapButtonMute, "button_mute", 2, 26, 36},
  {kBitmapSwitch2Orange, "switch2orange", 2, 10, 40},
  {kBitmapSwitch2Horiz, "switch2horiz", 2, 20, 20},
  {kBitmapSwitch3Orange, "switch3orange", 3, 10, 90},
  {kBitmapKnob, "knob", 65, 32, 2080},
  {kBitmapKnobBig, "knob_big", 65, 40, 2600},
  {kBitmapLearn, "learn", 2, 50, 44},
  {kBitmapUnlearn, "unlearn", 2, 50, 44},
};

constexpr bool IsListedInIdOrder()
{
  for (int id = 0; id < kNumBitmaps; ++id)
    if (kBitmapList[id].mId != id || (id > 0 && kBitmapList[id].mHeight % kBitmapList[id].mFrames != 0))
      return false;
  return true;
}
static_assert(IsListedInIdOrder(), "kBitmapList: one entry per id in id order, whole frames");
