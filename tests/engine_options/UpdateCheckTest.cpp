// The update check against the test's own HTTP server on 127.0.0.1: what every answer a
// server can give makes the engine tell the user, the download page through a stand-in
// browser launcher, a server that never answers while the audio thread plays on, and the
// check as the option menu runs it: on a worker of its own, its answer shown by the
// editor's GUI loop, one check at a time, given up when the editor closes.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "OptionsFixture.h"
#include "engine/options/UpdateCheck.h"
#include "support/TestHttpServer.h"
#include "support/WaitUntil.h"

namespace {

constexpr const char* kVersionPath = "/zozev/version/?file=gantrix";
constexpr const char* kDownloadPage = "https://downloads.test/gantrix?from=1&x=$(id)";
constexpr const char* kTitle = "Check Online for Update";
constexpr const char* kContactError = "An error occurred while contacting the web site 127.0.0.1.";
constexpr const char* kInvalidCall = "The call to the web site 127.0.0.1 was invalid.";
// A time-out beyond every wait of a test: only the server's answer ends the exchange.
constexpr long kBeyondTheTestsWaitsMs = 2 * std::chrono::milliseconds(kHungTestLimit).count();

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

  // The editor's GUI loop, turn by turn, until a message box shows (true) or the limit.
  bool LoopUntilABoxShows()
  {
    IGraphics* graphics = mPlug->GetGUI();
    const size_t before = mHeadless->mMessageBoxes.size();
    return WaitUntil([&] {
      graphics->Tick();
      mPlug->OnGUIIdle();
      return mHeadless->mMessageBoxes.size() > before;
    });
  }
};

bool StartsWith(const std::string& text, const std::string& start)
{
  return text.compare(0, start.size(), start) == 0;
}

TEST_F(UpdateCheckTest, EveryAnswerGivesOneMessage)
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
    const UpdateCheckOutcome outcome = RunUpdateCheck(SettingsFor(server));
    EXPECT_EQ(outcome.mResult, c.mResult);

    const OptionStep& show = outcome.mShow;
    switch (c.mBox)
    {
      case kUpToDate:
        EXPECT_EQ(show.mKind, OptionStep::kMessage);
        EXPECT_EQ(show.mTitle, kTitle);
        EXPECT_EQ(show.mText, "Your version is up to date.");
        EXPECT_EQ(show.mIcon, OptionStep::kInformationIcon);
        break;
      case kNewVersion:
        EXPECT_EQ(show.mKind, OptionStep::kQuestion);
        EXPECT_EQ(show.mTitle, "New Version of Gantrix Detected");
        EXPECT_EQ(show.mText, std::string("A new version of Gantrix is available.\n\n"
                                          "\tYour version: \t1.2.0\n\tNew version: \t") +
                                c.mNewVersion + "\n\nDo you want to go to downloads.test to get the new version?");
        EXPECT_EQ(show.mUrl, kDownloadPage);
        break;
      case kInvalid:
        EXPECT_EQ(show.mKind, OptionStep::kMessage);
        EXPECT_EQ(show.mTitle, kTitle);
        EXPECT_EQ(show.mText, kInvalidCall);
        EXPECT_EQ(show.mIcon, OptionStep::kErrorIcon);
        break;
      case kContact:
        EXPECT_EQ(show.mKind, OptionStep::kMessage);
        EXPECT_EQ(show.mTitle, kTitle);
        EXPECT_EQ(show.mText, kContactError);
        EXPECT_EQ(show.mIcon, OptionStep::kErrorIcon);
        break;
    }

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
  UpdateCheckOutcome outcome = RunUpdateCheck(SettingsFor(redirecting));
  EXPECT_EQ(outcome.mResult, kUpdateNoAnswer);
  EXPECT_TRUE(elsewhere.Requests().empty());
  EXPECT_EQ(outcome.mShow.mText, kContactError);

  // A port where nobody listens any more.
  UpdateCheckSettings refused;
  {
    TestHttpServer gone(TestHttpServer::Reply(200, "1201"));
    refused = SettingsFor(gone);
  }
  outcome = RunUpdateCheck(refused);
  EXPECT_EQ(outcome.mResult, kUpdateNoAnswer);
  EXPECT_EQ(outcome.mShow.mText, kContactError);

  // Only http and https are asked.
  refused.mVersionQueryUrl = "file:///etc/hostname";
  EXPECT_EQ(RunUpdateCheck(refused).mResult, kUpdateNoAnswer);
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
    WaitUntil([this] { return std::filesystem::exists(mRecord); });
    return ReadFileText(mRecord);
  }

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
  const UpdateCheckOutcome outcome = RunUpdateCheck(SettingsFor(server));
  ASSERT_EQ(outcome.mShow.mKind, OptionStep::kQuestion);

  for (const int answer : {IGraphics::kIDNO, IGraphics::kIDCANCEL})
  {
    mHeadless->QueueMessageBoxAnswer(answer);
    ShowOptionSteps(mPlug.get(), mPlug->GetGUI(), outcome.mShow);
  }
  EXPECT_TRUE(mHeadless->mOpenedURLs.empty());
  ASSERT_EQ(mHeadless->mMessageBoxes.size(), 2u);
  EXPECT_EQ(LastBox().mType, IGraphics::kMB_YESNO);

  mHeadless->QueueMessageBoxAnswer(IGraphics::kIDYES);
  ShowOptionSteps(mPlug.get(), mPlug->GetGUI(), outcome.mShow);
  EXPECT_EQ(mHeadless->mOpenedURLs, (std::vector<std::string>{kDownloadPage}));
  EXPECT_EQ(browser.WaitForRecord(), std::string("1\n") + kDownloadPage + "\n");
}

TEST_F(UpdateCheckTest, TheAudioThreadPlaysOnWhileTheCheckWaitsAndASilentServerIsGivenUpAtTheTimeOut)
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

  // While the check waits for its answer the audio thread goes on: the server answers only
  // once it has seen three more blocks, so a check that held the audio thread up would never
  // be answered (the time-out here is far beyond that wait).
  std::atomic<bool> audioRanDuringExchange{false};
  TestHttpServer watching([&](TestHttpServer::Connection& connection) {
    const long seen = blocks.load();
    audioRanDuringExchange = WaitUntil([&] { return blocks.load() >= seen + 3; });
    TestHttpServer::Reply(200, "1200")(connection);
  });
  UpdateCheckSettings settings = SettingsFor(watching);
  settings.mLimits.mTotalTimeoutMs = kBeyondTheTestsWaitsMs;
  EXPECT_EQ(RunUpdateCheck(settings).mResult, kUpdateAnswerUnderstood);
  EXPECT_TRUE(audioRanDuringExchange);

  // The time-out given ends the wait (the shipped one is 10 s): the check gave up on a
  // server that never answered, and said so.
  TestHttpServer silent(TestHttpServer::Silence());
  settings = SettingsFor(silent);
  settings.mLimits.mConnectTimeoutMs = 1000;
  settings.mLimits.mTotalTimeoutMs = 1500;
  const UpdateCheckOutcome outcome = RunUpdateCheck(settings);
  stop = true;
  audio.join();
  EXPECT_EQ(outcome.mResult, kUpdateNoAnswer);
  EXPECT_EQ(outcome.mShow.mText, kContactError);
  EXPECT_TRUE(WaitUntil([&] { return silent.HangUps() == 1; }));
}

TEST_F(UpdateCheckTest, TheMenuCommandRunsOnAWorkerAndItsAnswerShowsInTheEditorsLoop)
{
  ASSERT_NE(mPlug->GetGUI()->OpenWindow(nullptr), nullptr);
  // The server answers only once the test lets it: until then the command has long
  // returned and the editor's loop turns without a box.
  std::atomic<bool> answer{false};
  TestHttpServer server([&](TestHttpServer::Connection& connection) {
    WaitUntil([&] { return answer.load(); });
    connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\n1200");
  });
  UpdateCheckSettings settings = SettingsFor(server);
  settings.mLimits.mTotalTimeoutMs = kBeyondTheTestsWaitsMs;
  mPlug->SetUpdateCheckSettings(settings);

  Run(kCmdCheckForUpdate);
  ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() == 1; }));
  EXPECT_TRUE(mPlug->UpdateCheckRunning());
  // A second check while one runs starts nothing.
  Run(kCmdCheckForUpdate);
  mPlug->GetGUI()->Tick();
  mPlug->OnGUIIdle();
  EXPECT_TRUE(mHeadless->mMessageBoxes.empty());

  answer = true;
  ASSERT_TRUE(LoopUntilABoxShows());
  EXPECT_EQ(mHeadless->mMessageBoxes.size(), 1u);
  EXPECT_EQ(LastBox().mText, "Your version is up to date.");
  EXPECT_EQ(LastBox().mType, IGraphics::kMB_ICONINFORMATION);
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_FALSE(mPlug->UpdateCheckRunning());

  // The next check asks again.
  Run(kCmdCheckForUpdate);
  EXPECT_TRUE(LoopUntilABoxShows());
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(UpdateCheckTest, ClosingTheEditorGivesUpTheRequestBeforeTheAnswerCame)
{
  ASSERT_NE(mPlug->GetGUI()->OpenWindow(nullptr), nullptr);
  TestHttpServer server(TestHttpServer::Silence());
  UpdateCheckSettings settings = SettingsFor(server);
  settings.mLimits.mTotalTimeoutMs = 600000; // only the close can end it
  mPlug->SetUpdateCheckSettings(settings);

  Run(kCmdCheckForUpdate);
  ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() == 1; }));
  mPlug->OnGUIClose();
  // The client hung up on a server that never answered, and nothing is left to show.
  EXPECT_FALSE(mPlug->UpdateCheckRunning());
  EXPECT_TRUE(WaitUntil([&] { return server.HangUps() == 1; }));
  mPlug->GetGUI()->Tick();
  mPlug->OnGUIIdle();
  EXPECT_TRUE(mHeadless->mMessageBoxes.empty());

  // A plug-in deleted during a check gives it up the same way.
  Run(kCmdCheckForUpdate);
  ASSERT_TRUE(WaitUntil([&] { return server.Requests().size() == 2; }));
  mPlug.reset();
  EXPECT_TRUE(WaitUntil([&] { return server.HangUps() == 2; }));
}

} // namespace
