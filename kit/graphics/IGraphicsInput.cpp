// The graphics object's input: mouse presses, moves, releases and wheel turns go to the
// control under the pointer (or the one holding the mouse), keys and typed text to the
// text entry (GUI thread).

#include "IGraphics.h"

#include <cstdlib>

#include "EditorScale.h"
#include "MonotonicClock.h"
#include "controls/IControl.h"
#include "kit/plug/IPlugBase.h"

// ---- Mouse and keys ----

int IGraphics::GetMouseControlIdx(int x, int y) const
{
  for (int i = NControls() - 1; i >= 0; --i)
  {
    const IControl* control = mControls[static_cast<size_t>(i)];
    if (!control->IsHidden() && !control->IsGrayed() && control->IsHit(x, y))
      return i;
  }
  return -1;
}

void IGraphics::ReleaseMouseCapture()
{
  mMouseCapture = -1;
  // The clicks a modal menu or dialog took lie between: the next press is no double-click.
  mLastDownControl = -1;
}

void IGraphics::OnMouseDown(int x, int y, const IMouseMod& mod, long timeMs)
{
  x = EditorScale::ToLayout(x, ScalePercent());
  y = EditorScale::ToLayout(y, ScalePercent());
  if (timeMs < 0)
    timeMs = NowMs();
  mMouseX = x;
  mMouseY = y;
  if (mTextEntryControl)
  {
    if (mTextEntryRect.Contains(x, y))
      return;
    // A click elsewhere takes the focus away from the entry, which confirms it.
    EndTextEntry(true);
  }

  const int index = GetMouseControlIdx(x, y);
  if (index < 0)
  {
    mMouseCapture = -1;
    mLastDownControl = -1;
    EndGesture();
    return;
  }
  const bool isDouble = index == mLastDownControl && !mLastDownWasDouble && timeMs - mLastDownMs <= kDoubleClickMs &&
                        std::abs(x - mLastDownX) <= kDoubleClickDistance &&
                        std::abs(y - mLastDownY) <= kDoubleClickDistance;
  mLastDownControl = index;
  mLastDownMs = timeMs;
  mLastDownX = x;
  mLastDownY = y;
  mLastDownWasDouble = isDouble;
  mMouseCapture = index;

  IControl* control = mControls[static_cast<size_t>(index)];
  BeginGesture(control);
  if (isDouble && !control->GetDblAsSingleClick())
    control->OnMouseDblClick(x, y, mod);
  else
    control->OnMouseDown(x, y, mod);
  // A menu or dialog took the mouse and has closed: so has the gesture.
  if (mMouseCapture != index)
    EndGesture();
}

void IGraphics::OnMouseMove(int x, int y, const IMouseMod& mod)
{
  // In layout units, so that a drag covers the same range for the same distance at every
  // scale (the moves between units add up as the units pass).
  x = EditorScale::ToLayout(x, ScalePercent());
  y = EditorScale::ToLayout(y, ScalePercent());
  const int dX = x - mMouseX;
  const int dY = y - mMouseY;
  mMouseX = x;
  mMouseY = y;
  if (IControl* control = GetControl(mMouseCapture); control && (dX != 0 || dY != 0))
    control->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseUp(int x, int y, const IMouseMod& mod)
{
  x = EditorScale::ToLayout(x, ScalePercent());
  y = EditorScale::ToLayout(y, ScalePercent());
  const int captured = mMouseCapture;
  mMouseCapture = -1;
  mMouseX = x;
  mMouseY = y;
  const int index = GetMouseControlIdx(x, y);
  if (IControl* control = GetControl(index))
    control->OnMouseUp(x, y, mod);
  if (captured != index)
    if (IControl* control = GetControl(captured))
      control->OnMouseReleasedElsewhere(mod);
  EndGesture();
}

void IGraphics::OnMouseWheel(int x, int y, const IMouseMod& mod, int notches)
{
  x = EditorScale::ToLayout(x, ScalePercent());
  y = EditorScale::ToLayout(y, ScalePercent());
  if (IControl* control = GetControl(GetMouseControlIdx(x, y)))
  {
    BeginGesture(control);
    control->OnMouseWheel(x, y, mod, notches);
    EndGesture();
  }
}

void IGraphics::BeginGesture(const IControl* control)
{
  // A press whose release never came (the window system lost it) ends here at the latest.
  EndGesture();
  if (!mPlug || control->GetParamIdx() < 0)
    return;
  mGestureParam = control->GetParamIdx();
  mPlug->BeginInformHostOfParamChange(mGestureParam);
}

void IGraphics::EndGesture()
{
  if (mGestureParam < 0)
    return;
  const int paramIdx = mGestureParam;
  mGestureParam = -1;
  mPlug->EndInformHostOfParamChange(paramIdx);
}

bool IGraphics::OnKeyDown(EKey key)
{
  if (!mTextEntryControl)
    return false;
  AddDirty(mTextEntryRect);
  switch (mTextEntry.Key(key))
  {
    case ITextEdit::kCommit: EndTextEntry(true); break;
    case ITextEdit::kCancel: EndTextEntry(false); break;
    case ITextEdit::kContinue: break;
  }
  return true;
}

bool IGraphics::OnTextInput(const char* utf8)
{
  if (!mTextEntryControl || !utf8)
    return false;
  mTextEntry.Insert(utf8);
  AddDirty(mTextEntryRect);
  return true;
}
