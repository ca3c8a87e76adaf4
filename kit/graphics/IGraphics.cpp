#include "IGraphics.h"

#include <cstdio>

IGraphics::IGraphics(IPlugBase* plug, int width, int height, int fps)
  : mPlug(plug), mWidth(width), mHeight(height), mFPS(fps > 0 ? fps : kDefaultFPS)
{
}

IGraphics::~IGraphics() = default;

void IGraphics::PluginPath(WDL_String* path) const
{
  GetModuleFolder(mModule, path);
}

void IGraphics::SetParameterFromPlug(int /*paramIdx*/, double /*value*/, bool /*normalized*/)
{
}

void IGraphics::PrepDraw()
{
}

int IGraphics::ShowMessageBox(const char* text, const char* title, int type)
{
  std::fprintf(stderr, "%s: %s\n", title ? title : "", text ? text : "");
  return (type & kMB_YESNO) == kMB_YESNO ? kIDNO : kIDCANCEL;
}
