// Where the editor places its controls, text boxes and click areas over the background.
// The background is painted to fit these places, and the preview puts the controls on them.
#pragma once

namespace art::layout {

struct Spot
{
  int x, y;
};

struct Area
{
  int l, t, r, b;
};

constexpr int kWidth = 884;
constexpr int kHeight = 670;

// Program header.
constexpr Area kProgramNumber{40, 58, 64, 74};
constexpr Area kProgramName{16, 98, 240, 114};
constexpr Spot kPrevKey{16, 55};
constexpr Spot kNextKey{66, 55};
constexpr Area kVersionText{94, 60, 134, 72};
constexpr Area kOptionMenu{136, 55, 184, 75};
constexpr Spot kLearnKey{191, 54};

// Synthesizer section.
constexpr Spot kSynthOnOff{396, 20};
constexpr Spot kMasterTune{268, 64}, kPortamento{312, 64}, kCutoff{448, 64}, kResonance{496, 64},
  kFilterEnv{544, 64}, kFilterTrack{592, 64}, kFilterVelo{640, 64}, kEnvDecay{712, 64}, kAmpVelocity{784, 64},
  kVolume{832, 64};
constexpr Spot kPortaLegato{354, 70}, kEnvTrigger{688, 70}, kAmpMode{760, 70};
constexpr Spot kOctave{380, 64}, kWaveform{408, 64};
constexpr Spot kSynthKnobs[] = {kMasterTune, kPortamento, kCutoff, kResonance, kFilterEnv,
                                kFilterTrack, kFilterVelo, kEnvDecay, kAmpVelocity, kVolume};

// Bank row: bank b has its key at (BankX(b), 130), its enable key at (BankX(b) + 3, 150)
// and its LEDs at (BankX(b) + 12, 170).
constexpr Area kBankSelectMode{224, 131, 309, 143};
constexpr int kBanks = 16;
constexpr int BankX(int b) { return 384 + 30 * b; }
constexpr int kBankKeyY = 130, kBankEnableY = 150, kBankLedY = 170;

// Step grid: column j at x = StepX(j); rows of knobs 52 pixels apart from y = 236.
constexpr int kSteps = 16;
constexpr int StepX(int j) { return 110 + 48 * j; }
constexpr int kStepFieldTop = 196, kStepFieldBottom = 210;  // field (x + 4, 196, x + 24, 210)
constexpr int kStepLedY = 220;                               // LED at (x + 12, 220)
constexpr int kKnobRows = 6;
constexpr int KnobRowY(int r) { return 236 + 52 * r; }
constexpr int kMuteKeyY = 547;                               // mute key at (x + 3, 547)

// Row labels (click areas of the row menus) and the two controller-target boxes.
constexpr Area kSkipLabel{16, 196, 94, 212};
constexpr Area kPitchLabel{16, 244, 94, 260};
constexpr Area kOctaveLabel{16, 296, 94, 312};
constexpr Area kVelocityLabel{16, 348, 94, 364};
constexpr Area kGateLabel{16, 400, 94, 416};
constexpr Area kControlABox{16, 452, 94, 468};
constexpr Area kControlBBox{16, 504, 94, 520};
constexpr Area kMuteLabel{16, 548, 94, 564};

// Transport and play options.
constexpr Spot kTempoKnob{20, 596};         // big knob; read-out digits at x 71, 81, 91, y 609
constexpr int kTempoDigitX[] = {71, 81, 91};
constexpr int kTempoDigitY = 609;
constexpr Spot kSwingKnob{198, 600};
constexpr Spot kPlayKey{254, 598}, kResetKey{310, 598}, kRecordKey{372, 598};
constexpr Spot kResetOnPlay{418, 601}, kLoop{450, 601};
constexpr int ModeX(int m) { return 494 + 32 * m; }
constexpr int kOptionKeyY = 601;
constexpr Spot kNoteToPlay{666, 601}, kNoteToStop{698, 601}, kNoteToTranspose{730, 601};
constexpr Area kPivotKeyBox{782, 608, 814, 624};
constexpr Area kMidiChannelBox{830, 608, 862, 624};

// Host synchronisation (plug-in build only): an overlay picture with the Sync key and the
// Division box on it.
constexpr Spot kSyncOverlay{113, 582};
constexpr Spot kSyncKey{115, 601};
constexpr Area kDivisionBox{156, 608, 188, 624};

} // namespace art::layout
