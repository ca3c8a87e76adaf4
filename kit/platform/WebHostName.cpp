#include "WebHostName.h"

#include <algorithm>

std::string HostNameOfUrl(const char* url)
{
  if (!url)
    return std::string();
  std::string host(url);
  if (const size_t scheme = host.find("://"); scheme != std::string::npos)
    host.erase(0, scheme + 3);
  host.erase(std::min(host.find_first_of("/?#"), host.size()));
  if (const size_t user = host.rfind('@'); user != std::string::npos)
    host.erase(0, user + 1);
  // A port follows the last colon, unless that colon lies inside a bracketed IPv6 address.
  const size_t bracket = host.rfind(']');
  const size_t colon = host.rfind(':');
  if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket))
    host.erase(colon);
  return host;
}
