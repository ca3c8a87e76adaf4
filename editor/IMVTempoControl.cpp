#include "IMVTempoControl.h"

#include <cmath>

#include "IMVDigitsControl.h"
#include "editor/Bitmaps.h"
#include "engine/Gantrix.h"
#include "kit/graphics/IGraphics.h"

namespace {

// The read-out's digits, from the left edge of the knob: the knob's width plus these.
constexpr int kHundredsOffset = 11;
constexpr int kTensOffset = 21;
constexpr int kUnitsOffset = 31;
constexpr int kDigitsTop = 13;
constexpr int kDigitsBottom = 27; // rows 0..13 of a digit frame hold the whole digit

} // namespace

IMVTempoControl::IMVTempoControl(Gantrix* plug, IGraphics* graphics, int x, int y, int paramIdx,
                                 const IBitmap& bitmap)
  : IMVKnobMultiControlText(plug, x, y, paramIdx, bitmap, true)
{
  mDigitsBitmap = graphics->LoadIBitmap(kBitmapDigits, "resources/img/digits.png", IMVDigitsControl::kDigitFrames,
                                        false);
  // The drawing area takes the read-out; the mouse area stays the knob and its text band.
  mRECT.R += kReadoutWidth;
  const int left = mRECT.L + bitmap.W;
  mHundredsRect = IRECT(left + kHundredsOffset, mRECT.T + kDigitsTop, mRECT.R, mRECT.T + kDigitsBottom);
  mTensRect = IRECT(left + kTensOffset, mRECT.T + kDigitsTop, mRECT.R, mRECT.T + kDigitsBottom);
  mUnitsRect = IRECT(left + kUnitsOffset, mRECT.T + kDigitsTop, mRECT.R, mRECT.T + kDigitsBottom);
  UpdateReadout();
}

int IMVTempoControl::ReadoutForTempo(double tempo)
{
  // Halves round away from zero; also catches a tempo that is not a number.
  if (!(tempo >= 0.0 && tempo < kMaxReadout + 0.5))
    return kDashes;
  return static_cast<int>(std::lround(tempo));
}

void IMVTempoControl::UpdateReadout()
{
  double tempo = 0.0;
  {
    WDL_MutexLock lock(mPlugin->GetMutex());
    tempo = mPlugin->GetTempo();
  }
  const int readout = ReadoutForTempo(tempo);
  if (readout == mReadout)
    return;
  mReadout = readout;
  SetDirty(false);
}

void IMVTempoControl::SetDirty(bool pushParamToPlug)
{
  IMVKnobMultiControlText::SetDirty(pushParamToPlug);
  // A value the user gave has reached the clock now.
  if (pushParamToPlug)
    UpdateReadout();
}

bool IMVTempoControl::Draw(IGraphics* graphics)
{
  graphics->FillIRect(COLOR_TRANSPARENT, mRECT);
  DrawKnob(graphics);
  const int t = mReadout;
  const bool dashes = t == kDashes;
  graphics->DrawBitmap(mDigitsBitmap, mHundredsRect,
                       dashes ? IMVDigitsControl::kDashFrame : IMVDigitsControl::DigitFrame(t / 100));
  graphics->DrawBitmap(mDigitsBitmap, mTensRect,
                       dashes ? IMVDigitsControl::kDashFrame : IMVDigitsControl::DigitFrame(t / 10 % 10));
  graphics->DrawBitmap(mDigitsBitmap, mUnitsRect,
                       dashes ? IMVDigitsControl::kDashFrame : IMVDigitsControl::DigitFrame(t % 10));
  return true;
}
