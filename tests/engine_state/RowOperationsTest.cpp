// The row menus' operations on the 16 steps of the shown bank, and the bank copy.

#include "StateTestSupport.h"

namespace {

// With 16 places per bank, bank 5's steps sit at rowBase + 80 to rowBase + 95 in each row.
constexpr int kShown = 5;

// A row's parameters run bank after bank, so place p of bank b is rowBase + b * 16 + p.
double Step(Gantrix& plug, int rowBase, int place, int bank = kShown)
{
  return plug.GetParam(rowBase + bank * 16 + place)->Value();
}

void SetStep(Gantrix& plug, int rowBase, int place, double value, int bank = kShown)
{
  plug.GetParam(rowBase + bank * 16 + place)->Set(value);
}

PlugPtr PlugShowingBank()
{
  PlugPtr plug = MakeTestPlug();
  // Initialising first puts every step at its default, whatever the factory program holds.
  plug->InitializeProgram();
  plug->ShowBank(kShown);
  return plug;
}

// Every step value outside the shown bank.
std::vector<double> OtherBanks(Gantrix& plug)
{
  // Rows and steps are walked in a fixed order, so comparing two of these vectors compares each
  // step outside bank 5 with itself. Here step / 16 is the step's bank.
  std::vector<double> values;
  for (const int rowBase : kStepRowBases)
    for (int step = 0; step < kNumSteps; ++step)
      if (step / 16 != kShown)
        values.push_back(plug.GetParam(rowBase + step)->Value());
  return values;
}

} // namespace

TEST(RowOperations, AddingClampsAtTheRowsLimits)
{
  struct Case
  {
    const char* mWhat;
    int mRow;
    double mBefore;
    double mAmount;
    double mAfter;
  };
  // Each case fills all 16 shown places and adds the amount, clamping at the row's limit. Velocity
  // 120 + 10 stops at 127, gate 0.95 + 0.1 at 1.0, and octave -4 - 2 stays at -4.
  const Case cases[] = {
    {"velocity 120 plus 10", kStepVelocity, 120, 10, 127},
    {"velocity 5 minus 10", kStepVelocity, 5, -10, 0},
    {"gate 0.95 plus 0.10", kStepGate, 0.95, 0.1, 1.0},
    {"a tie minus 0.01", kStepGate, 1.0, -0.01, 0.99},
    {"octave -3 minus 2", kStepOctave, -3, -2, -4},
    {"octave -4 minus 2", kStepOctave, -4, -2, -4},
    {"control A 100 plus 64", kStepControlA, 100, 64, 127},
    {"control B 10 minus 16", kStepControlB, 10, -16, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mWhat);
    PlugPtr plug = PlugShowingBank();
    const std::vector<double> others = OtherBanks(*plug);
    for (int k = 0; k < 16; ++k)
      SetStep(*plug, c.mRow, k, c.mBefore);
    // Gate amounts are fractional, so only the gate call takes a double. The other rows get the
    // amount as an int.
    if (c.mRow == kStepGate)
      plug->AddToGateRow(c.mAmount);
    else if (c.mRow == kStepVelocity)
      plug->AddToVelocityRow(static_cast<int>(c.mAmount));
    else if (c.mRow == kStepOctave)
      plug->AddToOctaveRow(static_cast<int>(c.mAmount));
    else
      plug->AddToRow(c.mRow, static_cast<int>(c.mAmount));
    for (int k = 0; k < 16; ++k)
      EXPECT_DOUBLE_EQ(Step(*plug, c.mRow, k), c.mAfter);
    EXPECT_EQ(OtherBanks(*plug), others);
  }
}

TEST(RowOperations, SetAndResetTouchOnlyTheShownBank)
{
  PlugPtr plug = PlugShowingBank();
  const std::vector<double> others = OtherBanks(*plug);
  plug->SetRow(kStepGate, 0.99);
  plug->SetRow(kStepControlA, 300); // clamped
  SetStep(*plug, kStepVelocity, 3, 7);
  for (int k = 0; k < 16; ++k)
  {
    EXPECT_EQ(Step(*plug, kStepGate, k), 0.99);
    EXPECT_EQ(Step(*plug, kStepControlA, k), 127);
  }
  // Resetting returns every shown place to the row default: the velocity step set to 7 goes back
  // to 100, and the gate row set to 0.99 goes back to 0.5.
  plug->ResetRow(kStepVelocity);
  plug->ResetRow(kStepGate);
  EXPECT_EQ(Step(*plug, kStepVelocity, 3), 100);
  EXPECT_EQ(Step(*plug, kStepGate, 9), 0.5);
  EXPECT_EQ(OtherBanks(*plug), others);
}

TEST(RowOperations, TransposingCarriesIntoTheOctave)
{
  struct Case
  {
    const char* mWhat;
    int mPitch;
    int mOctave;
    int mSemitones;
    int mNewPitch;
    int mNewOctave;
  };
  // 10 + 2 = 12 is kept. 10 + 5 = 15 becomes 3 with one octave up, and -5 - 11 = -16 becomes -4
  // with one octave down. At octave 4 the pitch still wraps but the octave does not rise.
  const Case cases[] = {
    {"10 plus 2 reaches 12", 10, 0, 2, 12, 0},
    {"10 plus 5 wraps up", 10, 0, 5, 3, 1},
    {"5 plus 11 wraps up", 5, 0, 11, 4, 1},
    {"-5 minus 11 wraps down", -5, 0, -11, -4, -1},
    {"at the top octave the carry is lost", 10, 4, 5, 3, 4},
    {"-12 stays", -12, 0, 0, -12, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mWhat);
    PlugPtr plug = PlugShowingBank();
    SetStep(*plug, kStepPitch, 7, c.mPitch);
    SetStep(*plug, kStepOctave, 7, c.mOctave);
    plug->TransposePitchRow(c.mSemitones);
    EXPECT_EQ(Step(*plug, kStepPitch, 7), c.mNewPitch);
    EXPECT_EQ(Step(*plug, kStepOctave, 7), c.mNewOctave);
  }
}

TEST(RowOperations, PatternsSwitchSkipAndMuteFlags)
{
  struct Case
  {
    int mCode;
    const char* mBefore; // 16 places, 'x' on
    const char* mAfter;
  };
  // From all on, codes 0 to 4 leave none, the odd places, the even places, the second half and the
  // first half. From all off, codes 5 to 9 give all, even, odd, first half and second half. Code
  // 10 flips each place and 11 changes nothing.
  const Case cases[] = {
    {0, "xxxxxxxxxxxxxxxx", "................"},
    {1, "xxxxxxxxxxxxxxxx", ".x.x.x.x.x.x.x.x"},
    {2, "xxxxxxxxxxxxxxxx", "x.x.x.x.x.x.x.x."},
    {3, "xxxxxxxxxxxxxxxx", "........xxxxxxxx"},
    {4, "xxxxxxxxxxxxxxxx", "xxxxxxxx........"},
    {5, "................", "xxxxxxxxxxxxxxxx"},
    {6, "................", "x.x.x.x.x.x.x.x."},
    {7, "................", ".x.x.x.x.x.x.x.x"},
    {8, "................", "xxxxxxxx........"},
    {9, "................", "........xxxxxxxx"},
    {10, "xx..x...x......x", "..xx.xxx.xxxxxx."},
    {11, "xx..x...x......x", "xx..x...x......x"},
  };
  // The same table runs against both the skip row and the mute row.
  for (const bool muteRow : {false, true})
  {
    const int row = muteRow ? kStepMute : kStepSkip;
    for (const Case& c : cases)
    {
      SCOPED_TRACE(std::to_string(c.mCode) + (muteRow ? " mute" : " skip"));
      PlugPtr plug = PlugShowingBank();
      for (int k = 0; k < 16; ++k)
        SetStep(*plug, row, k, c.mBefore[k] == 'x' ? 1 : 0);
      plug->SetStepPattern(muteRow, c.mCode);
      std::string after;
      for (int k = 0; k < 16; ++k)
        after += Step(*plug, row, k) == 1.0 ? 'x' : '.';
      EXPECT_EQ(after, c.mAfter);
    }
  }
}

TEST(RowOperations, CopyBankReproducesEveryRow)
{
  PlugPtr plug = PlugShowingBank();
  // Values are given in kStepRowBases order. Odd places get the value and even places keep the
  // default, so the copy must carry each place.
  const double values[kNumStepRows] = {-7, 3, 12, 0.37, 5, 126, 1, 1};
  for (int r = 0; r < kNumStepRows; ++r)
    for (int k = 0; k < 16; ++k)
      SetStep(*plug, kStepRowBases[r], k, k % 2 ? values[r] : plug->GetParam(kStepRowBases[r])->GetDefault(), 2);
  plug->GetParam(kBankEnable + 2)->Set(1);
  plug->CopyBank(2, 9, true);
  for (int r = 0; r < kNumStepRows; ++r)
    for (int k = 0; k < 16; ++k)
      EXPECT_EQ(Step(*plug, kStepRowBases[r], k, 9), Step(*plug, kStepRowBases[r], k, 2)) << r << "/" << k;
  EXPECT_EQ(plug->GetParam(kBankEnable + 9)->Value(), 0.0); // bank enables are not part of a bank

  const std::vector<double> before = OtherBanks(*plug);
  // Copying a bank onto itself, or copying from bank -1, is expected to leave every step outside
  // bank 5 as it was.
  plug->CopyBank(4, 4, true);
  plug->CopyBank(-1, 3, true);
  EXPECT_EQ(OtherBanks(*plug), before);
}
