/*
 * Builds a picture of the whole editor from the drawn images. It takes the background, places each
 * control's picture at its Layout.h spot in a chosen frame, and sets sample text in the boxes, so
 * the panel and the controls can be checked together. Put cuts one frame out of a vertical strip,
 * Knob picks the frame from a 0 to 1 value, and Text draws with a font sized by cell height. The
 * plug-in build adds the sync overlay, its key and the division box.
 */
#include "Preview.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Controls.h"
#include "Images.h"
#include "Layout.h"
#include "Style.h"
#include "engine/ProductVersion.h"

namespace art {

namespace {

using namespace layout;

// Draws frame i (0-based) of an image at (x, y), cut to w x h when given.
void Put(Canvas& c, const Image& image, int frame, int x, int y, int w = -1, int h = -1)
{
  // Frames are stacked top to bottom in equal heights of height / frames. A given w or h smaller
  // than the frame crops from its top-left corner.
  const int fw = image.canvas.Width(), fh = image.canvas.Height() / image.frames;
  const Canvas one = image.canvas.Crop(0, fh * frame, w < 0 ? fw : std::min(w, fw), h < 0 ? fh : std::min(h, fh));
  c.Draw(one, x, y);
}

// Text the way the editor's text styles draw it: size as the cell height, a colour with
// alpha, centred in the box unless told otherwise.
void Text(Canvas& c, const char* family, float size, const Colour& colour, Area box, const std::string& text,
          Align align = Align::kCentre)
{
  Font font(family, false);
  font.SetCellHeight(size);
  font.DrawIn(c, float(box.l), float(box.t), float(box.r), float(box.b), text, Solid(colour), align);
}

const Colour kKnobText = Hex(0xffffc0, 160.f / 255.f);
const Colour kBoxText = Hex(0xffffff, 192.f / 255.f);

void Knob(Canvas& c, const Images& images, Spot at, float value, const std::string& text, bool big = false)
{
  const Image& image = images.Get(big ? "knob_big" : "knob");
  // The value is rounded to a frame from 0 to 64. For example, 0.62 gives int(0.5 + 39.68) = 40.
  Put(c, image, std::clamp(int(0.5f + value * 64.f), 0, 64), at.x, at.y);
  if (!text.empty())
    Text(c, "Arial", 14.f, kKnobText, {at.x - 4, at.y + 33, at.x + 36, at.y + 43}, text);
}

} // namespace

Canvas MakePreview(const Images& images, bool pluginBuild)
{
  Canvas c = images.Get("back").canvas;
  // Header.
  Text(c, "Arial", 15.f, Hex(0xffffff, 160.f / 255.f), kProgramNumber, "07");
  Text(c, "Arial", 15.f, Hex(0xffffff, 160.f / 255.f), kProgramName, "Rolling Bassline");
  Put(c, images.Get("prev"), 0, kPrevKey.x, kPrevKey.y);
  Put(c, images.Get("next"), 1, kNextKey.x, kNextKey.y);
  Put(c, images.Get("learn"), 0, kLearnKey.x, kLearnKey.y);
  Text(c, "Verdana", 12.f, Hex(0xffffff, 0.5f), kVersionText, kProductVersionLabel, Align::kLeft);

  // Synthesizer.
  Put(c, images.Get("switch2horiz"), 1, kSynthOnOff.x, kSynthOnOff.y);
  // The ten values and texts pair with kSynthKnobs in order.
  const float knobValues[] = {0.5f, 0.12f, 0.62f, 0.35f, 0.7f, 0.5f, 0.4f, 0.5f, 0.5f, 0.5f};
  const char* knobTexts[] = {"0", "0.011", "1828", "0.35", "0.40", "0.00", "-0.20", "0.50", "0.00", "0.0"};
  for (int i = 0; i < 10; ++i)
    Knob(c, images, kSynthKnobs[i], knobValues[i], knobTexts[i]);
  Put(c, images.Get("switch2orange"), 0, kPortaLegato.x, kPortaLegato.y);
  Put(c, images.Get("switch2orange"), 1, kEnvTrigger.x, kEnvTrigger.y);
  Put(c, images.Get("switch2orange"), 0, kAmpMode.x, kAmpMode.y);
  Put(c, images.Get("switch3orange"), 1, kOctave.x, kOctave.y);
  Put(c, images.Get("switch3orange"), 0, kWaveform.x, kWaveform.y);

  // Banks: bank 3 shown and chained with 4, playback in bank 4.
  Text(c, "Arial", 14.f, kBoxText, {kBankSelectMode.l, kBankSelectMode.t + 1, kBankSelectMode.r, kBankSelectMode.b},
       "MANUAL SELECT");
  for (int b = 0; b < kBanks; ++b)
  {
    const int x = BankX(b);
    // Index 2 is the key labelled 3. A pressed key (frame 1) moves its number down one pixel.
    // Chain is lit for the banks labelled 3 and 4, and both LED pictures go on bank 4's socket.
    const bool on = b == 2;
    Put(c, images.Get("button"), on ? 1 : 0, x, kBankKeyY);
    Text(c, "Arial", 14.f, Hex(0x000000, 0.75f), {x, kBankKeyY + (on ? 3 : 2), x + 32, kBankKeyY + 20},
         std::to_string(b + 1));
    Put(c, images.Get("button_chain"), (b == 2 || b == 3) ? 1 : 0, x + 3, kBankEnableY);
  }
  Put(c, images.Get("led"), 0, BankX(3) + 12, kBankLedY);
  Put(c, images.Get("led_blue"), 0, BankX(3) + 12, kBankLedY);

  // Step grid of the shown bank.
  const Image& digits = images.Get("digits");
  for (int j = 0; j < kSteps; ++j)
  {
    const int x = StepX(j);
    // Step 7 (j 6) shows digits frame 10 alone. Every other step splits its number into tens and
    // units, so step 12 shows frames 1 and 2 at x + 6 and x + 14, with the units cut to 10 wide.
    if (j == 6)
      Put(c, digits, 10, x + 11, kStepFieldTop, -1, 14);
    else
    {
      const int n = j + 1;
      Put(c, digits, n / 10, x + 6, kStepFieldTop, -1, 14);
      Put(c, digits, n % 10, x + 14, kStepFieldTop, 10, 14);
    }
    // Sample values come from simple formulas. For j 3: pitch 15 % 13 - 6 = -4, velocity 70 + 111
    // % 58 = 123, and gate 1, which shows "---".
    const int pitch = (j * 5) % 13 - 6, octave = (j % 5 == 0) ? 1 : 0, velocity = 70 + (j * 37) % 58;
    const float gate = (j % 4 == 3) ? 1.f : 0.2f + 0.05f * float(j % 7);
    char gateText[16];
    std::snprintf(gateText, sizeof gateText, "%.2f", gate);
    const int ca = (j * 29) % 128, cb = (j * 8) % 128;
    // Each range is mapped onto 0 to 1: pitch -12 to 12 over 24, octave -4 to 4 over 8, and
    // velocity and both controllers over 127.
    Knob(c, images, {x, KnobRowY(0)}, float(pitch + 12) / 24.f, std::to_string(pitch));
    Knob(c, images, {x, KnobRowY(1)}, float(octave + 4) / 8.f, std::to_string(octave));
    Knob(c, images, {x, KnobRowY(2)}, float(velocity) / 127.f, std::to_string(velocity));
    Knob(c, images, {x, KnobRowY(3)}, gate, gate >= 1.f ? "---" : gateText);
    Knob(c, images, {x, KnobRowY(4)}, float(ca) / 127.f, std::to_string(ca));
    Knob(c, images, {x, KnobRowY(5)}, float(cb) / 127.f, std::to_string(cb));
    Put(c, images.Get("button_mute"), (j == 2 || j == 11) ? 1 : 0, x + 3, kMuteKeyY);
  }
  // The blue LED marks the tenth step (index 9).
  Put(c, images.Get("led_blue"), 0, StepX(9) + 12, kStepLedY);
  Text(c, "Arial", 12.f, kBoxText, {kControlABox.l, kControlABox.t + 3, kControlABox.r, kControlABox.b - 2}, "Pan");
  Text(c, "Arial", 12.f, kBoxText, {kControlBBox.l, kControlBBox.t + 3, kControlBBox.r, kControlBBox.b - 2},
       "Modulation Wheel");

  // Lower section.
  Knob(c, images, kTempoKnob, 119.f / 959.f, "", true);
  const int tempo = 120;
  // The read-out of 120 uses digit frames 1, 2 and 0, with the last cut to 11 pixels wide.
  Put(c, digits, tempo / 100, kTempoDigitX[0], kTempoDigitY, -1, 14);
  Put(c, digits, (tempo / 10) % 10, kTempoDigitX[1], kTempoDigitY, -1, 14);
  Put(c, digits, tempo % 10, kTempoDigitX[2], kTempoDigitY, 11, 14);
  Knob(c, images, kSwingKnob, 0.5f, "50%");
  Put(c, images.Get("button_play"), 1, kPlayKey.x, kPlayKey.y);
  Put(c, images.Get("button_reset"), 0, kResetKey.x, kResetKey.y);
  Put(c, images.Get("button_record"), 0, kRecordKey.x, kRecordKey.y);
  // Frame 1 is drawn for reset-on-play, loop, the third direction key (F/R) and the transpose key;
  // frame 0 for the rest.
  Put(c, images.Get("button_big"), 1, kResetOnPlay.x, kOptionKeyY);
  Put(c, images.Get("button_big"), 1, kLoop.x, kOptionKeyY);
  for (int m = 0; m < 5; ++m)
    Put(c, images.Get("button_big"), m == 2 ? 1 : 0, ModeX(m), kOptionKeyY);
  Put(c, images.Get("button_big"), 0, kNoteToPlay.x, kOptionKeyY);
  Put(c, images.Get("button_big"), 0, kNoteToStop.x, kOptionKeyY);
  Put(c, images.Get("button_big"), 1, kNoteToTranspose.x, kOptionKeyY);
  // The pivot text is drawn at alpha 64/255, fainter than the 192/255 of the other boxes.
  Text(c, "Arial", 14.f, Hex(0xffffff, 64.f / 255.f), {kPivotKeyBox.l, kPivotKeyBox.t + 1, kPivotKeyBox.r, kPivotKeyBox.b},
       "C3");
  Text(c, "Arial", 14.f, kBoxText, {kMidiChannelBox.l, kMidiChannelBox.t + 1, kMidiChannelBox.r, kMidiChannelBox.b},
       "1");
  if (pluginBuild)
  {
    // Only in the plug-in build: the overlay picture with the sync key and the division box on it.
    Put(c, images.Get("sync2host"), 0, kSyncOverlay.x, kSyncOverlay.y);
    Put(c, images.Get("button_big"), 1, kSyncKey.x, kSyncKey.y);
    Text(c, "Arial", 14.f, kBoxText, {kDivisionBox.l, kDivisionBox.t + 1, kDivisionBox.r, kDivisionBox.b}, "1/16");
  }
  return c;
}

} // namespace art
