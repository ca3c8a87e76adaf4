#pragma once
// The host name of a web address, as a menu item names the site: "https://www.example.com/"
// gives "www.example.com". Scheme, user, port, path, query and fragment are dropped; an
// address without a scheme is read as starting with the host.

#include <string>

std::string HostNameOfUrl(const char* url);
