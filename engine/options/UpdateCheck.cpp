#include "UpdateCheck.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "kit/graphics/IGraphics.h"

namespace {

constexpr const char* kUserAgent = "Gantrix";
constexpr const char* kProductName = "Gantrix";
constexpr const char* kTitle = "Check Online for Update";
constexpr long kOkStatus = 200;
constexpr size_t kMaxVersionDigits = 9;
constexpr const char* kBlanks = " \t\r\n";

// The host (with its port) of an address, for the texts that name the web site.
std::string HostOf(const std::string& url)
{
  size_t start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  const size_t end = url.find_first_of("/?#", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string Trimmed(const std::string& text)
{
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsVersionNumber(const std::string& digits)
{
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

void ShowContactError(IGraphics* graphics, const UpdateCheckSettings& settings)
{
  const std::string text =
    "An error occurred while contacting the web site " + HostOf(settings.mVersionQueryUrl) + ".";
  graphics->ShowMessageBox(text.c_str(), kTitle, IGraphics::kMB_ICONERROR);
}

int Evaluate(IGraphics* graphics, const UpdateCheckSettings& settings, const HttpReply& reply)
{
  const std::string digits = Trimmed(reply.mBody);
  if (reply.mOutcome == HttpReply::kFailed || reply.mStatus != kOkStatus ||
      (reply.mOutcome == HttpReply::kComplete && digits.empty()))
  {
    std::fprintf(stderr, "CheckForUpdate: no answer from %s: %s\n", settings.mVersionQueryUrl.c_str(),
                 NoAnswerReason(reply).c_str());
    ShowContactError(graphics, settings);
    return kUpdateNoAnswer;
  }
  if (reply.mOutcome == HttpReply::kTooLarge || !IsVersionNumber(digits))
  {
    const std::string text = "The call to the web site " + HostOf(settings.mVersionQueryUrl) + " was invalid.";
    graphics->ShowMessageBox(text.c_str(), kTitle, IGraphics::kMB_ICONERROR);
    return kUpdateInvalidAnswer;
  }

  if (std::strtol(digits.c_str(), nullptr, 10) <= kOwnVersionNumber)
  {
    graphics->ShowMessageBox("Your version is up to date.", kTitle, IGraphics::kMB_ICONINFORMATION);
    return kUpdateAnswerUnderstood;
  }

  const std::string title = std::string("New Version of ") + kProductName + " Detected";
  const std::string text = std::string("A new version of ") + kProductName + " is available.\n\n" +
                           "\tYour version: \t" + kOwnVersionText + "\n" + "\tNew version: \t" +
                           VersionText(digits) + "\n\n" + "Do you want to go to " +
                           HostOf(settings.mDownloadPageUrl) + " to get the new version?";
  // Only Yes opens the page, and always the configured one: nothing of the reply is opened.
  if (graphics->ShowMessageBox(text.c_str(), title.c_str(), IGraphics::kMB_YESNO) == IGraphics::kIDYES)
    graphics->OpenURL(settings.mDownloadPageUrl.c_str());
  return kUpdateAnswerUnderstood;
}

} // namespace

int CheckForUpdate(IGraphics* graphics, const UpdateCheckSettings& settings)
{
  try
  {
    return Evaluate(graphics, settings, HttpGet(settings.mVersionQueryUrl, kUserAgent, settings.mLimits));
  }
  catch (const std::exception& error)
  {
    std::fprintf(stderr, "CheckForUpdate: %s\n", error.what());
  }
  catch (...)
  {
    std::fprintf(stderr, "CheckForUpdate: unexpected failure\n");
  }
  ShowContactError(graphics, settings);
  return kUpdateFailed;
}
