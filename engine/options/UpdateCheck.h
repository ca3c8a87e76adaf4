#pragma once
// "Check Online for Update": asks the maker's web site which version is current, tells the
// user, and offers the download page when a newer version exists.
//
// Threads: the editor's thread, which it blocks for at most the total time-out. It holds
// no lock and touches no plug-in state, so audio and MIDI run on meanwhile.

#include <string>

#include "engine/ProductVersion.h"
#include "engine/options/WebAddresses.h"
#include "kit/platform/HttpGet.h"

class IGraphics;

// Where the check asks and what it offers; by default the build's addresses and limits.
struct UpdateCheckSettings
{
  std::string mVersionQueryUrl = kUpdateCheckUrl;
  std::string mDownloadPageUrl = kDownloadPageUrl;
  HttpGetLimits mLimits;
};

// Results of CheckForUpdate; every outcome has been shown to the user already.
enum EUpdateCheckResult
{
  kUpdateAnswerUnderstood = 0, // up to date, or a newer version was offered
  kUpdateNoAnswer = -1,        // no reply, an HTTP status other than 200, or an empty body
  kUpdateFailed = -2,          // an error while the exchange or the evaluation ran
  kUpdateInvalidAnswer = -3,   // the body is not 1 to 9 decimal digits (a page, text, too long)
};

// Own version, as shown and as the server's answer is compared: major digit, minor digit,
// then the patch number (1.2.0 is 1200, 1.2.10 is 1210).
inline constexpr const char* kOwnVersionText = kProductVersionText;
inline constexpr long kOwnVersionNumber =
  kProductVersionMajor * 1000 + kProductVersionMinor * 100 + kProductVersionPatch;

int CheckForUpdate(IGraphics* graphics, const UpdateCheckSettings& settings = UpdateCheckSettings());
