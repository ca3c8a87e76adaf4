#pragma once
// The program's main window has a bar of menu commands above the editor, drawn by the kit
// (GUI thread). Nothing outside backends/x11 includes it.

#include <string>
#include <vector>

#include "X11Common.h"
#include "kit/graphics/dialog/IDialog.h"

class X11MenuBar
{
public:
  // In layout units: the bar is drawn at the editor's scale.
  static constexpr int kHeight = 24;

  // Lays the commands out from the left over the bar's width (pixels), at the scale.
  void Layout(int width, const std::vector<IMainWindowOptions::MenuCommand>& commands, int percent);
  // The bar's height in pixels at the scale it was laid out at.
  int PixelHeight() const { return mBuffer.Height(); }
  void Draw(X11Context& ctx, Window window);
  // A press of the first button shows the command under it pressed.
  void Press(int x, int y) { mPressed = ItemAt(x, y); }
  bool Pressed() const { return mPressed >= 0; }
  // The release: the index of the command when it is released over the one pressed, or -1.
  int Release(int x, int y);

private:
  int ItemAt(int x, int y) const;

  FrameBuffer mBuffer;
  int mPercent = 100;
  std::vector<std::string> mTexts;
  std::vector<IRECT> mItems;
  int mPressed = -1;
};
