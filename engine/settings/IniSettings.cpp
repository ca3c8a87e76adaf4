// The plug-in's settings in the ini file: startup bank, program-files folder, the two
// global MIDI switches, the MIDI-learn assignments and the editor's size.
//
// Threads: the constructing thread and the editor's menu thread. Only the learn map is
// read by the audio thread; it is replaced under the plug-in lock.

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Synth.h"
#include "engine/settings/IniKeys.h"
#include "kit/base/NumberText.h"
#include "kit/graphics/EditorScale.h"
#include "kit/graphics/IGraphics.h"
#include "kit/platform/IniFile.h"

using namespace IniKeys;

namespace {

constexpr const char* kReadErrorText = "Uhoh, something is wrong with reading the INI file!";
constexpr const char* kWriteErrorText = "Uhoh, something is wrong with writing the INI file!";
constexpr const char* kErrorTitle = "Problem with INI File";
constexpr unsigned kIniReadProblem = 1u << 0;
constexpr unsigned kIniWriteProblem = 1u << 1;

std::string ControllerKey(int controller)
{
  return kControllerKeyPrefix + std::to_string(controller);
}

bool EqualsTrue(const std::string& text)
{
  if (text.size() != 4)
    return false;
  for (size_t i = 0; i < 4; ++i)
    if ((text[i] | 0x20) != kTrue[i])
      return false;
  return true;
}

// "true" in any case of letters is on, other text off; an empty value changes nothing.
void ReadSwitch(const IniDocument& document, const char* key, std::atomic<bool>* value)
{
  const std::string text = document.Get(kMidiGlobalSection, key, value->load() ? kTrue : kFalse);
  if (!text.empty())
    value->store(EqualsTrue(text));
}

// A decimal integer (blanks and a sign allowed before it, reading stops at the first other
// character); a 0 that the text does not spell with a leading digit 0 means no target.
int32_t ParseLearnTarget(const std::string& text)
{
  const int value = NumberText::ParseInt(text.c_str());
  return value == 0 && text.front() != '0' ? -1 : value;
}

} // namespace

void Synth::ReportIniError(bool writing)
{
  std::fprintf(stderr, "%s: %s\n", kErrorTitle, writing ? kWriteErrorText : kReadErrorText);
  mIniProblems.fetch_or(writing ? kIniWriteProblem : kIniReadProblem, std::memory_order_acq_rel);
  mEditorGraphics->WakeUp();
}

OptionStep Synth::TakeSettingsProblem()
{
  for (const unsigned problem : {kIniReadProblem, kIniWriteProblem})
    if (mIniProblems.fetch_and(~problem, std::memory_order_acq_rel) & problem)
      return OptionStep::Message(problem == kIniWriteProblem ? kWriteErrorText : kReadErrorText, kErrorTitle);
  return {};
}

int Synth::ReadIniFile()
{
  IniDocument document;
  std::string error;
  const IniReadResult read = ReadIniDocument(mIniPath.Get(), &document, &error);
  try
  {
    if (read == IniReadResult::kFailed)
      throw std::runtime_error("cannot read " + std::string(mIniPath.Get()) + ": " + error);

    mStartupBankPath.Set("");
    std::string value = document.Get(kStartupBankSection, kStartupBankFile, "");
    if (!value.empty())
      mStartupBankPath.Set(value.c_str());
    value = document.Get(kGlobalSection, kProgramFilesPath, "");
    if (!value.empty())
      mProgramFilesPath.Set(value.c_str());
    ReadSwitch(document, kMidiThru, &mMidiThru);
    ReadSwitch(document, kIgnoreProgramChange, &mIgnoreProgramChange);
    // A size the editor cannot take is Auto here; the file keeps what it says.
    value = document.Get(kEditorSection, kEditorSize, "");
    bool understood = true;
    const int editorSize = EditorScale::ParseChoice(value, &understood);
    if (!understood && !value.empty())
      std::fprintf(stderr, "Synth::ReadIniFile: the editor size \"%s\" is none of Auto, 100 ... 300; Auto it is\n",
                   value.c_str());
    mEditorGraphics->SetUserScale(editorSize);

    int32_t learnMap[kNumControllers];
    {
      WDL_MutexLock lock(GetMutex());
      std::copy(std::begin(mLearnMap), std::end(mLearnMap), learnMap);
    }
    for (int controller = 0; controller < kNumControllers; ++controller)
    {
      value = document.Get(kMidiControlSection, ControllerKey(controller), kNoLearnTarget);
      if (!value.empty())
        learnMap[controller] = ParseLearnTarget(value);
    }
    WDL_MutexLock lock(GetMutex());
    std::copy(std::begin(learnMap), std::end(learnMap), mLearnMap);
  }
  catch (const std::exception& failure)
  {
    std::fprintf(stderr, "Synth::ReadIniFile: %s\n", failure.what());
    ReportIniError(false);
  }
  catch (...)
  {
    ReportIniError(false);
  }
  return read == IniReadResult::kMissing ? kIniFileMissing : 0;
}

void Synth::WriteIniFile(int which)
{
  const bool all = which < 0;
  int32_t learnMap[kNumControllers];
  {
    WDL_MutexLock lock(GetMutex());
    std::copy(std::begin(mLearnMap), std::end(mLearnMap), learnMap);
  }

  // What can be stored is written even when one value cannot (a path with a line break).
  bool stored = true;
  std::string error;
  const bool written = UpdateIniFile(
    mIniPath.Get(),
    [&](IniDocument& document) {
      // Every write also rewrites the startup bank entry from memory.
      stored = document.ReplaceSection(kStartupBankSection, {{kStartupBankFile, mStartupBankPath.Get()}}) && stored;
      if (all || which == kWriteMidiThru)
        stored = document.Set(kMidiGlobalSection, kMidiThru, mMidiThru ? kTrue : kFalse) && stored;
      if (all || which == kWriteIgnoreProgramChange)
        stored = document.Set(kMidiGlobalSection, kIgnoreProgramChange, mIgnoreProgramChange ? kTrue : kFalse) && stored;
      if (all)
      {
        // Every assignment, bank selection (negative targets) included, so that it reads back.
        IniEntries entries;
        for (int controller = 0; controller < kNumControllers; ++controller)
          if (learnMap[controller] != -1)
            entries.emplace_back(ControllerKey(controller), std::to_string(learnMap[controller]));
        stored = document.ReplaceSection(kMidiControlSection, entries) && stored;
      }
      return true;
    },
    &error);
  if (!written || !stored)
  {
    std::fprintf(stderr, "Synth::WriteIniFile: %s\n", written ? "a path cannot be stored in the ini file" : error.c_str());
    ReportIniError(true);
  }
}

void Synth::WriteStartupBank()
{
  std::string error;
  if (!UpdateIniFile(
        mIniPath.Get(),
        [&](IniDocument& document) {
          return document.ReplaceSection(kStartupBankSection, {{kStartupBankFile, mStartupBankPath.Get()}});
        },
        &error))
  {
    std::fprintf(stderr, "Synth::WriteStartupBank: %s\n", error.c_str());
    ReportIniError(true);
  }
}

int Synth::SetStartupBank(const char* path)
{
  mStartupBankPath.Set(path);
  WriteStartupBank();
  return 0;
}

void Synth::UnselectStartupBank()
{
  mStartupBankPath.Set("");
  std::string error;
  if (!UpdateIniFile(
        mIniPath.Get(), [&](IniDocument& document) { return document.ReplaceSection(kStartupBankSection, {}); },
        &error))
  {
    std::fprintf(stderr, "Synth::UnselectStartupBank: %s\n", error.c_str());
    ReportIniError(true);
  }
}

void Synth::SetProgramFilesPath(const char* folder)
{
  if (folder)
    mProgramFilesPath.Set(folder);
  std::string error;
  if (!UpdateIniFile(
        mIniPath.Get(),
        [&](IniDocument& document) { return document.Set(kGlobalSection, kProgramFilesPath, mProgramFilesPath.Get()); },
        &error))
  {
    std::fprintf(stderr, "Synth::SetProgramFilesPath: %s\n", error.c_str());
    ReportIniError(true);
  }
}

void Synth::SetEditorSize(int percent)
{
  mEditorGraphics->SetUserScale(percent);
  std::string error;
  if (!UpdateIniFile(
        mIniPath.Get(),
        [&](IniDocument& document) {
          return document.Set(kEditorSection, kEditorSize, EditorScale::FormatChoice(mEditorGraphics->UserScale()));
        },
        &error))
  {
    std::fprintf(stderr, "Synth::SetEditorSize: %s\n", error.c_str());
    ReportIniError(true);
  }
}

int Synth::GetEditorSize() const
{
  return mEditorGraphics->UserScale();
}

void Synth::SetMidiThru(bool on)
{
  mMidiThru = on;
  WriteIniFile(kWriteMidiThru);
}

void Synth::SetIgnoreProgramChange(bool on)
{
  mIgnoreProgramChange = on;
  WriteIniFile(kWriteIgnoreProgramChange);
}
