#pragma once
// A real plug-in object from the factory with its graphics object on the headless window
// system: the option menu's commands run as the menu runs them, message boxes and file
// prompts answer from the test's script. Every test starts without an ini file.

#include <gtest/gtest.h>

#include <string>

#include "editor/OptionDialogs.h"
#include "engine/options/OptionMenuCommands.h"
#include "engine_state/StateTestSupport.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/backends/headless/IGraphicsHeadless.h"

class OptionsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    mIniPath = FreshConfigFolder() + "/gantrix.ini";
    mPlug = MakeTestPlug();
    ASSERT_TRUE(mPlug);
    mHeadless = IGraphicsHeadless::Install(mPlug->GetGUI());
  }

  void Run(int command) { RunOptionCommand(mPlug.get(), mPlug->GetGUI(), nullptr, command); }

  // Runs the command with one scripted message-box answer.
  void RunAnswering(int command, int answer)
  {
    mHeadless->QueueMessageBoxAnswer(answer);
    Run(command);
  }

  // Runs the command with a scripted file-prompt answer ("" cancels).
  void RunChoosing(int command, const std::string& path)
  {
    mHeadless->QueueFilePrompt(path);
    Run(command);
  }

  std::string IniText() const { return ReadFileText(mIniPath); }

  // The last message box, or an empty record when none was shown.
  IGraphicsHeadless::MessageBoxRecord LastBox() const
  {
    return mHeadless->mMessageBoxes.empty() ? IGraphicsHeadless::MessageBoxRecord() : mHeadless->mMessageBoxes.back();
  }

  PlugPtr mPlug;
  IGraphicsHeadless* mHeadless = nullptr;
  std::string mIniPath;
};
