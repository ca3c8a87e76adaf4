// The host name that the editor's texts give for a web address: one rule for the option
// menu's home-page item and the update check's messages.

#include <gtest/gtest.h>

#include "kit/platform/WebHostName.h"

namespace {

TEST(WebHostNameTest, OnlyTheHostIsLeft)
{
  const std::pair<const char*, const char*> cases[] = {
    {"https://www.example.com/", "www.example.com"},
    {"http://127.0.0.1:8080/zozev/version/?file=gantrix", "127.0.0.1"},
    {"https://user@host.example.org:443/a?b#c", "host.example.org"},
    {"http://user:secret@example.net:81", "example.net"},
    {"HTTP://Example.COM?x=1", "Example.COM"},
    {"http://example.net#top", "example.net"},
    {"www.example.com/path", "www.example.com"},
    {"http://example.net", "example.net"},
    {"http://[::1]:8000/", "[::1]"},
    {"http://[::1]/", "[::1]"},
    {"", ""},
  };
  for (const auto& [url, host] : cases)
    EXPECT_EQ(HostNameOfUrl(url), host) << url;
  EXPECT_EQ(HostNameOfUrl(nullptr), "");
}

} // namespace
