#pragma once
// The base of every editor control: an area, an optional bound parameter (index 0 or
// more; a negative index binds none), a value 0..1, a blend, and the flags the graphics
// object reads when it draws and dispatches the mouse.
//
// Threads: every operation runs on the GUI thread of the graphics object that owns the
// control. Other threads never touch a control: they go through
// IGraphics::SetParameterFromPlug or the plug-in's GUI tick (IPlugBase::OnGUITick).

#include "kit/graphics/IGraphicsStructs.h"

class IGraphics;
class IParam;
class IPlugBase;

class IControl
{
public:
  static constexpr int kDefaultTextEntryLength = 7;

  IControl(IPlugBase* plug, const IRECT& rect, int paramIdx = -1,
           IChannelBlend blend = IChannelBlend(IChannelBlend::kBlendNone));
  virtual ~IControl() = default;
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  // ---- Mouse and keys (GUI thread). Coordinates are window pixels. ----
  // Default: with the right button and the prompt enabled, asks for the parameter's value.
  virtual void OnMouseDown(int x, int y, const IMouseMod& mod);
  virtual void OnMouseUp(int /*x*/, int /*y*/, const IMouseMod& /*mod*/) {}
  // dX, dY: the move since the last drag event (or the press).
  virtual void OnMouseDrag(int /*x*/, int /*y*/, int /*dX*/, int /*dY*/, const IMouseMod& /*mod*/) {}
  // Default: restores the default value (when there is one) and pushes it.
  virtual void OnMouseDblClick(int x, int y, const IMouseMod& mod);
  // d: whole wheel notches, positive away from the user.
  virtual void OnMouseWheel(int /*x*/, int /*y*/, const IMouseMod& /*mod*/, int /*d*/) {}
  // The button pressed on this control was released over another place: the control
  // gets no OnMouseUp and may undo its pressed look here.
  virtual void OnMouseReleasedElsewhere(const IMouseMod& /*mod*/) {}
  virtual bool IsHit(int x, int y) const { return mTargetRECT.Contains(x, y); }

  // ---- Drawing (GUI thread). True when everything drew. ----
  virtual bool Draw(IGraphics* graphics) = 0;

  // ---- Values (GUI thread). ----
  // From the plug-in: the first call also makes the value the default when there is none;
  // a change marks the control for drawing, nothing goes back to the plug-in.
  virtual void SetValueFromPlug(double value);
  // From the user: a different value is stored, marked and pushed to the plug-in.
  virtual void SetValueFromUserInput(double value);
  // Clamps the value to 0..1 and marks the control; with push and a bound parameter the
  // value goes to IPlugBase::SetParameterFromGUI.
  virtual void SetDirty(bool pushParamToPlug = true);
  virtual void SetClean() { mDirty = false; }
  virtual bool IsDirty() const { return mDirty; }
  // Marks the control for drawing.
  virtual void Redraw() { mDirty = true; }
  // Hides or shows the control and marks it, changed or not.
  virtual void Hide(bool hide);
  // Greyed out: drawn at weight 0.25 and passed over by the mouse.
  virtual void GrayOut(bool gray);
  // The text the user confirmed in a text entry opened for this control.
  virtual void TextFromTextEntry(const char* text);

  // Asks for the bound parameter's value: a menu of its display texts, else a text entry.
  void PromptUserInput();

  double GetValue() const { return mValue; }
  int GetParamIdx() const { return mParamIdx; }
  // The bound parameter (null when none).
  IParam* GetParam() const;
  const IRECT& GetRECT() const { return mRECT; }
  const IRECT& GetTargetRECT() const { return mTargetRECT; }
  void SetTargetArea(const IRECT& rect) { mTargetRECT = rect; }
  bool IsHidden() const { return mHide; }
  bool IsGrayed() const { return mGrayed; }
  double GetDefaultValue() const { return mDefaultValue; }
  bool GetDblAsSingleClick() const { return mDblAsSingleClick; }
  int GetTextEntryLength() const { return mTextEntryLength; }
  const IText& GetText() const { return mText; }
  void SetTooltip(const char* tooltip) { mTooltip = tooltip; }
  const char* GetTooltip() const { return mTooltip; }

  IPlugBase* GetPlug() const { return mPlug; }
  // The graphics object the control is attached to (null before).
  IGraphics* GetGUI() const { return mGraphics; }

protected:
  IPlugBase* mPlug;
  IRECT mRECT;
  IRECT mTargetRECT;
  int mParamIdx;
  IChannelBlend mBlend;
  IText mText;
  double mValue = 0.0;
  double mDefaultValue = -1.0;
  int mTextEntryLength = kDefaultTextEntryLength;
  bool mDirty = true;
  bool mHide = false;
  bool mGrayed = false;
  bool mDisablePrompt = true;
  bool mDblAsSingleClick = false;
  const char* mTooltip = nullptr;

private:
  friend class IGraphics;
  IGraphics* mGraphics = nullptr;
  float mBlendWeightBeforeGray = 1.0f;
  // The area the last Draw covered (kept by the graphics object for partial redraws).
  IRECT mDrawnBounds;
};
