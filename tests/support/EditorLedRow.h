#pragma once
// Where the editor's row of 16 step LEDs lies in its picture (8 x 8 each, 48 pixels apart
// from x = 122, at y = 220), with a pixel of margin: the tests that watch playback on the
// screen read this strip.

inline constexpr int kLedRowX = 120, kLedRowY = 219, kLedRowWidth = 48 * 15 + 12, kLedRowHeight = 10;
