#include "HttpGet.h"

#include <curl/curl.h>
#include <strings.h>

#include <memory>
#include <mutex>

namespace {

constexpr const char* kAllowedProtocols = "http,https";

struct BodySink
{
  std::string* mBody;
  size_t mLimit;
  bool mOverflow = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* user)
{
  auto* sink = static_cast<BodySink*>(user);
  const size_t bytes = size * count;
  if (sink->mBody->size() + bytes > sink->mLimit)
  {
    sink->mOverflow = true;
    return 0; // ends the transfer
  }
  sink->mBody->append(data, bytes);
  return bytes;
}

bool IsWebAddress(const std::string& url)
{
  return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

bool InitCurlOnce()
{
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ready;
}

struct CurlDeleter
{
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

} // namespace

HttpReply HttpGet(const std::string& url, const char* userAgent, const HttpGetLimits& limits)
{
  HttpReply reply;
  if (!IsWebAddress(url))
  {
    reply.mError = "not an http or https address: " + url;
    return reply;
  }
  if (!InitCurlOnce())
  {
    reply.mError = "the HTTP library cannot start";
    return reply;
  }
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl)
  {
    reply.mError = "the HTTP library cannot start";
    return reply;
  }

  char errorText[CURL_ERROR_SIZE] = {};
  BodySink sink{&reply.mBody, limits.mMaxBodyBytes};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, userAgent);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.mConnectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.mTotalTimeoutMs);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(c, CURLOPT_PROXY, ""); // straight to the host, whatever the environment says
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.mMaxBodyBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);

  const CURLcode result = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.mStatus);
  if (result == CURLE_OK)
  {
    reply.mOutcome = HttpReply::kComplete;
    return reply;
  }
  if (sink.mOverflow || result == CURLE_FILESIZE_EXCEEDED)
  {
    reply.mOutcome = HttpReply::kTooLarge;
    reply.mBody.clear();
    reply.mError = "the reply is longer than " + std::to_string(limits.mMaxBodyBytes) + " bytes";
    return reply;
  }
  reply.mOutcome = HttpReply::kFailed;
  reply.mBody.clear();
  reply.mError = errorText[0] ? errorText : curl_easy_strerror(result);
  return reply;
}
