#pragma once
// One HTTP GET with hard limits, for short queries such as the update check.
//
// Only http and https addresses are fetched; redirects are not followed; no proxy is used
// (the request goes straight to the host); no signal is raised (safe inside a host). The
// call blocks its thread until the reply is complete, the reply grows past the size limit,
// a time-out passes or the caller's cancel flag is raised (seen within kHttpCancelPollMs).
// Threads: any; it shares nothing with other calls, and the cancel flag may be raised from
// any thread.

#include <atomic>
#include <cstddef>
#include <string>

struct HttpGetLimits
{
  long mConnectTimeoutMs = 5000; // until the connection stands
  long mTotalTimeoutMs = 10000;  // for the whole exchange
  size_t mMaxBodyBytes = 1024;   // a longer body is cut off and reported
};

struct HttpReply
{
  enum EOutcome
  {
    kComplete,  // a whole reply arrived: mStatus and mBody hold it
    kTooLarge,  // the body passed the size limit: mStatus holds the status
    kFailed,    // no reply (no connection, a time-out, an address that is not http/https)
    kCancelled, // the caller's cancel flag ended the request
  };
  EOutcome mOutcome = kFailed;
  long mStatus = 0;  // the HTTP status, 0 when none arrived
  std::string mBody;  // the body of a complete reply
  std::string mError; // why, for kFailed and kTooLarge
};

// How long a raised cancel flag may go unseen.
inline constexpr int kHttpCancelPollMs = 20;

// GET of url with the given User-Agent; cancel, when given, ends the request early.
HttpReply HttpGet(const std::string& url, const char* userAgent, const HttpGetLimits& limits = HttpGetLimits(),
                  const std::atomic<bool>* cancel = nullptr);
