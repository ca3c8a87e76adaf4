/*
 * Performs one bounded HTTP GET through libcurl, which is loaded at run time. Curl() opens the
 * library once and caches the function table, including a failed load, for the life of the
 * process. HttpGet checks the address, sets the limits and a body sink on an easy handle, and
 * PerformUnlessCancelled drives that handle through a temporary multi handle so the cancel flag is
 * checked between steps. The outcome is then chosen from the multi result, the sink's overflow
 * flag and the curl code.
 */
#include "HttpGet.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <strings.h>

#include <memory>

namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr const char* kCurlLibrary = "libcurl.so.4";

// libcurl is opened by the first request, not with the program or the plug-in library: it
// brings two dozen libraries with it, and a host that only scans the plug-in would load
// them all for nothing.
struct CurlLibrary
{
  CURL* (*mEasyInit)() = nullptr;
  CURLcode (*mEasySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*mEasyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*mEasyCleanup)(CURL*) = nullptr;
  const char* (*mEasyStrerror)(CURLcode) = nullptr;
  // The multi interface runs a request in steps, so that a cancel is seen between them.
  CURLM* (*mMultiInit)() = nullptr;
  CURLMcode (*mMultiAddHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*mMultiRemoveHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*mMultiPerform)(CURLM*, int*) = nullptr;
  CURLMcode (*mMultiPoll)(CURLM*, struct curl_waitfd*, unsigned int, int, int*) = nullptr;
  CURLMsg* (*mMultiInfoRead)(CURLM*, int*) = nullptr;
  CURLMcode (*mMultiCleanup)(CURLM*) = nullptr;
  bool mReady = false;
  std::string mError; // why it is not ready
};

// Looks up name and stores it cast to the pointer type; false when the symbol is absent, which
// makes OpenCurl give up.
template <class Function>
bool Find(void* library, const char* name, Function* function)
{
  *function = reinterpret_cast<Function>(dlsym(library, name));
  return *function != nullptr;
}

CurlLibrary OpenCurl()
{
  CurlLibrary curl;
  // Kept open for the life of the process, as a linked library would be.
  void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
  CURLcode (*globalInit)(long) = nullptr;
  // Any missing symbol leaves mReady false, so HttpGet reports mError instead of calling through
  // this table.
  if (!library || !Find(library, "curl_global_init", &globalInit) ||
      !Find(library, "curl_easy_init", &curl.mEasyInit) || !Find(library, "curl_easy_setopt", &curl.mEasySetopt) ||
      !Find(library, "curl_easy_getinfo", &curl.mEasyGetinfo) ||
      !Find(library, "curl_easy_cleanup", &curl.mEasyCleanup) ||
      !Find(library, "curl_easy_strerror", &curl.mEasyStrerror) || !Find(library, "curl_multi_init", &curl.mMultiInit) ||
      !Find(library, "curl_multi_add_handle", &curl.mMultiAddHandle) ||
      !Find(library, "curl_multi_remove_handle", &curl.mMultiRemoveHandle) ||
      !Find(library, "curl_multi_perform", &curl.mMultiPerform) ||
      !Find(library, "curl_multi_poll", &curl.mMultiPoll) ||
      !Find(library, "curl_multi_info_read", &curl.mMultiInfoRead) ||
      !Find(library, "curl_multi_cleanup", &curl.mMultiCleanup))
  {
    // dlerror describes the failed dlopen or dlsym; the library name is used when it returns null.
    const char* error = dlerror();
    curl.mError = std::string("the HTTP library cannot be loaded: ") + (error ? error : kCurlLibrary);
    return curl;
  }
  curl.mReady = globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!curl.mReady)
    curl.mError = "the HTTP library cannot start";
  return curl;
}

// Opened once, by whichever thread asks first.
const CurlLibrary& Curl()
{
  // A function-local static is initialised once even under concurrent first calls, and a failed
  // load is kept: later requests report the same error without retrying.
  static const CurlLibrary curl = OpenCurl();
  return curl;
}

struct BodySink
{
  std::string* mBody;
  size_t mLimit;
  bool mOverflow = false;
};

// Write callback; size * count bytes arrive per call. With the default limit of 1024, a body
// holding 1000 bytes that receives 100 more would reach 1100, so mOverflow is set, and returning a
// count other than bytes makes libcurl abort the transfer with a write error.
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

struct CurlDeleter
{
  void operator()(CURL* handle) const { Curl().mEasyCleanup(handle); }
};

// The request in steps of at most kHttpCancelPollMs: its result, or nothing when cancel
// was raised first (or the multi interface failed: *failed says so).
bool PerformUnlessCancelled(CURL* curl, const std::atomic<bool>* cancel, CURLcode* result, bool* failed)
{
  const CurlLibrary& lib = Curl();
  CURLM* multi = lib.mMultiInit();
  *failed = !multi || lib.mMultiAddHandle(multi, curl) != CURLM_OK;
  bool done = false;
  // The cancel flag is read before each step, so a flag raised during the poll is seen at most
  // kHttpCancelPollMs later, plus the time of one perform call.
  while (!*failed && !done && !(cancel && cancel->load(std::memory_order_acquire)))
  {
    int running = 0;
    if (lib.mMultiPerform(multi, &running) != CURLM_OK)
    {
      *failed = true;
      break;
    }
    int queued = 0;
    // Drains every queued message; only the completion of this handle ends the loop and carries
    // its result.
    while (CURLMsg* message = lib.mMultiInfoRead(multi, &queued))
    {
      if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
      {
        *result = message->data.result;
        done = true;
      }
    }
    // Waits for socket activity or the step time, watching no extra descriptors.
    if (!done && lib.mMultiPoll(multi, nullptr, 0, kHttpCancelPollMs, nullptr) != CURLM_OK)
      *failed = true;
  }
  if (multi)
  {
    // The easy handle leaves the multi handle before the multi handle is freed; HttpGet's
    // unique_ptr frees the easy handle afterwards.
    lib.mMultiRemoveHandle(multi, curl);
    lib.mMultiCleanup(multi);
  }
  return done;
}

} // namespace

HttpReply HttpGet(const std::string& url, const char* userAgent, const HttpGetLimits& limits,
                  const std::atomic<bool>* cancel)
{
  HttpReply reply;
  // Refused before Curl() is called, so a bad address never opens the library.
  if (!IsWebAddress(url))
  {
    reply.mError = "not an http or https address: " + url;
    return reply;
  }
  const CurlLibrary& lib = Curl();
  if (!lib.mReady)
  {
    reply.mError = lib.mError;
    return reply;
  }
  std::unique_ptr<CURL, CurlDeleter> curl(lib.mEasyInit());
  if (!curl)
  {
    reply.mError = "the HTTP library cannot start";
    return reply;
  }

  // libcurl writes its detailed message here on failure; it is preferred over the generic text of
  // curl_easy_strerror.
  char errorText[CURL_ERROR_SIZE] = {};
  BodySink sink{&reply.mBody, limits.mMaxBodyBytes};
  CURL* c = curl.get();
  lib.mEasySetopt(c, CURLOPT_ERRORBUFFER, errorText);
  lib.mEasySetopt(c, CURLOPT_URL, url.c_str());
  lib.mEasySetopt(c, CURLOPT_HTTPGET, 1L);
  lib.mEasySetopt(c, CURLOPT_USERAGENT, userAgent);
  lib.mEasySetopt(c, CURLOPT_NOSIGNAL, 1L);
  lib.mEasySetopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.mConnectTimeoutMs);
  lib.mEasySetopt(c, CURLOPT_TIMEOUT_MS, limits.mTotalTimeoutMs);
  lib.mEasySetopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  lib.mEasySetopt(c, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  lib.mEasySetopt(c, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  lib.mEasySetopt(c, CURLOPT_PROXY, ""); // straight to the host, whatever the environment says
  // Lets libcurl refuse a reply whose announced length is already over the limit; AppendBody
  // catches bodies of unknown length.
  lib.mEasySetopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.mMaxBodyBytes));
  lib.mEasySetopt(c, CURLOPT_WRITEFUNCTION, AppendBody);
  lib.mEasySetopt(c, CURLOPT_WRITEDATA, &sink);

  CURLcode result = CURLE_OK;
  bool failed = false;
  if (!PerformUnlessCancelled(c, cancel, &result, &failed))
  {
    // Both paths drop any partial body, so the caller never gets half a reply.
    reply.mOutcome = failed ? HttpReply::kFailed : HttpReply::kCancelled;
    reply.mBody.clear();
    reply.mError = failed ? "the HTTP library cannot run the request" : "cancelled";
    return reply;
  }
  // Read for every finished transfer, so kTooLarge and kFailed still carry any status that
  // arrived.
  lib.mEasyGetinfo(c, CURLINFO_RESPONSE_CODE, &reply.mStatus);
  if (result == CURLE_OK)
  {
    reply.mOutcome = HttpReply::kComplete;
    return reply;
  }
  // The overflow flag separates a write abort caused by the limit from other errors;
  // CURLE_FILESIZE_EXCEEDED covers the announced-length check.
  if (sink.mOverflow || result == CURLE_FILESIZE_EXCEEDED)
  {
    reply.mOutcome = HttpReply::kTooLarge;
    reply.mBody.clear();
    reply.mError = "the reply is longer than " + std::to_string(limits.mMaxBodyBytes) + " bytes";
    return reply;
  }
  reply.mOutcome = HttpReply::kFailed;
  reply.mBody.clear();
  reply.mError = errorText[0] ? errorText : lib.mEasyStrerror(result);
  return reply;
}
