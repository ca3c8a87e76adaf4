#pragma once
// The host name of a web address, as the editor's texts name a web site ("Visit
// www.example.com", "the web site www.example.com"): "https://www.example.com/" gives
// "www.example.com". Scheme, user, port, path, query and fragment are dropped, so a
// text never shows a user name or a port; an address without a scheme is read as starting
// with the host. Any thread.

#include <string>

std::string HostNameOfUrl(const char* url);
