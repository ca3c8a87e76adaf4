#pragma once
// What the end-to-end tests of the program share: one private X server for the test
// program, a JACK server per test, the program under test in a fresh folder, and waiting
// for conditions (support/WaitUntil.h).

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app_rig/GantrixProcess.h"
#include "app_rig/PrivateServers.h"
#include "kit/platform/Spawn.h"
#include "kit_graphics_x11/XvfbServer.h"
#include "support/TestEnvironment.h"
#include "support/WaitUntil.h"

using namespace std::chrono_literals;

class E2ETest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    if (!FindProgram("Xvfb"))
      return;
    sXvfb = std::make_unique<XvfbServer>();
    if (!sXvfb->Start())
      sXvfb.reset();
  }
  static void TearDownTestSuite() { sXvfb.reset(); }

  void SetUp() override
  {
    if (!sXvfb)
      GTEST_SKIP() << "Xvfb is needed";
  }

  // The program in a fresh folder named after the test.
  std::unique_ptr<GantrixProcess> MakeProgram(const std::string& name)
  {
    return std::make_unique<GantrixProcess>(TestEnvironment::MakeFolder(name), sXvfb->Display());
  }

  static std::string Display() { return sXvfb->Display(); }

  // A JACK server of the running test's own, named after it: ctest runs every test in a
  // process of its own, and the name stays the same from run to run. Null when it does not
  // start.
  static std::unique_ptr<PrivateJackServer> StartJackServerForTest(int period,
                                                                   int rate = PrivateJackServer::kSampleRate)
  {
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    auto server = std::make_unique<PrivateJackServer>();
    const std::string log = TestEnvironment::Root() + "/jackd-" + test + ".log";
    if (!server->Start(PrivateJackServer::StableName(test), period, log, rate))
      return nullptr;
    return server;
  }

  static inline std::unique_ptr<XvfbServer> sXvfb;
};
