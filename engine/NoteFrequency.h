#pragma once
// Pitch indices in 1/128 semitone (index = MIDI note x 128; 0..17280 covers notes 0..135)
// and their fixed frequencies: linear between whole semitones, read from two tables.
// Reads constant tables only; safe on any thread.

inline constexpr int kPitchIndexPerNote = 128;
inline constexpr int kMaxPitchIndex = 17280;

double NoteToFrequency(int pitchIndex);
