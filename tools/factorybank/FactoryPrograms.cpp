// The factory programs: starting points a producer reaches for (bass lines, arpeggios, drum
// triggers, chord stabs, controller sweeps, swing grooves, bank chains, the play modes).
// Each uses the built-in synthesizer so that it sounds in the stand-alone program, and
// sends its notes on the MIDI output for the instruments of a host.

#include "FactoryPrograms.h"

#include <map>

using namespace Factory;

namespace {

// A sound of the built-in synthesizer.
struct Patch
{
  // Apply writes every field, so each default below reaches any program that leaves that field
  // alone.
  int mWaveform = kSaw;
  // Sent as kSynthOctave by Apply.
  int mFootage = kFoot8;
  double mCutoff = 1.0;
  double mResonance = 0.0;
  double mFilterEnv = 0.0;
  double mFilterTrack = 0.0;
  double mFilterVelo = 0.0;
  // Sent as kSynthEnvTrigger by Apply.
  int mTrigger = kTriggerSingle;
  double mDecay = 0.5;
  int mAmpMode = kAmpGate;
  double mAmpVelocity = 0.0;
  double mPortamento = 0.0;
  // Sent as kSynthPortaLegato by Apply.
  int mGlide = kGlideAlways;
};

void Apply(ProgramBuilder& program, const Patch& patch)
{
  // Switches the synthesizer on, then writes all thirteen patch fields, so a program's sound
  // depends on the Patch alone and not on earlier Set calls to these parameters.
  program.Set(kSynthOnOff, 1)
    .Set(kSynthWaveform, patch.mWaveform)
    .Set(kSynthOctave, patch.mFootage)
    .Set(kSynthCutoff, patch.mCutoff)
    .Set(kSynthResonance, patch.mResonance)
    .Set(kSynthFilterEnv, patch.mFilterEnv)
    .Set(kSynthFilterTrack, patch.mFilterTrack)
    .Set(kSynthFilterVelo, patch.mFilterVelo)
    .Set(kSynthEnvTrigger, patch.mTrigger)
    .Set(kSynthEnvDecay, patch.mDecay)
    .Set(kSynthAmpMode, patch.mAmpMode)
    .Set(kSynthAmpVelocity, patch.mAmpVelocity)
    .Set(kSynthPortamento, patch.mPortamento)
    .Set(kSynthPortaLegato, patch.mGlide);
}

// One drum voice of a trigger pattern: its note above the pivot key, velocity and gate.
struct DrumHit
{
  // Offset added to the program's pivot key; pivoting on kGmKick and giving kGmClosedHat - kGmKick
  // lands the note on kGmClosedHat.
  int mSemitones;
  int mVelocity;
  double mGate;
};
using DrumKit = std::map<char, DrumHit>;

// A 16-place drum line on one bank: each character names a voice of the kit, '.' rests.
void DrumLine(ProgramBuilder& program, int bank, const char* pattern, const DrumKit& kit)
{
  // The pattern goes to Rhythm as it stands and is also read place by place below. It needs at
  // least kStepsPerBank characters.
  program.Rhythm(bank, pattern);
  for (int k = 0; k < kStepsPerBank; ++k)
  {
    // The lookup is case-sensitive, so 'h' and 'H' can be soft and loud versions of one voice. A
    // '.' or any character not in the kit gets no Note.
    const auto hit = kit.find(pattern[k]);
    if (hit != kit.end())
      program.Note(bank * kStepsPerBank + k, hit->second.mSemitones, hit->second.mVelocity, hit->second.mGate);
  }
}

// Drums on General MIDI channel 10, heard inside through short noise bursts whose colour
// follows the note.
void DrumSetup(ProgramBuilder& program, int pivotKey, double decay)
{
  // A noise voice whose filter follows the note fully (mFilterTrack 1.0), so different drum notes
  // sound brighter or darker.
  Patch noise;
  noise.mWaveform = kNoise;
  noise.mCutoff = 0.3;
  noise.mFilterTrack = 1.0;
  noise.mResonance = 0.2;
  noise.mFilterEnv = 0.2;
  noise.mDecay = decay;
  noise.mAmpMode = kAmpEnv;
  // Multiple triggering restarts the envelope on each hit.
  noise.mTrigger = kTriggerMultiple;
  noise.mAmpVelocity = 0.8;
  Apply(program, noise);
  // Both control lanes are turned off, so drum programs send no step controllers unless they set
  // them again.
  program.Set(kMidiChannel, kGmDrumChannel).Set(kPivotKey, pivotKey).Set(kControlA, kTargetOff).Set(kControlB, kTargetOff);
}

ProgramBuilder AcidLineSlide()
{
  ProgramBuilder p("Acid Line Slide");
  Patch acid;
  acid.mCutoff = 0.36;
  acid.mResonance = 0.85;
  acid.mFilterEnv = 0.5;
  acid.mFilterTrack = 0.3;
  acid.mFilterVelo = 0.3;
  acid.mDecay = 0.35;
  acid.mAmpVelocity = 0.25;
  acid.mPortamento = 0.05;
  acid.mGlide = kGlideLegato; // ties slide
  Apply(p, acid);
  // Pivot 36 is the note that offset 0 plays; every Notes entry below is relative to it.
  p.Set(kTempo, 126).Set(kPivotKey, 36);
  p.Notes(0, {0, 0, 12, 0, 3, 0, 15, 12, 0, 7, 0, 10, 12, 0, 3, -2},
          {110, 70, 120, 70, 90, 70, 127, 90, 110, 70, 80, 120, 127, 70, 90, 100},
          {0.5, 0.35, 1.0, 0.4, 0.5, 0.35, 1.0, 0.5, 0.5, 0.4, 0.35, 1.0, 0.5, 0.35, 0.5, 0.6});
  // The rests fall on places 5 and 13, so those two zero-offset notes stay silent.
  p.Rhythm(0, "xxxxx.xxxxxxx.xx");
  return p;
}

ProgramBuilder OctaveBounceBass()
{
  ProgramBuilder p("Octave Bounce Bass");
  Patch bass;
  bass.mWaveform = kSquare;
  bass.mCutoff = 0.45;
  bass.mResonance = 0.3;
  bass.mFilterEnv = 0.35;
  bass.mDecay = 0.25;
  bass.mAmpMode = kAmpEnv;
  bass.mAmpVelocity = 0.3;
  Apply(p, bass);
  p.Set(kTempo, 120).Set(kPivotKey, 33);
  // Each pair jumps an octave: 0 to 12, then -4 to 8, then -2 to 10.
  p.Notes(0, {0, 12, 0, 12, 0, 12, 0, 12, -4, 8, -4, 8, -2, 10, -2, 10}, {115, 85}, {0.4, 0.3});
  return p;
}

ProgramBuilder DeepDubSub()
{
  ProgramBuilder p("Deep Dub Sub");
  Patch sub;
  sub.mFootage = kFoot16;
  sub.mCutoff = 0.3;
  sub.mResonance = 0.15;
  sub.mFilterEnv = 0.15;
  sub.mDecay = 0.9;
  sub.mPortamento = 0.03;
  Apply(p, sub);
  // The 16-foot footage in the patch and eighth-note steps make a slower, lower line than the
  // other bass programs.
  p.Set(kTempo, 140).Set(kDivision, kDivEighth).Set(kPivotKey, 36);
  p.Notes(0, {0, 0, 0, 0, -5, -5, -2, -2, 0, 0, 0, 0, 3, 3, -2, -5}, {110, 90, 100, 95},
          {1.0, 0.9, 0.5, 0.9, 1.0, 0.8, 0.6, 0.9, 1.0, 0.9, 0.5, 0.9, 1.0, 0.7, 0.6, 0.9});
  // Places 2, 5, 7, 10 and 14 rest; the notes written there are kept but not played.
  p.Rhythm(0, "xx.xx.x.xx.xxx.x");
  return p;
}

ProgramBuilder MinorSeventhArpUp()
{
  ProgramBuilder p("Minor 7th Arp Up");
  Patch arp;
  arp.mCutoff = 0.5;
  arp.mResonance = 0.45;
  arp.mFilterEnv = 0.35;
  arp.mFilterTrack = 0.5;
  arp.mDecay = 0.3;
  arp.mAmpMode = kAmpEnv;
  arp.mTrigger = kTriggerMultiple;
  Apply(p, arp);
  p.Set(kTempo, 124).Set(kPivotKey, 57);
  // Offsets 0, 3, 7, 10 and the same set an octave up, repeated for both halves of the bank.
  p.Notes(0, {0, 3, 7, 10, 12, 15, 19, 22, 0, 3, 7, 10, 12, 15, 19, 22}, {120, 80, 95, 80}, {0.45});
  return p;
}

ProgramBuilder PingPongMajorArp()
{
  ProgramBuilder p("Ping-Pong Major Arp");
  Patch arp;
  arp.mWaveform = kSquare;
  arp.mCutoff = 0.58;
  arp.mResonance = 0.2;
  arp.mFilterEnv = 0.25;
  arp.mDecay = 0.35;
  arp.mAmpMode = kAmpEnv;
  Apply(p, arp);
  // Two banks enabled, with the notes for bank 1 starting at step 16 below.
  p.Set(kTempo, 118).Set(kPivotKey, 48).Set(kMode, kModeForwardReverse).EnableBanks({0, 1}).AutoSelectBank(true);
  p.Notes(0, {0, 4, 7, 11, 14, 12, 16, 19, 23, 26, 24, 28, 31, 35, 38, 36}, {110, 75, 90, 75}, {0.5});
  p.Notes(16, {-3, 0, 4, 7, 11, 9, 12, 16, 19, 23, 21, 24, 28, 31, 35, 33}, {110, 75, 90, 75}, {0.5});
  return p;
}

ProgramBuilder RandomPentatonicBells()
{
  ProgramBuilder p("Random Pentatonic Bells");
  Patch bell;
  bell.mWaveform = kSquare;
  bell.mFootage = kFoot4;
  bell.mCutoff = 0.62;
  bell.mResonance = 0.3;
  bell.mFilterEnv = 0.4;
  bell.mFilterTrack = 1.0;
  bell.mDecay = 0.3;
  bell.mAmpMode = kAmpEnv;
  bell.mTrigger = kTriggerMultiple;
  bell.mAmpVelocity = 0.6;
  Apply(p, bell);
  p.Set(kTempo, 100).Set(kDivision, kDivEighth).Set(kMode, kModeRandom);
  // No pivot key is set here, so the builder's own pivot applies. The random mode picks the order
  // of the sixteen notes.
  p.Notes(0, {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, -3, -5, 7, 12, 4}, {60, 90, 110, 75, 100}, {0.3});
  return p;
}

ProgramBuilder TripletCascadeArp()
{
  ProgramBuilder p("Triplet Cascade Arp");
  Patch arp;
  arp.mCutoff = 0.55;
  arp.mResonance = 0.35;
  arp.mFilterEnv = 0.3;
  arp.mDecay = 0.4;
  arp.mAmpMode = kAmpEnv;
  Apply(p, arp);
  // Sixteenth triplets at tempo 110; two banks, with bank 1 starting at step 16.
  p.Set(kTempo, 110).Set(kDivision, kDivSixteenthTriplet).EnableBanks({0, 1});
  // Twelve triplet steps per bank (two beats); the last four places are skipped.
  p.Notes(0, {24, 19, 15, 22, 19, 15, 20, 15, 12, 19, 15, 12}, {120, 80, 70}, {0.6});
  p.Notes(16, {22, 17, 14, 20, 17, 14, 19, 14, 10, 17, 14, 10}, {120, 80, 70}, {0.6});
  // Skips places 12 to 15 in both banks (steps 12–15 and 28–31), leaving twelve steps each.
  for (int k = 12; k < kStepsPerBank; ++k)
    p.Skip(k).Skip(16 + k);
  return p;
}

ProgramBuilder ReverseArpDescent()
{
  ProgramBuilder p("Reverse Arp Descent");
  Patch pluck;
  pluck.mCutoff = 0.45;
  pluck.mResonance = 0.55;
  pluck.mFilterEnv = 0.45;
  pluck.mDecay = 0.2;
  pluck.mAmpMode = kAmpEnv;
  pluck.mTrigger = kTriggerMultiple;
  Apply(p, pluck);
  // Written upwards, played backwards.
  p.Set(kTempo, 126).Set(kPivotKey, 62).Set(kMode, kModeReverse);
  p.Notes(0, {0, 3, 7, 10, 14, 12, 15, 19, 22, 26, 24, 27, 31, 34, 38, 36}, {80, 95, 80, 120}, {0.4});
  return p;
}

ProgramBuilder HouseKickHatTrigger()
{
  ProgramBuilder p("House Kick & Hat Trigger");
  // Pivot on the kick, so offset 0 is the kick and the other voices are distances from it.
  DrumSetup(p, kGmKick, 0.12);
  p.Set(kTempo, 124);
  const DrumKit kit = {{'K', {0, 127, 0.5}},
                       {'h', {kGmClosedHat - kGmKick, 50, 0.2}},
                       {'H', {kGmClosedHat - kGmKick, 80, 0.2}},
                       {'O', {kGmOpenHat - kGmKick, 95, 0.5}}};
  // Open hats on the off-beats and closed hats between them. The last place uses 'H', a louder
  // closed hat than 'h'.
  DrumLine(p, 0, "KhOhKhOhKhOhKhOH", kit);
  return p;
}

ProgramBuilder BreakbeatKickSnare()
{
  ProgramBuilder p("Breakbeat Kick/Snare");
  // Kick pivot with a slightly longer decay (0.18) than the house and shuffle kits.
  DrumSetup(p, kGmKick, 0.18);
  p.Set(kTempo, 96).EnableBanks({0, 1}).AutoSelectBank(true);
  const DrumKit kit = {{'K', {0, 120, 0.5}},
                       {'k', {0, 80, 0.4}},
                       {'S', {kGmSnare - kGmKick, 115, 0.4}},
                       {'s', {kGmSnare - kGmKick, 50, 0.2}},
                       {'H', {kGmClosedHat - kGmKick, 70, 0.2}},
                       {'h', {kGmClosedHat - kGmKick, 45, 0.2}},
                       {'O', {kGmOpenHat - kGmKick, 90, 0.5}}};
  DrumLine(p, 0, "K.H.S.HK.KH.S.HH", kit);
  // The second bar varies the first: a soft 'k' kick, a ghost snare 's' and an open hat at the
  // end.
  DrumLine(p, 1, "K.H.S.Hk.K.HSshO", kit);
  return p;
}

ProgramBuilder TrapHatRolls()
{
  ProgramBuilder p("Trap Hat Rolls 1/32");
  // Pivot on the closed hat, so offset 0 is the closed hat and the pedal and open hats are
  // relative to it.
  DrumSetup(p, kGmClosedHat, 0.08);
  p.Set(kTempo, 140).Set(kDivision, kDivThirtySecond).EnableBanks({0, 1});
  const DrumKit kit = {{'H', {0, 110, 0.3}}, {'h', {0, 60, 0.3}}, {'P', {kGmPedalHat - kGmClosedHat, 70, 0.3}}};
  DrumLine(p, 0, "H.h.H.h.H.P.Hhhh", kit);
  // A roll that swells into an open hat.
  for (int k = 0; k < kStepsPerBank - 1; ++k)
    p.Note(16 + k, 0, 30 + k * 6, 0.3);
  // The last step of bank 1 (31) ends the roll with an open hat at full velocity and a longer
  // gate.
  p.Note(31, kGmOpenHat - kGmClosedHat, 127, 0.8);
  return p;
}

ProgramBuilder OffbeatHouseStabs()
{
  ProgramBuilder p("Offbeat House Stabs");
  Patch stab;
  stab.mCutoff = 0.48;
  stab.mResonance = 0.3;
  stab.mFilterEnv = 0.5;
  stab.mFilterTrack = 0.6;
  stab.mDecay = 0.22;
  stab.mAmpMode = kAmpEnv;
  stab.mTrigger = kTriggerMultiple;
  stab.mAmpVelocity = 0.4;
  Apply(p, stab);
  p.Set(kTempo, 122);
  // Hits on places 2, 6, 10, 14 and 15; the Note calls below fill exactly those places.
  p.Rhythm(0, "..x...x...x...xx");
  p.Note(2, 0, 120, 0.22).Note(6, 0, 115, 0.22).Note(10, -4, 120, 0.22).Note(14, -2, 110, 0.22).Note(15, -2, 90, 0.18);
  return p;
}

ProgramBuilder TwoChordStabVamp()
{
  ProgramBuilder p("Two-Chord Stab Vamp");
  Patch stab;
  stab.mWaveform = kSquare;
  stab.mCutoff = 0.5;
  stab.mResonance = 0.2;
  stab.mFilterEnv = 0.45;
  stab.mDecay = 0.3;
  stab.mAmpMode = kAmpEnv;
  Apply(p, stab);
  p.Set(kTempo, 118).Set(kPivotKey, 57).EnableBanks({0, 1}).AutoSelectBank(true);
  // Every place gets a note, and Rhythm chooses which sound: places 0, 3, 6, 10 and 12. Place 12
  // is the only one raised to 3.
  p.Notes(0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}, {120, 90}, {0.25});
  p.Rhythm(0, "x..x..x...x.x...");
  p.Notes(16, {-4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -2, -4}, {120, 90}, {0.25});
  // Adds place 14 to the bank 0 pattern, where the note is -2.
  p.Rhythm(1, "x..x..x...x.x.x.");
  return p;
}

ProgramBuilder FilterSweepControlA()
{
  ProgramBuilder p("Filter Sweep via Ctrl A");
  Patch sweep;
  sweep.mResonance = 0.7;
  Apply(p, sweep);
  // Control A drives the cutoff, and Control B is off.
  p.Set(kTempo, 128).Set(kPivotKey, 43).EnableBanks({0, 1}).Set(kControlA, kTargetCutoff).Set(kControlB, kTargetOff);
  for (int bank = 0; bank < 2; ++bank)
    p.Notes(bank * 16, {0, 0, 12, 0, 0, 12, 0, 10, 0, 0, 12, 0, 0, 12, 7, 10}, {110, 80}, {0.5});
  // The filter opens over the first bank and closes over the second.
  for (int k = 0; k < kStepsPerBank; ++k)
  {
    // Integer division: k=0 gives 8, k=7 gives 8+55=63, and k=15 gives 127. The second bank runs
    // the same values from 127 down to 8.
    p.StepValue(kStepControlA, k, 8 + k * 119 / 15);
    p.StepValue(kStepControlA, 16 + k, 127 - k * 119 / 15);
  }
  return p;
}

ProgramBuilder WobbleControlAB()
{
  ProgramBuilder p("Wobble Cutoff+Reso A/B");
  Patch wobble;
  wobble.mFootage = kFoot16;
  wobble.mResonance = 0.5;
  wobble.mPortamento = 0.02;
  Apply(p, wobble);
  p.Set(kTempo, 140).Set(kPivotKey, 36).Set(kControlA, kTargetCutoff).Set(kControlB, kTargetResonance);
  // A single velocity and full gate for all sixteen notes.
  p.Notes(0, {0, 0, 0, 0, 0, 0, 0, 0, -2, -2, -2, -2, 3, 3, 3, 3}, {110}, {1.0});
  // Sixteen values from step 0. Control A (cutoff) and Control B (resonance) rise and fall
  // together, with larger swings in the last two beats.
  p.Controls(kStepControlA, 0, {20, 70, 120, 70, 20, 70, 120, 70, 30, 90, 127, 90, 10, 60, 110, 60});
  p.Controls(kStepControlB, 0, {40, 80, 110, 80, 40, 80, 110, 80, 40, 80, 110, 80, 60, 90, 120, 90});
  return p;
}

ProgramBuilder ExternalControllerSweeps()
{
  ProgramBuilder p("Ext CC74 + Mod Sweeps");
  Patch pad;
  pad.mCutoff = 0.5;
  pad.mFilterEnv = 0.2;
  Apply(p, pad);
  // Brightness (CC74) and the modulation wheel (CC1) of the instrument that plays the notes.
  p.Set(kTempo, 110).Set(kDivision, kDivEighth).Set(kPivotKey, 48).Set(kControlA, ControllerTarget(74)).Set(kControlB,
                                                                                                           ControllerTarget(1));
  p.Notes(0, {0, 0, 0, 0, 5, 5, 5, 5, 3, 3, 3, 3, -2, -2, 7, 7}, {95}, {1.0});
  for (int k = 0; k < kStepsPerBank; ++k)
    p.StepValue(kStepControlA, k, k * 8);
  // Rises to 100 at place 8 and falls back to 12.
  p.Controls(kStepControlB, 0, {0, 12, 25, 37, 50, 62, 75, 87, 100, 87, 75, 62, 50, 37, 25, 12});
  return p;
}

ProgramBuilder AutoPanPluck()
{
  ProgramBuilder p("Auto-Pan Pluck");
  Patch pluck;
  pluck.mWaveform = kSquare;
  pluck.mCutoff = 0.55;
  pluck.mFilterEnv = 0.35;
  pluck.mDecay = 0.18;
  pluck.mAmpMode = kAmpEnv;
  pluck.mTrigger = kTriggerMultiple;
  Apply(p, pluck);
  // Control A stays on the pan controller, which also pans the built-in synthesizer.
  p.Set(kTempo, 115).Set(kPivotKey, 64).Set(kControlB, kTargetOff);
  p.Notes(0, {0, 7, 12, 3, 7, 10, 12, 7, 0, 7, 12, 15, 14, 12, 10, 7}, {110, 80, 95, 80}, {0.35});
  // Values jump between opposite ends, narrowing toward 64, which is held on places 6–7 and 14–15.
  p.Controls(kStepControlA, 0, {0, 127, 20, 107, 40, 87, 64, 64, 127, 0, 107, 20, 87, 40, 64, 64});
  return p;
}

ProgramBuilder SwingFunkBass()
{
  ProgramBuilder p("Swing Funk Bass 62%");
  Patch bass;
  bass.mCutoff = 0.4;
  bass.mResonance = 0.35;
  bass.mFilterEnv = 0.45;
  bass.mFilterVelo = 0.4;
  bass.mDecay = 0.25;
  bass.mAmpMode = kAmpEnv;
  bass.mAmpVelocity = 0.5;
  Apply(p, bass);
  // Swing 62 as in the program name; pivot 40 sets the bass register.
  p.Set(kTempo, 104).Set(kSwing, 62).Set(kPivotKey, 40);
  p.Notes(0, {0, 0, 12, 0, 0, 3, 5, 7, 0, 0, 10, 12, 0, 0, -2, -5},
          {120, 100, 90, 40, 100, 100, 95, 110, 120, 100, 90, 100, 100, 50, 100, 105},
          {0.4, 0.3, 0.2, 0.15, 0.3, 0.3, 0.3, 0.3, 0.4, 0.3, 0.3, 0.2, 0.3, 0.15, 0.3, 0.35});
  // Rests at places 1, 4, 9 and 12.
  p.Rhythm(0, "x.xx.xxxx.xx.xxx");
  return p;
}

ProgramBuilder ShuffleHats()
{
  ProgramBuilder p("Shuffle Hats 66%");
  // Drum kit pivoted on the kick with a short 0.1 decay so the swung hats stay tight.
  DrumSetup(p, kGmKick, 0.1);
  p.Set(kTempo, 92).Set(kSwing, 66);
  const DrumKit kit = {{'K', {0, 120, 0.5}},
                       {'S', {kGmSnare - kGmKick, 110, 0.4}},
                       {'H', {kGmClosedHat - kGmKick, 85, 0.2}},
                       {'h', {kGmClosedHat - kGmKick, 45, 0.2}},
                       {'O', {kGmOpenHat - kGmKick, 90, 0.5}}};
  // Kick on places 0, 8 and 9, snare on 4 and 12, and an open hat closing the bar.
  DrumLine(p, 0, "KhHhShHhKKHhShHO", kit);
  return p;
}

ProgramBuilder SwungKeysGroove()
{
  ProgramBuilder p("Swung Keys Groove 58%");
  Patch keys;
  keys.mWaveform = kSquare;
  keys.mCutoff = 0.5;
  keys.mFilterEnv = 0.2;
  keys.mFilterTrack = 0.5;
  keys.mDecay = 0.65;
  keys.mAmpMode = kAmpEnv;
  keys.mAmpVelocity = 0.4;
  Apply(p, keys);
  // Eighth-note steps with swing 58.
  p.Set(kTempo, 90).Set(kDivision, kDivEighth).Set(kSwing, 58);
  p.Notes(0, {0, 3, 7, 3, 10, 7, 5, 3, 0, -2, 0, 3, 5, 3, -2, 0}, {100, 70, 85}, {0.7});
  p.Rhythm(0, "xx.xx.xxx.xx.xxx");
  return p;
}

ProgramBuilder FourBankSongChain()
{
  ProgramBuilder p("Four-Bank Song Chain");
  Patch bass;
  bass.mCutoff = 0.42;
  bass.mResonance = 0.3;
  bass.mFilterEnv = 0.35;
  bass.mDecay = 0.3;
  bass.mAmpMode = kAmpEnv;
  Apply(p, bass);
  p.Set(kTempo, 120).Set(kPivotKey, 45).EnableBanks({0, 1, 2, 3}).AutoSelectBank(true);
  // One bar per chord: A minor, F, C, G, with a fill at the end.
  const int roots[] = {0, -4, 3, -2};
  for (int bank = 0; bank < 4; ++bank)
  {
    const int r = roots[bank];
    // The same figure built on each bank's root: root, octave, fifth and seventh above it.
    p.Notes(bank * 16, {r, r, r + 12, r, r + 7, r, r + 12, r, r, r, r + 12, r, r + 7, r + 10, r + 12, r + 7},
            {115, 80, 95, 80}, {0.45});
    // Bank 3 also plays place 13, where the other banks rest, filling the end of the song.
    p.Rhythm(bank, bank == 3 ? "x.xxx.xxx.xxxxxx" : "x.xxx.xxx.xxx.xx");
  }
  // 60 is bank 3, place 12. This overwrites places 12–15 with 10, 8, 5, 3, which are 12, 10, 7, 5
  // above that bar's root of -2.
  p.Notes(60, {12 - 2, 10 - 2, 7 - 2, 5 - 2}, {100, 105, 110, 120}, {0.4});
  return p;
}

ProgramBuilder EightBankEvolvingLine()
{
  ProgramBuilder p("Eight-Bank Evolving Line");
  Patch lead;
  lead.mResonance = 0.4;
  lead.mFilterEnv = 0.25;
  lead.mDecay = 0.35;
  lead.mAmpMode = kAmpEnv;
  Apply(p, lead);
  p.Set(kTempo, 122).EnableBanks({0, 1, 2, 3, 4, 5, 6, 7}).AutoSelectBank(true).Set(kControlA, kTargetCutoff).Set(
    kControlB, kTargetOff);
  // Per-bank shifts of the motif; each value holds for two bars.
  const int transpose[] = {0, 0, 5, 5, 3, 3, -2, -2};
  const int motif[] = {0, 3, 7, 10, 7, 3, 12, 10, 0, 3, 7, 12, 15, 12, 10, 7};
  for (int bank = 0; bank < 8; ++bank)
  {
    for (int k = 0; k < kStepsPerBank; ++k)
    {
      const int step = bank * 16 + k;
      // Velocity is 115 on every fourth place; the others rise by 4 per bank, from 80 in bank 0 to
      // 108 in bank 7.
      p.Note(step, motif[k] + transpose[bank], k % 4 == 0 ? 115 : 80 + bank * 4, 0.4);
      // The rests move one place per bank, so the rhythm turns over the eight bars.
      p.Mute(step, (k + bank) % 5 == 4);
      // The filter opens bar by bar.
      p.StepValue(kStepControlA, step, 40 + bank * 12);
    }
  }
  return p;
}

ProgramBuilder CallAndResponse()
{
  ProgramBuilder p("Call & Response 2 Banks");
  Patch lead;
  lead.mWaveform = kSquare;
  lead.mCutoff = 0.55;
  lead.mFilterEnv = 0.2;
  lead.mDecay = 0.5;
  lead.mPortamento = 0.03;
  Apply(p, lead);
  p.Set(kTempo, 100).Set(kPivotKey, 62).EnableBanks({0, 1}).AutoSelectBank(true);
  // A rising question, then a falling answer.
  p.Notes(0, {0, 2, 3, 5, 7, 7, 7, 7, 10, 10, 7, 5, 7, 7, 7, 7}, {95, 85, 90, 100, 110}, {0.6});
  // The question rests on its last three places; the answer below fills alternate places.
  p.Rhythm(0, "xxxxx.x.x.xxx...");
  p.Notes(16, {12, 12, 10, 7, 7, 5, 3, 3, 2, 2, 0, 0, -5, -5, 0, 0}, {110, 90, 95, 85}, {0.6});
  p.Rhythm(1, "x.xx.xx.x.x.x.x.");
  return p;
}

ProgramBuilder ForwardReverseGlidingPad()
{
  ProgramBuilder p("Fwd/Rev Gliding Pad");
  Patch pad;
  pad.mCutoff = 0.4;
  pad.mResonance = 0.25;
  pad.mFilterEnv = 0.1;
  pad.mDecay = 1.0;
  pad.mPortamento = 0.35;
  Apply(p, pad);
  // Quarter-note steps with forward-reverse mode, so the arch of offsets climbs to 24 and back.
  p.Set(kTempo, 90).Set(kDivision, kDivQuarter).Set(kPivotKey, 48).Set(kMode, kModeForwardReverse);
  p.Notes(0, {0, 7, 12, 16, 19, 24, 23, 19, 16, 14, 12, 11, 7, 4, 2, 0}, {80}, {1.0});
  return p;
}

ProgramBuilder ReverseForwardBellCascade()
{
  ProgramBuilder p("Rev/Fwd Bell Cascade");
  Patch bell;
  bell.mWaveform = kSquare;
  bell.mFootage = kFoot4;
  bell.mCutoff = 0.7;
  bell.mResonance = 0.3;
  bell.mFilterEnv = 0.5;
  bell.mFilterTrack = 0.8;
  bell.mDecay = 0.15;
  bell.mAmpMode = kAmpEnv;
  bell.mTrigger = kTriggerMultiple;
  bell.mAmpVelocity = 0.7;
  Apply(p, bell);
  // Uses the builder's pivot, since none is set here. Two banks in reverse-forward mode.
  p.Set(kTempo, 132).Set(kMode, kModeReverseForward).EnableBanks({0, 1});
  p.Notes(0, {0, 4, 6, 7, 11, 12, 16, 18, 19, 23, 24, 19, 16, 12, 7, 4}, {110, 60, 80, 60}, {0.4});
  p.Notes(16, {2, 5, 9, 12, 14, 17, 21, 24, 26, 21, 17, 14, 9, 5, 2, -3}, {110, 60, 80, 60}, {0.4});
  return p;
}

ProgramBuilder OddMeterRiff()
{
  ProgramBuilder p("Odd Meter 7/8 Riff");
  Patch riff;
  riff.mCutoff = 0.4;
  riff.mResonance = 0.5;
  riff.mFilterEnv = 0.5;
  riff.mDecay = 0.25;
  riff.mAmpMode = kAmpEnv;
  Apply(p, riff);
  p.Set(kTempo, 128).Set(kPivotKey, 50);
  // Fourteen sixteenths (7/8) grouped 3 + 2 + 2, twice; the last two places are skipped.
  p.Notes(0, {0, 0, 12, 0, 10, 0, 7, 0, 0, 12, 0, 10, 7, 5},
          {125, 70, 90, 115, 80, 115, 80, 125, 70, 90, 115, 80, 115, 80}, {0.4});
  // Removes places 14 and 15 so each pass of the bank lasts fourteen steps.
  p.Skip(14).Skip(15);
  return p;
}

ProgramBuilder PlayAndTransposeByKey()
{
  ProgramBuilder p("Play & Transpose by Key");
  Patch riff;
  riff.mCutoff = 0.45;
  riff.mResonance = 0.4;
  riff.mFilterEnv = 0.4;
  riff.mDecay = 0.3;
  riff.mAmpMode = kAmpEnv;
  Apply(p, riff);
  // A held key starts the riff in its own key; letting go of every key stops it.
  p.Set(kTempo, 120).Set(kNoteToPlay, 1).Set(kNoteToStop, 1).Set(kNoteToTranspose, 1);
  // Offsets sit mostly below zero, from -14 up to 0, so the riff plays under the held key.
  p.Notes(0, {-12, -12, 0, -12, -5, -12, -2, 0, -12, -12, 0, -12, -5, -7, -9, -14}, {115, 80, 95, 80}, {0.4});
  return p;
}

ProgramBuilder OneShotRiser()
{
  ProgramBuilder p("One-Shot Riser (No Loop)");
  Patch riser;
  riser.mResonance = 0.6;
  riser.mFilterEnv = 0.1;
  Apply(p, riser);
  // Plays once per start: a transition into the next section.
  p.Set(kTempo, 128).Set(kPivotKey, 48).Set(kLoop, 0).EnableBanks({0, 1}).Set(kControlA, kTargetCutoff).Set(
    kControlB, kTargetOff);
  for (int step = 0; step < 32; ++step)
  {
    // Step n plays offset n, rising 31 semitones. Velocity goes from 40 to 40+87=127, and the gate
    // shortens from 0.8 to 0.8-31×0.015=0.335.
    p.Note(step, step, 40 + step * 87 / 31, 0.8 - step * 0.015);
    // Cutoff value rises from 10 at step 0 to 10+117=127 at step 31.
    p.StepValue(kStepControlA, step, 10 + step * 117 / 31);
  }
  return p;
}

} // namespace

std::vector<ProgramBuilder> MakeFactoryPrograms()
{
  // These 28 programs fill the bank in this order. The bank writer pads the rest with "Init" and
  // rejects a list longer than PlugIdentity::kNumPrograms.
  return {AcidLineSlide(),
          OctaveBounceBass(),
          DeepDubSub(),
          MinorSeventhArpUp(),
          PingPongMajorArp(),
          RandomPentatonicBells(),
          TripletCascadeArp(),
          ReverseArpDescent(),
          HouseKickHatTrigger(),
          BreakbeatKickSnare(),
          TrapHatRolls(),
          OffbeatHouseStabs(),
          TwoChordStabVamp(),
          FilterSweepControlA(),
          WobbleControlAB(),
          ExternalControllerSweeps(),
          AutoPanPluck(),
          SwingFunkBass(),
          ShuffleHats(),
          SwungKeysGroove(),
          FourBankSongChain(),
          EightBankEvolvingLine(),
          CallAndResponse(),
          ForwardReverseGlidingPad(),
          ReverseForwardBellCascade(),
          OddMeterRiff(),
          PlayAndTransposeByKey(),
          OneShotRiser()};
}
