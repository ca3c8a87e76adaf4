#pragma once
// A scenario on a JACK server, run again when it failed in a run during which the server
// reported an xrun. A cycle that a loaded machine missed loses the MIDI sent in it and spoils
// a buffer of what was recorded: that says nothing of the program, while every check of the
// scenario needs each cycle to arrive. A failure in a run without xruns, or in the last run,
// is reported as it stands; so a fault of the program still fails every time.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "app_rig/JackTestClient.h"

// scenario(client) makes the run's JACK client in client and plays the scenario with gtest's
// checks; it is called up to attempts times.
template <typename Scenario>
void RunAgainAfterXruns(int attempts, Scenario scenario)
{
  for (int attempt = 1; attempt <= attempts; ++attempt)
  {
    testing::TestPartResultArray results;
    std::unique_ptr<JackTestClient> client;
    {
      testing::ScopedFakeTestPartResultReporter intercept(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      scenario(client);
    }
    bool failed = false;
    for (int i = 0; i < results.size(); ++i)
      failed = failed || results.GetTestPartResult(i).failed();
    const long xruns = client ? client->Xruns() : 0;
    if (failed && xruns > 0 && attempt < attempts)
    {
      std::cerr << "run " << attempt << " failed while the server reported " << xruns << " xruns; once more\n";
      continue;
    }
    for (int i = 0; i < results.size(); ++i)
    {
      const testing::TestPartResult& result = results.GetTestPartResult(i);
      if (result.failed())
        ADD_FAILURE_AT(result.file_name() ? result.file_name() : "?", result.line_number())
          << result.message() << (xruns > 0 ? "\n(the server reported xruns in this run)" : "");
      else if (result.skipped())
        GTEST_SKIP() << result.message();
    }
    return;
  }
}
