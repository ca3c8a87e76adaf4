/*
 * Fetches the version number over HTTP, classifies the reply and builds the step to show: an error
 * message, an up-to-date note, or a Yes/No question carrying the download page's URL.
 * RunUpdateCheck wraps the request and Evaluate in one try block, so any exception becomes a
 * kUpdateFailed contact error, while a cancelled request yields the default outcome with nothing
 * to show. AnswerNewVersionQuestion later turns a Yes to that question into a kOpenPage step.
 */
#include "UpdateCheck.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/options/OptionMenuCommands.h"
#include "kit/platform/WebHostName.h"

namespace {

constexpr const char* kUserAgent = "Gantrix";
constexpr const char* kProductName = "Gantrix";
constexpr const char* kTitle = "Check Online for Update";
constexpr long kOkStatus = 200;
constexpr size_t kMaxVersionDigits = 9;
constexpr const char* kBlanks = " \t\r\n";

std::string Trimmed(const std::string& text)
{
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos)
    return {};
  // The length runs from the first to the last non-blank: a space, 1310 and a newline give first
  // 1, last 4, length 4, hence "1310".
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsVersionNumber(const std::string& digits)
{
  // Nine digits at most keep the value below 10^9, inside a 32-bit long, so the later strtol
  // cannot overflow.
  if (digits.empty() || digits.size() > kMaxVersionDigits)
    return false;
  for (const char c : digits)
    if (c < '0' || c > '9')
      return false;
  return true;
}

// Major digit, minor digit, then the patch number without a leading 0: "1310" gives
// "1.3.10", "1201" gives "1.2.1", "1300" gives "1.3.0".
std::string VersionText(const std::string& digits)
{
  // Fewer than four digits are shown as they come, with no dots.
  if (digits.size() < 4)
    return digits;
  return digits.substr(0, 1) + "." + digits.substr(1, 1) + "." + digits.substr(digits[2] == '0' ? 3 : 2);
}

std::string NoAnswerReason(const HttpReply& reply)
{
  if (reply.mOutcome == HttpReply::kFailed)
    return reply.mError;
  if (reply.mStatus != kOkStatus)
    return "HTTP status " + std::to_string(reply.mStatus);
  return "empty reply";
}

UpdateCheckOutcome Outcome(EUpdateCheckResult result, OptionStep show)
{
  return {result, std::move(show)};
}

UpdateCheckOutcome ContactError(EUpdateCheckResult result, const UpdateCheckSettings& settings)
{
  return Outcome(result, OptionStep::Message("An error occurred while contacting the web site " +
                                               HostNameOfUrl(settings.mVersionQueryUrl.c_str()) + ".",
                                             kTitle, OptionStep::kErrorIcon));
}

UpdateCheckOutcome Evaluate(const UpdateCheckSettings& settings, const HttpReply& reply)
{
  const std::string digits = Trimmed(reply.mBody);
  // The no-answer cases come before the validity test: a blank complete body counts as no answer,
  // while an oversized body, even a blank one, falls to the invalid-answer message.
  if (reply.mOutcome == HttpReply::kFailed || reply.mStatus != kOkStatus ||
      (reply.mOutcome == HttpReply::kComplete && digits.empty()))
  {
    std::fprintf(stderr, "CheckForUpdate: no answer from %s: %s\n", settings.mVersionQueryUrl.c_str(),
                 NoAnswerReason(reply).c_str());
    return ContactError(kUpdateNoAnswer, settings);
  }
  if (reply.mOutcome == HttpReply::kTooLarge || !IsVersionNumber(digits))
    return Outcome(kUpdateInvalidAnswer,
                   OptionStep::Message("The call to the web site " + HostNameOfUrl(settings.mVersionQueryUrl.c_str()) +
                                         " was invalid.",
                                       kTitle, OptionStep::kErrorIcon));

  // An equal number also counts as up to date; only a strictly greater one offers the download,
  // e.g. 1310 against an own 1300.
  if (std::strtol(digits.c_str(), nullptr, 10) <= kOwnVersionNumber)
    return Outcome(kUpdateAnswerUnderstood,
                   OptionStep::Message("Your version is up to date.", kTitle, OptionStep::kInformationIcon));

  const std::string title = std::string("New Version of ") + kProductName + " Detected";
  const std::string text = std::string("A new version of ") + kProductName + " is available.\n\n" +
                           "\tYour version: \t" + kOwnVersionText + "\n" + "\tNew version: \t" +
                           VersionText(digits) + "\n\n" + "Do you want to go to " +
                           HostNameOfUrl(settings.mDownloadPageUrl.c_str()) + " to get the new version?";
  // The page Yes opens is always the configured one: nothing of the reply is opened.
  OptionStep question = OptionStep::Question(kCmdCheckForUpdate, text, title);
  question.mUrl = settings.mDownloadPageUrl;
  return Outcome(kUpdateAnswerUnderstood, std::move(question));
}

} // namespace

UpdateCheckOutcome RunUpdateCheck(const UpdateCheckSettings& settings, const std::atomic<bool>* cancel)
{
  try
  {
    const HttpReply reply = HttpGet(settings.mVersionQueryUrl, kUserAgent, settings.mLimits, cancel);
    // A cancelled request returns the default outcome: kUpdateAbandoned with a kDone step.
    if (reply.mOutcome == HttpReply::kCancelled)
      return {};
    return Evaluate(settings, reply);
  }
  catch (const std::exception& error)
  {
    std::fprintf(stderr, "CheckForUpdate: %s\n", error.what());
  }
  catch (...)
  {
    std::fprintf(stderr, "CheckForUpdate: unexpected failure\n");
  }
  // Reached only after an exception, thrown by the request or by Evaluate.
  return ContactError(kUpdateFailed, settings);
}

OptionStep AnswerNewVersionQuestion(const OptionStep& shown, const OptionAnswer& answer)
{
  // Only Yes opens the page: a closed box or Escape is no consent.
  if (!answer.mYes || shown.mUrl.empty())
    return {};
  OptionStep open = OptionStep::OfKind(OptionStep::kOpenPage);
  open.mUrl = shown.mUrl;
  return open;
}
