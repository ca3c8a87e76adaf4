// Host requests through the dispatcher and the parameter functions: strings within their
// sizes, values clamped, out-of-range indices and unusual call orders harmless.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "VstTestSupport.h"

namespace {

constexpr char kCanary = '\x7f';

// Writes through a request into a buffer of size bytes followed by a canary region, and
// checks that the text ends inside limit bytes and nothing past it was touched.
void ExpectTextWithin(VstHostEffect& effect, VstInt32 opcode, VstInt32 index, int limit)
{
  const int size = limit + 64;
  std::vector<char> buffer = effect.GetStringRaw(opcode, index, size, kCanary);
  const auto terminator = std::find(buffer.begin(), buffer.begin() + limit, '\0');
  EXPECT_NE(terminator, buffer.begin() + limit) << "opcode " << opcode << " index " << index << ": no terminator";
  for (int i = limit; i < size; ++i)
    ASSERT_EQ(buffer[static_cast<size_t>(i)], kCanary) << "opcode " << opcode << " wrote at byte " << i;
}

} // namespace

TEST(VstHostCalls, StringsStayWithinTheirSizes)
{
  auto effect = OpenGantrix();
  for (int index = -1; index <= 46; ++index)
    for (VstInt32 opcode : {kEffGetParamLabel, kEffGetParamDisplay, kEffGetParamName})
      ExpectTextWithin(*effect, opcode, index, kVstParamStringSize);
  for (int index : {-1, 0, 63, 64})
    ExpectTextWithin(*effect, kEffGetProgramNameIndexed, index, kVstProgramNameSize);
  ExpectTextWithin(*effect, kEffGetEffectName, 0, kVstEffectNameSize);
  ExpectTextWithin(*effect, kEffGetVendorString, 0, kVstVendorStringSize);
  ExpectTextWithin(*effect, kEffGetProductString, 0, kVstVendorStringSize);

  // A long program name is kept, but handed back cut to 24 characters.
  std::string longName(300, 'n');
  effect->Dispatch(kEffSetProgramName, 0, 0, longName.data());
  ExpectTextWithin(*effect, kEffGetProgramName, 0, kVstProgramNameSize);
  EXPECT_EQ(effect->GetString(kEffGetProgramName), std::string(24, 'n'));
  EXPECT_EQ(effect->Dispatch(kEffGetProgramNameIndexed, 64, 0, nullptr), 0);
}

TEST(VstHostCalls, ParameterTextsComeFromTheParameters)
{
  auto effect = OpenGantrix();
  EXPECT_EQ(effect->GetString(kEffGetParamName, 32), "Tempo");
  EXPECT_EQ(effect->GetString(kEffGetParamName, 35), "Swing");
  EXPECT_EQ(effect->GetString(kEffGetParamLabel, 35), "%");
  EXPECT_EQ(effect->GetString(kEffGetParamName, 34), "Division");

  // A display text the host sends back selects that value; an unknown text changes nothing.
  std::string division = "1/8";
  ASSERT_EQ(effect->Dispatch(kEffString2Parameter, 34, 0, division.data()), 1);
  EXPECT_EQ(effect->ParameterDisplay(34), "1/8");
  const float before = effect->GetParameter(34);
  for (std::string text : {"1/7", "", "1/8 "})
    EXPECT_EQ(effect->Dispatch(kEffString2Parameter, 34, 0, text.data()), 0) << text;
  EXPECT_EQ(effect->GetParameter(34), before);
  EXPECT_EQ(effect->Dispatch(kEffString2Parameter, 34, 0, nullptr), 0);
  EXPECT_EQ(effect->Dispatch(kEffString2Parameter, 46, 0, division.data()), 0);
}

TEST(VstHostCalls, HostValuesAreClampedBeforeTheyReachTheParameter)
{
  auto effect = OpenGantrix();
  constexpr int kSwing = 35; // 25..75 %
  const struct
  {
    float sent;
    float expected;
    const char* display;
  } cases[] = {
    {0.5f, 0.5f, "50"},
    {-1.0f, 0.0f, "25"},
    {2.0f, 1.0f, "75"},
    {std::numeric_limits<float>::infinity(), 1.0f, "75"},
    {-std::numeric_limits<float>::infinity(), 0.0f, "25"},
    {std::numeric_limits<float>::quiet_NaN(), 0.0f, "25"},
  };
  for (const auto& c : cases)
  {
    effect->SetParameter(kSwing, c.sent);
    EXPECT_EQ(effect->GetParameter(kSwing), c.expected) << c.sent;
    EXPECT_EQ(effect->ParameterDisplay(kSwing).substr(0, 2), c.display) << c.sent;
  }

  // Indices outside 0..45 are ignored and read as 0.
  const float tempo = effect->GetParameter(32);
  for (int index : {46, -1, 2093, std::numeric_limits<int>::min()})
  {
    effect->SetParameter(index, 0.7f);
    EXPECT_EQ(effect->GetParameter(index), 0.0f);
  }
  EXPECT_EQ(effect->GetParameter(32), tempo);
}

TEST(VstHostCalls, UnusualCallOrdersDoNothingHarmful)
{
  auto effect = OpenGantrix();
  // Process and chunks before open and resume: silence, and a chunk all the same.
  effect->ProcessBlock(512);
  for (float sample : effect->Output(0))
    EXPECT_EQ(sample, 0.0f);
  effect->ProcessBlock(512, true);
  for (double sample : effect->OutputDouble(1))
    EXPECT_EQ(sample, 0.0);
  EXPECT_FALSE(effect->GetChunk(false).empty());

  // Programs and parameters out of range.
  for (VstIntPtr program : {VstIntPtr{99}, VstIntPtr{64}, VstIntPtr{-1}})
  {
    effect->Dispatch(kEffSetProgram, 0, program);
    EXPECT_EQ(effect->Dispatch(kEffGetProgram), 0);
  }

  // Null pointers where a host might pass them.
  EXPECT_EQ(effect->Dispatch(kEffGetChunk, 0, 0, nullptr), 0);
  EXPECT_EQ(effect->Dispatch(kEffSetChunk, 1, 100, nullptr), 0);
  EXPECT_EQ(effect->Dispatch(kEffEditGetRect, 0, 0, nullptr), 0);
  effect->Dispatch(kEffSetProgramName, 0, 0, nullptr);
  effect->Dispatch(kEffGetProgramName, 0, 0, nullptr);
  effect->Dispatch(kEffGetParamDisplay, 0, 0, nullptr);
  effect->Dispatch(kEffGetEffectName, 0, 0, nullptr);
  effect->Dispatch(kEffCanDo, 0, 0, nullptr);
  effect->Dispatch(kEffProcessEvents, 0, 0, nullptr);
  effect->Dispatch(kEffProcessEvents, 0, 0, nullptr);
  effect->Dispatch(12345, 0, 0, nullptr);

  // Event lists with a negative count, missing events, SysEx and running-status bytes.
  struct
  {
    VstInt32 numEvents;
    VstIntPtr reserved;
    VstEvent* events[3];
  } list{};
  VstEvent sysex{};
  sysex.type = kVstSysExType;
  VstMidiEvent noStatus{};
  noStatus.type = kVstMidiType;
  noStatus.deltaFrames = -5;
  noStatus.midiData[0] = 0x40;
  list.events[0] = nullptr;
  list.events[1] = &sysex;
  list.events[2] = reinterpret_cast<VstEvent*>(&noStatus);
  list.numEvents = -3;
  effect->Dispatch(kEffProcessEvents, 0, 0, &list);
  list.numEvents = 3;
  EXPECT_EQ(effect->Dispatch(kEffProcessEvents, 0, 0, &list), 1);

  // Rates and block sizes that cannot be served are refused; null buffers are skipped.
  effect->SetSampleRate(std::numeric_limits<float>::quiet_NaN());
  effect->SetSampleRate(0.0);
  effect->SetSampleRate(-44100.0);
  effect->SetBlockSize(0);
  effect->SetBlockSize(-512);
  effect->Resume();
  effect->ProcessBlock(512);
  AEffect* record = effect->Effect();
  record->processReplacing(record, nullptr, nullptr, 512);
  record->processDoubleReplacing(record, nullptr, nullptr, 512);
  float* nullChannels[2] = {nullptr, nullptr};
  record->processReplacing(record, nullChannels, nullChannels, 512);
  record->process(record, nullChannels, nullChannels, 512);
  record->processReplacing(record, nullptr, nullptr, -10);
  effect->ProcessBlock(0);

  // A block larger than announced gives silence instead of writing past the plug-in's buffers.
  effect->ProcessBlock(4096);
  for (float sample : effect->Output(1))
    EXPECT_EQ(sample, 0.0f);
  effect->Suspend();
  effect->ProcessBlock(512);
  for (float sample : effect->Output(0))
    EXPECT_EQ(sample, 0.0f);
}

TEST(VstHostCalls, ProgramSelectionKeepsEditsAndNamesAreSet)
{
  auto effect = StartGantrix();
  effect->SetParameter(35, 1.0f); // Swing 75 on program 0
  effect->Dispatch(kEffSetProgram, 0, 5);
  EXPECT_EQ(effect->Dispatch(kEffGetProgram), 5);
  std::string name = "Groove";
  effect->Dispatch(kEffSetProgramName, 0, 0, name.data());
  EXPECT_EQ(effect->GetString(kEffGetProgramNameIndexed, 5), "Groove");
  effect->Dispatch(kEffSetProgram, 0, 0);
  EXPECT_EQ(effect->GetParameter(35), 1.0f);
}
