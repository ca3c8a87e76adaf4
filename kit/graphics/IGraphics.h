#pragma once
// The editor's graphics object: owns the controls of one plug-in editor and, once a window
// is opened, draws them. It is made and attached inside the plug-in's constructor and must
// construct, attach and be destroyed without any display (hosts scan plug-ins headless).

#include "kit/base/WDL_String.h"
#include "kit/platform/Module.h"

class IPlugBase;

class IGraphics
{
public:
  static constexpr int kDefaultFPS = 25;

  // A frame rate of 0 or less means kDefaultFPS.
  IGraphics(IPlugBase* plug, int width, int height, int fps);
  virtual ~IGraphics();
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FPS() const { return mFPS; }
  IPlugBase* GetPlug() const { return mPlug; }

  // The module whose resources and folder the editor uses.
  void SetModuleHandle(ModuleHandle module) { mModule = module; }
  // The module's folder with a trailing '/'.
  void PluginPath(WDL_String* path) const;

  // Every control bound to paramIdx takes the value. Any thread.
  void SetParameterFromPlug(int paramIdx, double value, bool normalized);
  // Prepares drawing once the plug-in keeps the object.
  void PrepDraw();
  bool WindowIsOpen() const { return false; }

  // Message box types and answers.
  enum { kMB_OK = 0, kMB_YESNO = 4, kMB_ICONERROR = 16, kMB_ICONINFORMATION = 64 };
  enum { kIDOK = 1, kIDCANCEL = 2, kIDYES = 6, kIDNO = 7 };
  // Without a window the text goes to standard error and the answer is Cancel or No.
  int ShowMessageBox(const char* text, const char* title, int type);

private:
  IPlugBase* mPlug;
  int mWidth;
  int mHeight;
  int mFPS;
  ModuleHandle mModule = nullptr;
};
