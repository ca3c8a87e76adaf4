// The update check against the test's own HTTP server on 127.0.0.1: every answer a server
// can give, the download page through a stand-in browser launcher, and a server that never
// answers while the audio thread plays on.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "OptionsFixture.h"
#include "engine/options/UpdateCheck.h"
#include "support/TestHttpServer.h"

namespace {

constexpr const char* kVersionPath = "/zozev/version/?file=gantrix";
constexpr const char* kDownloadPage = "https://downloads.test/gantrix?from=1&x=$(id)";
constexpr const char* kTitle = "Check Online for Update";
constexpr const char* kContactError = "An error occurred while contacting the web site 127.0.0.1:";
constexpr const char* kInvalidCall = "The call to the web site 127.0.0.1:";

class UpdateCheckTest : public OptionsTest
{
protected:
  UpdateCheckSettings SettingsFor(const TestHttpServer& server)
  {
    UpdateCheckSettings settings;
    settings.mVersionQueryUrl = server.Url(kVersionPath);
    settings.mDownloadPageUrl = kDownloadPage;
    return settings;
  }
};

bool StartsWith(const std::string& text, const std::string& start)
{
  return text.compare(0, start.size(), start) == 0;
}

TEST_F(UpdateCheckTest, EveryAnswerGivesOneBox)
{
  enum EBox { kUpToDate, kNewVersion, kInvalid, kContact };
  struct Case
  {
    const char* mName;
    TestHttpServer::Handler mHandler;
    EBox mBox;
    int mResult;
    const char* mNewVersion = "";
  };
  const Case cases[] = {
    {"same version", TestHttpServer::Reply(200, "1200"), kUpToDate, kUpdateAnswerUnderstood},
    {"older version", TestHttpServer::Reply(200, "1102\n"), kUpToDate, kUpdateAnswerUnderstood},
    {"newer", TestHttpServer::Reply(200, "1201"), kNewVersion, kUpdateAnswerUnderstood, "1.2.1"},
    {"newer with a line break", TestHttpServer::Reply(200, " 1310\r\n"), kNewVersion, kUpdateAnswerUnderstood,
     "1.3.10"},
    {"newer major", TestHttpServer::Reply(200, "1300"), kNewVersion, kUpdateAnswerUnderstood, "1.3.0"},
    {"HTML", TestHttpServer::Reply(200, "<html><body>1300</body></html>"), kInvalid, kUpdateInvalidAnswer},
    {"text", TestHttpServer::Reply(200, "abc"), kInvalid, kUpdateInvalidAnswer},
    {"digits then text", TestHttpServer::Reply(200, "1300abc"), kInvalid, kUpdateInvalidAnswer},
    {"a sign", TestHttpServer::Reply(200, "+1300"), kInvalid, kUpdateInvalidAnswer},
    {"ten digits", TestHttpServer::Reply(200, "1234567890"), kInvalid, kUpdateInvalidAnswer},
    {"endless body", TestHttpServer::EndlessBody(), kInvalid, kUpdateInvalidAnswer},
    {"too long", TestHttpServer::Reply(200, std::string(1025, '1')), kInvalid, kUpdateInvalidAnswer},
    {"empty", TestHttpServer::Reply(200, ""), kContact, kUpdateNoAnswer},
    {"blanks only", TestHttpServer::Reply(200, " \r\n"), kContact, kUpdateNoAnswer},
    {"not found", TestHttpServer::Reply(404, "1300"), kContact, kUpdateNoAnswer},
  };

  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mName);
    TestHttpServer server(c.mHandler);
    mHeadless->mMessageBoxes.clear();
    mHeadless->QueueMessageBoxAnswer(IGraphics::kIDNO);
    EXPECT_EQ(CheckForUpdate(mPlug->GetGUI(), SettingsFor(server)), c.mResult);

    ASSERT_EQ(mHeadless->mMessageBoxes.size(), 1u);
    const IGraphicsHeadless::MessageBoxRecord box = LastBox();
    switch (c.mBox)
    {
      case kUpToDate:
        EXPECT_EQ(box.mTitle, kTitle);
        EXPECT_EQ(box.mText, "Your version is up to date.");
        EXPECT_EQ(box.mType, IGraphics::kMB_ICONINFORMATION);
        break;
      case kNewVersion:
        EXPECT_EQ(box.mTitle, "New Version of Gantrix Detected");
        EXPECT_TRUE(StartsWith(box.mText, std::string("A new version of Gantrix is available.\n\n"
                                                      "\tYour version: \t1.2.0\n\tNew version: \t") +
                                            c.mNewVersion + "\n\n"))
          << box.mText;
        EXPECT_NE(box.mText.find("downloads.test"), std::string::npos) << "the question names the site";
        EXPECT_EQ(box.mType, IGraphics::kMB_YESNO);
        break;
      case kInvalid:
        EXPECT_EQ(box.mTitle, kTitle);
        EXPECT_TRUE(StartsWith(box.mText, kInvalidCall)) << box.mText;
        EXPECT_EQ(box.mType, IGraphics::kMB_ICONERROR);
        break;
      case kContact:
        EXPECT_EQ(box.mTitle, kTitle);
        EXPECT_TRUE(StartsWith(box.mText, kContactError)) << box.mText;
        EXPECT_EQ(box.mType, IGraphics::kMB_ICONERROR);
        break;
    }
    EXPECT_TRUE(mHeadless->mOpenedURLs.empty()) << "nothing opens without a Yes";

    // One plain GET of the version query.
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(StartsWith(requests[0], std::string("GET ") + kVersionPath + " HTTP/1.1\r\n")) << requests[0];
    EXPECT_NE(requests[0].find("\r\nUser-Agent: Gantrix\r\n"), std::string::npos) << requests[0];
  }
}

TEST_F(UpdateCheckTest, RedirectsAreNotFollowedAndRefusedConnectionsAreReported)
{
  TestHttpServer elsewhere(TestHttpServer::Reply(200, "9999"));
  TestHttpServer redirecting(TestHttpServer::Reply(302, "", "Location: " + elsewhere.Url(kVersionPath) + "\r\n"));
  EXPECT_EQ(CheckForUpdate(mPlug->GetGUI(), SettingsFor(redirecting)), kUpdateNoAnswer);
  EXPECT_TRUE(elsewhere.Requests().empty());
  EXPECT_TRUE(StartsWith(LastBox().mText, kContactError));

  // A port where nobody listens any more.
  UpdateCheckSettings refused;
  {
    TestHttpServer gone(TestHttpServer::Reply(200, "1201"));
    refused = SettingsFor(gone);
  }
  mHeadless->mMessageBoxes.clear();
  EXPECT_EQ(CheckForUpdate(mPlug->GetGUI(), refused), kUpdateNoAnswer);
  ASSERT_EQ(mHeadless->mMessageBoxes.size(), 1u);
  EXPECT_TRUE(StartsWith(LastBox().mText, kContactError));

  // Only http and https are asked.
  refused.mVersionQueryUrl = "file:///etc/hostname";
  EXPECT_EQ(CheckForUpdate(mPlug->GetGUI(), refused), kUpdateNoAnswer);
}

// Puts a stand-in xdg-open first on PATH that writes its arguments, one per line, to a file.
class StandInBrowser
{
public:
  StandInBrowser()
  {
    const std::string folder = TestFolder("browser");
    mRecord = folder + "/opened";
    const std::string script = folder + "/xdg-open";
    WriteFileText(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + mRecord + ".part'\nmv '" + mRecord +
                            ".part' '" + mRecord + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    mOldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder + ":" + mOldPath).c_str(), 1);
  }
  ~StandInBrowser() { setenv("PATH", mOldPath.c_str(), 1); }

  // What the launcher received (its argument count, then each argument), once it ran.
  std::string WaitForRecord() const
  {
    for (int i = 0; i < 1000 && !std::filesystem::exists(mRecord); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadFileText(mRecord);
  }
  bool Ran() const { return std::filesystem::exists(mRecord); }

private:
  std::string mRecord;
  std::string mOldPath;
};

TEST_F(UpdateCheckTest, OnlyYesOpensTheConfiguredDownloadPage)
{
  StandInBrowser browser;
  mHeadless->SetUseWebBrowser(true);
  // The reply carries an address of its own: it is never what opens.
  TestHttpServer server(TestHttpServer::Reply(200, "1201", "Location: https://elsewhere.test/\r\n"));

  for (const int answer : {IGraphics::kIDNO, IGraphics::kIDCANCEL})
  {
    mHeadless->QueueMessageBoxAnswer(answer);
    CheckForUpdate(mPlug->GetGUI(), SettingsFor(server));
  }
  EXPECT_TRUE(mHeadless->mOpenedURLs.empty());

  mHeadless->QueueMessageBoxAnswer(IGraphics::kIDYES);
  EXPECT_EQ(CheckForUpdate(mPlug->GetGUI(), SettingsFor(server)), kUpdateAnswerUnderstood);
  EXPECT_EQ(mHeadless->mOpenedURLs, (std::vector<std::string>{kDownloadPage}));
  EXPECT_EQ(browser.WaitForRecord(), std::string("1\n") + kDownloadPage + "\n");
}

TEST_F(UpdateCheckTest, ASilentServerTimesOutWhileTheAudioThreadPlaysOn)
{
  mPlug->ResetUnderLock();
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0};
  std::thread audio([&] {
    std::vector<double> left(512), right(512);
    double* outputs[2] = {left.data(), right.data()};
    while (!stop.load())
    {
      mPlug->LockMutexAndProcessDoubleReplacing(nullptr, outputs, 512);
      blocks.fetch_add(1);
    }
  });

  // While the check waits for its answer, the server watches the audio thread go on.
  std::atomic<bool> audioRanDuringExchange{false};
  TestHttpServer server([&](TestHttpServer::Connection& connection) {
    const long seen = blocks.load();
    for (int i = 0; i < 500 && blocks.load() < seen + 3; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    audioRanDuringExchange = blocks.load() >= seen + 3;
    connection.WaitForStop();
  });
  UpdateCheckSettings settings = SettingsFor(server);
  settings.mLimits.mConnectTimeoutMs = 1000;
  settings.mLimits.mTotalTimeoutMs = 1500;

  const auto start = std::chrono::steady_clock::now();
  const int result = CheckForUpdate(mPlug->GetGUI(), settings);
  const auto waited = std::chrono::steady_clock::now() - start;
  stop = true;
  audio.join();

  EXPECT_EQ(result, kUpdateNoAnswer);
  EXPECT_TRUE(StartsWith(LastBox().mText, kContactError));
  EXPECT_TRUE(audioRanDuringExchange);
  // The time-out given ends the wait (the shipped one is 10 s).
  EXPECT_LT(waited, std::chrono::seconds(6));
}

} // namespace
