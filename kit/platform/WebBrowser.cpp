/*
 * Opens an address by handing it to xdg-open.
 */
#include "WebBrowser.h"

#include "Spawn.h"

bool OpenInWebBrowser(const std::string& url)
{
  return StartProgram({"xdg-open", url});
}
