#pragma once
// "Check Online for Update": asks the maker's web site which version is current and
// decides what the user is told; when a newer version exists it asks whether to open the
// download page.
//
// Threads: RunUpdateCheck blocks its thread for at most the total time-out, and less when
// cancelled; it holds no lock and touches no plug-in state, so it runs on a worker of its
// own (UpdateCheckWorker) while the editor, the audio and MIDI run on.

#include <atomic>
#include <string>

#include "engine/ProductVersion.h"
#include "engine/options/OptionStep.h"
#include "engine/options/WebAddresses.h"
#include "kit/platform/HttpGet.h"

// Where the check asks and what it offers; by default the build's addresses and limits.
struct UpdateCheckSettings
{
  std::string mVersionQueryUrl = kUpdateCheckUrl;
  std::string mDownloadPageUrl = kDownloadPageUrl;
  HttpGetLimits mLimits;
};

// Results of an update check; every outcome but kUpdateAbandoned has a message to show.
enum EUpdateCheckResult
{
  kUpdateAnswerUnderstood = 0, // up to date, or a newer version was offered
  kUpdateNoAnswer = -1,        // no reply, an HTTP status other than 200, or an empty body
  kUpdateFailed = -2,          // an error while the exchange or the evaluation ran
  kUpdateInvalidAnswer = -3,   // the body is not 1 to 9 decimal digits (a page, text, too long)
  kUpdateAbandoned = -4,       // cancelled before the answer came: nothing to show
};

// Own version, as shown and as the server's answer is compared: major digit, minor digit,
// then the patch number (1.2.0 is 1200, 1.2.10 is 1210).
inline constexpr const char* kOwnVersionText = kProductVersionText;
inline constexpr long kOwnVersionNumber =
  kProductVersionMajor * 1000 + kProductVersionMinor * 100 + kProductVersionPatch;

struct UpdateCheckOutcome
{
  EUpdateCheckResult mResult = kUpdateAbandoned;
  // The message, or for a newer version the question whose Yes opens the download page.
  OptionStep mShow;
};

// Asks the server and decides what to show. Any thread; cancel, when raised, abandons the
// request within kHttpCancelPollMs.
UpdateCheckOutcome RunUpdateCheck(const UpdateCheckSettings& settings, const std::atomic<bool>* cancel = nullptr);

// The step after the new-version question: Yes opens the download page it names.
OptionStep AnswerNewVersionQuestion(const OptionStep& shown, const OptionAnswer& answer);
