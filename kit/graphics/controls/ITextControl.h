#pragma once
// A line of text in a rectangle. GUI thread.

#include <string>

#include "IControl.h"

class ITextControl : public IControl
{
public:
  ITextControl(IPlugBase* plug, const IRECT& rect, const IText& text, const char* str = "");

  bool Draw(IGraphics* graphics) override;
  // A different text is stored and drawn.
  void SetTextFromPlug(const char* str);
  const char* GetTextString() const { return mStr.c_str(); }

protected:
  std::string mStr;
};
