#pragma once
// The incoming keys that are down: a fixed set of 128 notes with their velocities, so that
// keeping them never allocates on the audio thread.

#include <array>

class HeldNotes
{
public:
  // Velocity above 0 holds the note (once); 0 or less releases it.
  void Add(int note, int velocity)
  {
    if (note < 0 || note >= kNumNotes)
      return;
    if (velocity <= 0)
    {
      Remove(note);
      return;
    }
    if (mVelocity[static_cast<size_t>(note)] == 0)
      ++mCount;
    mVelocity[static_cast<size_t>(note)] = velocity;
  }
  void Remove(int note)
  {
    if (note < 0 || note >= kNumNotes || mVelocity[static_cast<size_t>(note)] == 0)
      return;
    mVelocity[static_cast<size_t>(note)] = 0;
    --mCount;
  }
  void Clear()
  {
    mVelocity.fill(0);
    mCount = 0;
  }
  int Count() const { return mCount; }
  bool IsHeld(int note) const { return note >= 0 && note < kNumNotes && mVelocity[static_cast<size_t>(note)] > 0; }

private:
  static constexpr int kNumNotes = 128;
  std::array<int, kNumNotes> mVelocity{};
  int mCount = 0;
};
