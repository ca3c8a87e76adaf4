#pragma once
// Opening a web page in the user's browser.

#include <string>

// Starts xdg-open with the address as its one argument (never through a shell) and does
// not wait for it; true when it was started. Any thread.
bool OpenInWebBrowser(const std::string& url);
