#pragma once
// A form of the test's own: it answers what a plug-in tells its form (IPlugHost) by writing
// each call down, in order, as a short word ("begin 3", "value 3 0.5", "end 3", "program",
// "state", "midi 90 3c 64", "editor 884x670"), and fills a time record it is given.

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "kit/base/IMidiMsg.h"
#include "kit/base/ITimeInfo.h"
#include "kit/graphics/IGraphics.h"
#include "kit/plug/IPlugBase.h"
#include "kit/plug/IPlugHost.h"

class RecordingHost : public IPlugHost
{
public:
  // What a plug-in made for this form is told.
  IPlugInstanceInfo Info(bool hasHostClock = false, bool idleFromAudio = false)
  {
    IPlugInstanceInfo info;
    info.mHost = this;
    info.mHasHostClock = hasHostClock;
    info.mIdleFromAudio = idleFromAudio;
    return info;
  }

  void AttachPlug(IPlugBase* plug) override
  {
    mPlug = plug;
    // The object's lock can be taken from the start.
    WDL_MutexLock lock(plug->GetMutex());
    Note("attach");
  }
  bool SendMidiMsg(const IMidiMsg& msg) override
  {
    char word[32];
    std::snprintf(word, sizeof word, "midi %02x %02x %02x", msg.mStatus, msg.mData1, msg.mData2);
    Note(word);
    return true;
  }
  void BeginInformHostOfParamChange(int paramIdx) override { Note("begin " + std::to_string(paramIdx)); }
  void InformHostOfParamChange(int paramIdx, double value) override
  {
    char word[48];
    std::snprintf(word, sizeof word, "value %d %g", paramIdx, value);
    Note(word);
  }
  void EndInformHostOfParamChange(int paramIdx) override { Note("end " + std::to_string(paramIdx)); }
  void InformHostOfProgramChange() override { Note("program"); }
  void InformHostOfStateChange() override { Note("state"); }
  void GetTime(ITimeInfo* timeInfo) override
  {
    if (mGiveTime)
      *timeInfo = mTime;
  }
  bool HostTimeAvailable() override { return mTimeAvailable; }
  void EditorAttached(IGraphics* graphics) override
  {
    Note("editor " + std::to_string(graphics->Width()) + "x" + std::to_string(graphics->Height()));
  }

  std::vector<std::string> Calls()
  {
    std::lock_guard<std::mutex> lock(mMutex);
    return mCalls;
  }
  void Clear()
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mCalls.clear();
  }
  // How many calls were this word.
  int Count(const std::string& word)
  {
    int count = 0;
    for (const std::string& call : Calls())
      count += call == word;
    return count;
  }

  IPlugBase* mPlug = nullptr;
  ITimeInfo mTime;
  bool mGiveTime = false;
  bool mTimeAvailable = true;

private:
  void Note(const std::string& word)
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mCalls.push_back(word);
  }

  std::mutex mMutex;
  std::vector<std::string> mCalls;
};
