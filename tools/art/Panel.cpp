/*
 * Paints the editor's background panel on one canvas of layout::kWidth by kHeight: plates,
 * captions, group headers, knob scales, LED sockets, key shadows and display fields.
 * MakeBackground calls the section painters in order. Background comes first, so every later mark
 * lands on the plates, and the canvas is made opaque last. Every position comes from Layout.h, so
 * the painted marks sit under the controls that the editor and the preview place at the same
 * spots. The helpers only draw onto the canvas they are given; the fonts come from LabelFont and
 * TitleFont.
 */
#include "Panel.h"

#include <cmath>
#include <string>
#include <vector>

#include "Controls.h"
#include "Effects.h"
#include "Layout.h"
#include "Shapes.h"
#include "Style.h"

namespace art {

namespace {

using namespace layout;
using namespace style;

// One caption band is shared by the whole lower section, just above its controls, which start at y
// 596 to 601. Every caption there uses it, so they all line up.
constexpr float kCaptionTop = 585.f, kCaptionBottom = 595.f;  // caption row of the lower section

// A raised plate of the panel, one per section.
void Plate(Canvas& c, float l, float t, float r, float b)
{
  // The shadow goes first, then a dark outline one pixel larger than the face, then the face
  // gradient on top. This leaves a dark ring around each plate.
  DropShadow(c, RoundRect(l, t, r, b, 6.f), 0.f, 2.f, 3.f, 0.6f);
  c.Fill(RoundRect(l, t, r, b, 6.f), Hex(0x101113));
  const Shape face = RoundRect(l + 1.f, t + 1.f, r - 1.f, b - 1.f, 5.f);
  c.Fill(face, Linear(0, t, kPlateTop, 0, b, kPlateBottom));
  // Subtracting the face shifted down by one pixel leaves a one-pixel sliver along its top, which
  // becomes the light edge. The next line shifts it up instead, leaving the dark bottom edge.
  c.Fill(Subtract(face, Offset(face, 0.f, 1.f)), kPlateEdgeLight, 0.7f);
  c.Fill(Subtract(face, Offset(face, 0.f, -1.f)), kPlateEdgeDark, 0.6f);
}

// Small capitals printed on the panel.
void Caption(Canvas& c, float l, float t, float r, float b, const std::string& text, const Colour& colour = kLabel,
             float size = 7.f, Align align = Align::kCentre)
{
  // LabelFont hands back a reference, so the size set here stays on that font. That is why each
  // helper sets the size before every use.
  Font& font = LabelFont();
  font.SetSize(size);
  // Tracking scales with the size: 7-point text gets 0.49.
  font.DrawIn(c, l, t, r, b, text, Solid(colour), align, size * 0.07f);
}

// A group name between two thin rules, spanning l..r.
void GroupHeader(Canvas& c, float l, float r, float t, float b, const std::string& text)
{
  Font& font = LabelFont();
  font.SetSize(6.5f);
  const float tracking = 0.8f;
  const float w = font.Measure(text, tracking);
  // y is rounded and then offset by half a pixel, so the one-pixel rules at y ± 0.5 cover exactly
  // one pixel row. For example, t 36 and b 45 give round(40.5) = 41, so the rule spans 41 to 42.
  const float mid = (l + r) * 0.5f, y = std::round((t + b) * 0.5f) + 0.5f;
  const Colour rule = WithAlpha(kLabelDim, 0.7f);
  // The rules are drawn only when the left one would reach past l. Otherwise only the text is
  // drawn. For example, MASTER spans 262 to 306 with mid 284; a 30-pixel word ends its left rule
  // at 284 - 15 - 4 = 265, which is past 262, so the rules are drawn.
  if (mid - w * 0.5f - 4.f > l)
  {
    c.Fill(Rect(l, y - 0.5f, mid - w * 0.5f - 4.f, y + 0.5f), rule);
    c.Fill(Rect(mid + w * 0.5f + 4.f, y - 0.5f, r, y + 0.5f), rule);
    // Short ticks hang 4 pixels down at both ends of the group.
    c.Fill(Rect(l, y - 0.5f, l + 1.f, y + 3.5f), rule);
    c.Fill(Rect(r - 1.f, y - 0.5f, r, y + 3.5f), rule);
  }
  font.DrawIn(c, l, t, r, b, text, Solid(kAccent), Align::kCentre, tracking);
}

// Tick marks around a knob centred at (cx, cy): count ticks over the knob's sweep; the
// ends and the tick numbered centreMark (none when -1) are longer and brighter.
void KnobScale(Canvas& c, float cx, float cy, float radius, int count, int centreMark, float scale = 1.f)
{
  for (int i = 0; i < count; ++i)
  {
    // Tick angles are spread evenly over the knob's sweep, so count must be at least 2. With 11
    // ticks, each step is a tenth of the sweep.
    const float a = kKnobMinAngle + (kKnobMaxAngle - kKnobMinAngle) * float(i) / float(count - 1);
    // With count 3 and centreMark 1, the ends and the middle tick are all strong. This is how the
    // bipolar knobs get a second pass over their 11 normal ticks.
    const bool strong = i == 0 || i == count - 1 || i == centreMark;
    // Each tick starts at radius and runs outward 3.2 or 2.2 pixels, times scale.
    const float inner = radius, outer = radius + (strong ? 3.2f : 2.2f) * scale;
    c.Fill(Capsule(Polar(cx, cy, a, inner), Polar(cx, cy, a, outer), strong ? 1.3f : 1.f), strong ? kLabel : kScale,
           strong ? 0.95f : 0.75f);
  }
}

// An unlit LED in its socket; the lit LED picture covers it.
void LedSocket(Canvas& c, float x, float y)
{
  // (x, y) is the top-left corner of an 8 by 8 LED, so the socket is centred 4 pixels in.
  const float cx = x + 4.f, cy = y + 4.f;
  // The socket is built in layers: a faint highlight just below, a black rim, a dim red lens lit
  // from the upper left, and a small glint.
  c.Fill(Circle(cx, cy + 0.5f, 4.6f), Hex(0xffffff), 0.1f);
  c.Fill(Circle(cx, cy, 4.4f), Hex(0x050505));
  c.Fill(Circle(cx, cy, 3.2f), Radial(cx - 0.6f, cy - 0.8f, 3.4f, Hex(0x3a2624), Hex(0x120c0c)));
  c.Fill(Circle(cx - 0.9f, cy - 1.1f, 0.8f), Hex(0xffffff), 0.15f);
}

// The shadow a key of the given size casts on the panel.
void KeyShadow(Canvas& c, float x, float y, float w, float h, float radius = 3.f)
{
  DropShadow(c, RoundRect(x, y, x + w, y + h, radius), 0.f, 1.5f, 1.5f, 0.7f);
}

// A dark slot around a slide switch.
void SwitchSlot(Canvas& c, float x, float y, float w, float h)
{
  // The outer ring runs from dark at the top to faintly light at the bottom, 2 pixels beyond the
  // switch. The next fill leaves a near-black 1-pixel border inside it.
  c.Fill(RoundRect(x - 2.f, y - 2.f, x + w + 2.f, y + h + 2.f, 3.f),
         Linear(0, y - 2.f, Hex(0x000000, 0.5f), 0, y + h + 2.f, Hex(0xffffff, 0.14f)));
  c.Fill(RoundRect(x - 1.f, y - 1.f, x + w + 1.f, y + h + 1.f, 2.5f), Hex(0x060607));
}

void Background(Canvas& c)
{
  // The panel gradient comes first, then five plates: the left header, the synthesizer, the bank
  // row, the step grid and the lower section. They leave 4-pixel gaps between rows and a 6-pixel
  // gap between the two top plates.
  c.Fill(Rect(0.f, 0.f, float(kWidth), float(kHeight)), Linear(0, 0, kPanelTop, 0, float(kHeight), kPanelBottom));
  Plate(c, 8.f, 8.f, 252.f, 122.f);
  Plate(c, 258.f, 8.f, 876.f, 122.f);
  Plate(c, 8.f, 126.f, 876.f, 184.f);
  Plate(c, 8.f, 188.f, 876.f, 576.f);
  Plate(c, 8.f, 580.f, 876.f, 662.f);
}

void Logo(Canvas& c)
{
  // The product's name, large, with a small run of steps beside it.
  Font& title = TitleFont();
  title.SetSize(30.f);
  const float x = 18.f, baseline = 43.f;
  // The shadow is drawn into its own canvas, 60 pixels high and 1.5 pixels lower than the title,
  // so the blur touches only the shadow. It is then laid under the title at 0.8.
  Canvas shadow(c.Width(), 60);
  title.Draw(shadow, x, baseline + 1.5f, "Gantrix", Solid(Hex(0x000000)), 0.5f);
  shadow.Blur(1.5f);
  c.Draw(shadow, 0, 0, 0.8f);
  // The gradient spans from 22 pixels above the baseline down to the baseline, running from light
  // through kAccent to dark.
  title.Draw(c, x, baseline, "Gantrix", LinearStops(0, baseline - 22.f, 0, baseline,
                                                     {{0.f, Hex(0xffc27a)}, {0.55f, kAccent}, {1.f, Hex(0xc8601a)}}),
             0.5f);
  // The title is measured with the same tracking it was drawn with (0.5), so the bars start 8
  // pixels after the last letter.
  const float w = title.Measure("Gantrix", 0.5f);
  // Eight bars of a step pattern.
  const int heights[8] = {6, 12, 4, 9, 14, 5, 10, 7};
  const float bx = x + w + 8.f;
  for (int i = 0; i < 8; ++i)
  {
    const float l = bx + 5.f * float(i);
    // The bars stand on the baseline, each 3.5 pixels wide at a 5-pixel pitch. Bar 4, the tallest
    // at 14, is in kAccent.
    c.Fill(Rect(l, baseline - float(heights[i]), l + 3.5f, baseline), i == 4 ? kAccent : kLabelDim, 0.9f);
  }
  // Two stacked lines of text above the bars: 13 to 21 and 21 to 29 with the baseline at 43.
  Caption(c, bx, baseline - 30.f, 248.f, baseline - 22.f, "STEP", kLabelDim, 6.5f, Align::kLeft);
  Caption(c, bx, baseline - 22.f, 248.f, baseline - 14.f, "SEQUENCER", kLabelDim, 6.5f, Align::kLeft);
}

void Header(Canvas& c)
{
  Logo(c);
  // Only shadows are painted here. The 22 by 22 and 50 by 22 boxes are where the key pictures
  // placed at these spots are expected to sit.
  KeyShadow(c, float(kPrevKey.x), float(kPrevKey.y), 22.f, 22.f);
  KeyShadow(c, float(kNextKey.x), float(kNextKey.y), 22.f, 22.f);
  KeyShadow(c, float(kLearnKey.x), float(kLearnKey.y), 50.f, 22.f);
  // Sunken fields for the program number and name, which the editor writes its text into.
  Recess(c, float(kProgramNumber.l), float(kProgramNumber.t), float(kProgramNumber.r), float(kProgramNumber.b),
         kField);
  Recess(c, float(kProgramName.l), float(kProgramName.t), float(kProgramName.r), float(kProgramName.b), kField);
  // The option menu's button is printed on the panel: the control over it is an invisible
  // click area.
  const Area m = kOptionMenu;
  KeyShadow(c, float(m.l), float(m.t), float(m.r - m.l), float(m.b - m.t));
  KeyCap(c, float(m.l), float(m.t), float(m.r), float(m.b), 3.f, kKeyDarkTop, kKeyDarkBottom, false);
  Caption(c, float(m.l) + 3.f, float(m.t) + 1.f, float(m.r) - 9.f, float(m.b) - 1.f, "MENU", kLabel, 7.5f);
  // A small down-pointing triangle 10 pixels in from the right edge, centred vertically. The MENU
  // caption stops at r - 9 to leave room for it.
  const float ax = float(m.r) - 10.f, ay = float(m.t + m.b) * 0.5f;
  c.Fill(Polygon({{ax, ay - 1.5f}, {ax + 5.f, ay - 1.5f}, {ax + 2.5f, ay + 1.5f}}), kAccent);

  Caption(c, 16.f, 81.f, 88.f, 91.f, "PROGRAM");
  Caption(c, 94.f, 81.f, 134.f, 91.f, "VERSION", kLabelDim, 6.f);
  Caption(c, float(m.l), 81.f, float(m.r), 91.f, "OPTIONS");
  Caption(c, float(kLearnKey.x), 81.f, float(kLearnKey.x + 50), 91.f, "MIDI");
}

void SynthSection(Canvas& c)
{
  Caption(c, 270.f, 16.f, 380.f, 34.f, "SYNTHESIZER", kAccent, 9.f, Align::kLeft);
  const float sx = float(kSynthOnOff.x), sy = float(kSynthOnOff.y);
  // A 20 by 10 slot for the horizontal on/off switch, with OFF to its left and ON to its right.
  SwitchSlot(c, sx, sy, 20.f, 10.f);
  Caption(c, sx - 30.f, sy, sx - 5.f, sy + 10.f, "OFF", kLabel, 7.f, Align::kRight);
  Caption(c, sx + 25.f, sy, sx + 50.f, sy + 10.f, "ON", kLabel, 7.f, Align::kLeft);

  // Group names and control titles.
  const float ht = 36.f, hb = 45.f, tt = 48.f, tb = 58.f;
  GroupHeader(c, 262.f, 306.f, ht, hb, "MASTER");
  GroupHeader(c, 310.f, 372.f, ht, hb, "GLIDE");
  GroupHeader(c, 376.f, 440.f, ht, hb, "OSC");
  GroupHeader(c, 444.f, 676.f, ht, hb, "FILTER");
  GroupHeader(c, 684.f, 748.f, ht, hb, "ENVELOPE");
  GroupHeader(c, 756.f, 820.f, ht, hb, "AMP");
  GroupHeader(c, 828.f, 868.f, ht, hb, "OUTPUT");
  auto knobTitle = [&](Spot k, const char* text) {
    // Each title is 48 pixels wide, centred over a 32-pixel knob (x - 8 to x + 40). The scale is
    // centred at (x + 16, y + 16) with radius 16.2 and 11 ticks.
    Caption(c, float(k.x) - 8.f, tt, float(k.x) + 40.f, tb, text);
    KnobScale(c, float(k.x) + 16.f, float(k.y) + 16.f, 16.2f, 11, -1);
  };
  knobTitle(kMasterTune, "TUNE");
  knobTitle(kPortamento, "TIME");
  knobTitle(kCutoff, "CUTOFF");
  knobTitle(kResonance, "RESO");
  knobTitle(kFilterEnv, "ENV");
  knobTitle(kFilterTrack, "TRACK");
  knobTitle(kFilterVelo, "VELO");
  knobTitle(kEnvDecay, "DECAY");
  knobTitle(kAmpVelocity, "VELO");
  knobTitle(kVolume, "VOLUME");
  // Bipolar knobs get a centre mark.
  for (Spot k : {kMasterTune, kFilterEnv, kFilterTrack, kFilterVelo, kAmpVelocity})
    KnobScale(c, float(k.x) + 16.f, float(k.y) + 16.f, 16.2f, 3, 1);

  // Two-position switches: first position at the top.
  auto twoWay = [&](Spot s, const char* top, const char* bottom) {
    // A 10 by 20 slot with one caption above and one below.
    SwitchSlot(c, float(s.x), float(s.y), 10.f, 20.f);
    Caption(c, float(s.x) - 12.f, float(s.y) - 10.f, float(s.x) + 22.f, float(s.y) - 3.f, top, kLabel, 6.5f);
    Caption(c, float(s.x) - 12.f, float(s.y) + 23.f, float(s.x) + 22.f, float(s.y) + 30.f, bottom, kLabel, 6.5f);
  };
  twoWay(kPortaLegato, "ON", "LEG");
  twoWay(kEnvTrigger, "SGL", "MULT");
  twoWay(kAmpMode, "ENV", "GATE");

  // Three-position switches with their positions marked to the right.
  SwitchSlot(c, float(kOctave.x), float(kOctave.y), 10.f, 30.f);
  SwitchSlot(c, float(kWaveform.x), float(kWaveform.y), 10.f, 30.f);
  Caption(c, float(kOctave.x) - 4.f, tt, float(kOctave.x) + 24.f, tb, "OCT");
  Caption(c, float(kWaveform.x) - 2.f, tt, float(kWaveform.x) + 28.f, tb, "WAVE");
  const char* feet[3] = {"16", "8", "4"};
  for (int i = 0; i < 3; ++i)
  {
    // Labels sit at rows 0, 10 and 20 pixels down, level with the three positions.
    const float y = float(kOctave.y) + 10.f * float(i);
    Caption(c, float(kOctave.x) + 12.f, y + 1.f, float(kOctave.x) + 26.f, y + 9.f, feet[i], kLabel, 6.f, Align::kLeft);
  }
  // Saw, square and noise drawn as little waves.
  const float wx = float(kWaveform.x) + 13.f;
  const Colour ink = kLabel;
  float y = float(kWaveform.y) + 5.f;
  c.Fill(Capsule({wx, y + 2.5f}, {wx + 5.f, y - 2.5f}, 1.f), ink);
  c.Fill(Capsule({wx + 5.f, y - 2.5f}, {wx + 5.f, y + 2.5f}, 1.f), ink);
  c.Fill(Capsule({wx + 5.f, y + 2.5f}, {wx + 10.f, y - 2.5f}, 1.f), ink);
  y += 10.f;
  const Point sq[] = {{wx, y + 2.5f}, {wx, y - 2.5f}, {wx + 5.f, y - 2.5f}, {wx + 5.f, y + 2.5f}, {wx + 10.f, y + 2.5f},
                      {wx + 10.f, y - 2.5f}};
  // The square wave is five segments joining six corners.
  for (int i = 0; i + 1 < 6; ++i)
    c.Fill(Capsule(sq[i], sq[i + 1], 1.f), ink);
  y += 10.f;
  // Fixed offsets make the noise wave the same on every run: 11 points joined by 10 one-pixel
  // segments.
  const float noise[] = {0.4f, -2.2f, 1.6f, -0.8f, 2.4f, -2.f, 0.9f, -1.4f, 2.1f, -0.3f, 1.2f};
  for (int i = 0; i + 1 < 11; ++i)
    c.Fill(Capsule({wx + float(i), y + noise[i]}, {wx + float(i + 1), y + noise[i + 1]}, 0.9f), ink);
}

void BankSection(Canvas& c)
{
  // The maker's badge.
  Font& title = TitleFont();
  title.SetSize(13.f);
  const float bx = 22.f, by = 160.f;
  // The badge is a disc centred at (31, 155) with radius 9, with a kAccent ring just inside its
  // edge.
  c.Fill(Circle(bx + 9.f, by - 5.f, 9.f), Linear(0, by - 14.f, Hex(0x4a4e55), 0, by + 4.f, Hex(0x1c1e21)));
  c.Fill(Ring(bx + 9.f, by - 5.f, 8.5f, 1.f), kAccent, 0.9f);
  title.DrawIn(c, bx, by - 14.f, bx + 18.f, by + 4.f, "M", Solid(kLabel));
  title.Draw(c, bx + 24.f, by, "MOORVALE", Solid(kLabel), 1.5f);
  Caption(c, bx + 24.f, by + 3.f, 210.f, by + 12.f, "D O D O V", kLabelDim, 6.5f, Align::kLeft);

  const Area f = kBankSelectMode;
  // The box's text ("MANUAL SELECT") is wider than its click area: the field is wider too.
  Recess(c, float(f.l) - 10.f, float(f.t) - 1.f, float(f.r) + 10.f, float(f.b) + 1.f, kField);
  Caption(c, float(f.l) - 6.f, 150.f, float(f.r) + 6.f, 160.f, "BANK SELECT");
  Caption(c, float(f.l) - 6.f, 161.f, float(f.r) + 6.f, 170.f, "CLICK TO CHANGE", kLabelDim, 5.5f);

  // The row captions are right-aligned to end 8 pixels left of the first bank key: 384 - 8 = 376.
  const float lr = float(BankX(0)) - 8.f;
  Caption(c, 320.f, float(kBankKeyY), lr, float(kBankKeyY + 20), "BANK", kLabel, 7.f, Align::kRight);
  Caption(c, 320.f, float(kBankEnableY), lr, float(kBankEnableY + 18), "CHAIN", kLabel, 7.f, Align::kRight);
  Caption(c, 320.f, float(kBankLedY), lr, float(kBankLedY + 8), "PLAYING", kLabel, 6.5f, Align::kRight);
  for (int b = 0; b < kBanks; ++b)
  {
    const float x = float(BankX(b));
    // The key shadow runs from x + 1 to x + 31 and is 20 high, at the 30-pixel bank pitch. The LED
    // socket sits at x + 12 on the LED row.
    DropShadow(c, RoundRect(x + 1.f, float(kBankKeyY), x + 31.f, float(kBankKeyY) + 20.f, 3.f), 0.f, 1.5f, 1.5f,
               0.7f);
    LedSocket(c, x + 12.f, float(kBankLedY));
  }
}

void StepGrid(Canvas& c)
{
  // Every other group of four steps is a shade lighter, as on a drum machine.
  for (int g = 0; g < 4; g += 2)
  {
    // Runs for g = 0 and 2, so steps 0–3 and 8–11 are tinted. For g = 0, l = 110 - 8 = 102 and r =
    // StepX(4) - 8 = 294. For g = 2 the tint spans 486 to 678.
    const float l = float(StepX(4 * g)) - 8.f, r = float(StepX(4 * g + 4)) - 8.f;
    c.Fill(RoundRect(l, 192.f, r, 572.f, 4.f), Hex(0xffffff), 0.035f);
  }
  for (int j = 0; j < kSteps; ++j)
  {
    const float x = float(StepX(j));
    // A red field 20 pixels wide at x + 4 for the step number digits.
    Recess(c, x + 4.f, float(kStepFieldTop), x + 24.f, float(kStepFieldBottom), kFieldRed);
    LedSocket(c, x + 12.f, float(kStepLedY));
    for (int r = 0; r < kKnobRows; ++r)
    {
      // Scales are centred on each 32-pixel knob. Pitch and octave get a strong centre tick at
      // indices 6 and 4.
      const float cx = x + 16.f, cy = float(KnobRowY(r)) + 16.f;
      switch (r)
      {
      case 0: KnobScale(c, cx, cy, 16.2f, 13, 6); break;   // pitch: every second semitone
      case 1: KnobScale(c, cx, cy, 16.2f, 9, 4); break;    // octave: one mark per octave
      default: KnobScale(c, cx, cy, 16.2f, 11, -1); break;
      }
    }
    // The mute key shadow is 22 by 14, offset 2 right and 2 down from the spot (x + 3, kMuteKeyY).
    KeyShadow(c, x + 5.f, float(kMuteKeyY) + 2.f, 22.f, 14.f);
  }

  // Row labels: the row menus' click areas lie over them.
  auto rowLabel = [&](Area a, const char* text) {
    const float l = float(a.l), t = float(a.t), r = float(a.r), b = float(a.b);
    // A bevelled dark button: its rim is the rounded rect minus one inset by a pixel, filled with
    // a light-to-dark gradient.
    c.Fill(RoundRect(l, t, r, b, 3.f), Linear(0, t, Hex(0x3e4147), 0, b, Hex(0x2a2c30)));
    c.Fill(Subtract(RoundRect(l, t, r, b, 3.f), RoundRect(l + 1.f, t + 1.f, r - 1.f, b - 1.f, 2.f)),
           Linear(0, t, Hex(0x5e626a), 0, b, Hex(0x141517)));
    Caption(c, l + 4.f, t, r - 12.f, b, text, kLabel, 7.5f, Align::kLeft);
    const float ax = r - 11.f, ay = (t + b) * 0.5f;
    c.Fill(Polygon({{ax, ay - 1.5f}, {ax + 6.f, ay - 1.5f}, {ax + 3.f, ay + 2.f}}), kAccent);
  };
  rowLabel(kSkipLabel, "SKIP");
  rowLabel(kPitchLabel, "PITCH");
  rowLabel(kOctaveLabel, "OCTAVE");
  rowLabel(kVelocityLabel, "VELOCITY");
  rowLabel(kGateLabel, "GATE");
  rowLabel(kMuteLabel, "MUTE");
  // A hint under the SKIP label, between y 222 and 230.
  Caption(c, 16.f, 222.f, 94.f, 230.f, "CLICK # TO SKIP", kLabelDim, 5.5f, Align::kLeft);

  for (const auto& [box, text] : {std::pair{kControlABox, "CONTROL A"}, std::pair{kControlBBox, "CONTROL B"}})
  {
    // Each caption sits 3 to 12 pixels above its box.
    Caption(c, float(box.l), float(box.t) - 12.f, float(box.r), float(box.t) - 3.f, text, kLabel, 7.f, Align::kLeft);
    // Long target names run a little past the box: the field leaves them room.
    Recess(c, float(box.l) - 2.f, float(box.t), float(box.r) + 3.f, float(box.b), kField);
  }
}

void LowerSection(Canvas& c)
{
  // Tempo: big knob and its read-out.
  const Spot k = kTempoKnob;
  // The tempo knob is 40 pixels wide, so it is centred at +20 with radius 20.2. Scale 1.2
  // lengthens its ticks.
  KnobScale(c, float(k.x) + 20.f, float(k.y) + 20.f, 20.2f, 11, -1, 1.2f);
  // The read-out field runs from 4 pixels before the first digit to 11 after the last: 67 to 102
  // across and 606 to 625 down.
  const float dl = float(kTempoDigitX[0]) - 4.f, dt = float(kTempoDigitY) - 3.f;
  const float dr = float(kTempoDigitX[2]) + 11.f;
  Caption(c, dl, kCaptionTop, dr, kCaptionBottom, "TEMPO");
  Recess(c, dl, dt, dr, float(kTempoDigitY) + 16.f, kFieldRed);
  Caption(c, dl, float(kTempoDigitY) + 19.f, dr, float(kTempoDigitY) + 27.f, "BPM", kLabelDim, 6.5f);

  Caption(c, float(kSwingKnob.x) - 8.f, kCaptionTop, float(kSwingKnob.x) + 40.f, kCaptionBottom, "SWING");
  // Swing is marked at its middle tick, number 5 of 11.
  KnobScale(c, float(kSwingKnob.x) + 16.f, float(kSwingKnob.y) + 16.f, 16.2f, 11, 5);

  // Transport keys.
  KeyShadow(c, float(kPlayKey.x), float(kPlayKey.y), 52.f, 36.f, 4.f);
  KeyShadow(c, float(kResetKey.x), float(kResetKey.y), 52.f, 36.f, 4.f);
  KeyShadow(c, float(kRecordKey.x), float(kRecordKey.y), 36.f, 36.f, 4.f);
  Caption(c, float(kPlayKey.x), kCaptionTop, float(kPlayKey.x) + 52.f, kCaptionBottom, "PLAY");
  Caption(c, float(kResetKey.x), kCaptionTop, float(kResetKey.x) + 52.f, kCaptionBottom, "RESET");
  Caption(c, float(kRecordKey.x) - 4.f, kCaptionTop, float(kRecordKey.x) + 40.f, kCaptionBottom, "REC");

  // Option keys with a caption each and a group name below.
  auto dotKey = [&](int x, const char* text) {
    // Each option key shadow is 32 by 28, with a caption 36 wide over it.
    KeyShadow(c, float(x), float(kOptionKeyY), 32.f, 28.f);
    Caption(c, float(x) - 2.f, kCaptionTop, float(x) + 34.f, kCaptionBottom, text, kLabel, 6.5f);
  };
  dotKey(kResetOnPlay.x, "RESET");
  dotKey(kLoop.x, "LOOP");
  const char* modes[5] = {"FWD", "REV", "F/R", "R/F", "RND"};
  for (int m = 0; m < 5; ++m)
    dotKey(ModeX(m), modes[m]);
  dotKey(kNoteToPlay.x, "PLAY");
  dotKey(kNoteToStop.x, "STOP");
  dotKey(kNoteToTranspose.x, "TRANS");
  const float gt = 636.f, gb = 646.f;
  // Each header spans from its first key's left edge to its last key's right edge (+32).
  GroupHeader(c, float(kResetOnPlay.x), float(kLoop.x) + 32.f, gt, gb, "ON PLAY");
  GroupHeader(c, float(ModeX(0)), float(ModeX(4)) + 32.f, gt, gb, "DIRECTION");
  GroupHeader(c, float(kNoteToPlay.x), float(kNoteToTranspose.x) + 32.f, gt, gb, "NOTE IN");

  for (const auto& [box, text] : {std::pair{kPivotKeyBox, "PIVOT"}, std::pair{kMidiChannelBox, "CHANNEL"}})
  {
    Caption(c, float(box.l) - 8.f, kCaptionTop, float(box.r) + 8.f, kCaptionBottom, text, kLabel, 6.5f);
    Recess(c, float(box.l), float(box.t), float(box.r), float(box.b), kField);
  }
  // The MIDI header spans both boxes, from 782 to 862.
  GroupHeader(c, float(kPivotKeyBox.l), float(kMidiChannelBox.r), gt, gb, "MIDI");
}

} // namespace

Canvas MakeBackground()
{
  Canvas c(kWidth, kHeight);
  Background(c);
  Header(c);
  SynthSection(c);
  BankSection(c);
  StepGrid(c);
  LowerSection(c);
  // The panel is one opaque picture.
  c.MakeOpaque();
  return c;
}

} // namespace art
