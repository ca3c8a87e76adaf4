#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/PlugFixture.h"

// Each named program of the factory bank, started as a user would, sends notes.
TEST(FactoryBank, EveryNamedProgramPlaysNotes)
{
  PlugPtr plug = MakeTestPlug();
  MidiRecorder recorder;
  plug->SetMidiOutputListener(&recorder);
  plug->SetSampleRate(44100.0);
  plug->SetBlockSize(512);
  plug->ResetUnderLock();

  std::vector<double> left(512), right(512);
  double* outputs[] = {left.data(), right.data()};
  std::set<std::vector<int>> noteSequences;
  for (int program = 0; program < 28; ++program)
  {
    plug->ChangeProgram(program);
    plug->OnActivate(true);
    recorder.mMessages.clear();
    plug->Start();
    for (int block = 0; block < 44100 * 8 / 512; ++block)
      plug->LockMutexAndProcessDoubleReplacing(nullptr, outputs, 512);
    plug->Stop();

    std::vector<int> notes;
    for (const IMidiMsg& msg : recorder.mMessages)
      if (msg.StatusMsg() == IMidiMsg::kNoteOn && msg.Velocity() > 0)
        notes.push_back(msg.NoteNumber());
    EXPECT_GE(notes.size(), 4u) << plug->GetPresetName(program);
    noteSequences.insert(notes);
  }
  // No two programs play the same notes in the same order.
  EXPECT_EQ(noteSequences.size(), 28u);
}
