/*
 * Makes each plug-in object under one process-wide lock, then runs the finishing step; a throw
 * from either is logged and yields null.
 */
#include "PlugFactory.h"

#include <cstdio>
#include <exception>

#include "kit/base/WDL_Mutex.h"

Gantrix* CreatePlug(const IPlugInstanceInfo& info, const char* caller, FinishPlug finish)
{
  static WDL_Mutex constructionMutex;
  WDL_MutexLock lock(&constructionMutex);

  Gantrix* plug = nullptr;
  try
  {
    plug = new Gantrix(info);
    if (finish)
      finish(*plug);
    return plug;
  }
  catch (const std::exception& error)
  {
    std::fprintf(stderr, "%s: the plug-in could not be created: %s\n", caller, error.what());
  }
  catch (...)
  {
    std::fprintf(stderr, "%s: the plug-in could not be created\n", caller);
  }
  // Non-null only when finish threw.
  delete plug;
  return nullptr;
}
