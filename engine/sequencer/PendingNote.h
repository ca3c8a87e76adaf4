#pragma once
// A step note waiting for its note-on (offset >= 0) or counting its gate down to the
// note-off (offset -1, gate > 0). Empty: offset -1, gate -1.

#include <limits>

struct PendingNote
{
  int mNote = 0;
  int mGate = -1;
  int mVelocity = 0;
  int mOffset = -1;
  bool mTie = false;

  PendingNote() = default;
  PendingNote(int note, int gate, int velocity, int offset, bool tie)
    : mNote(note), mGate(gate), mVelocity(velocity), mOffset(offset), mTie(tie) {}

  bool IsSounding() const { return mOffset < 0 && mGate > 0; }
  void Clear() { mOffset = -1; mGate = -1; }
  void MarkSent() { mOffset = -1; }

  // Samples from now on in which the per-sample service only counts the gate down: 0 while
  // the note-on is due, gate - 1 while it sounds (the sample after those ends the note).
  int QuietSamples() const
  {
    if (mOffset >= 0)
      return 0;
    return mGate > 0 ? mGate - 1 : kNoEvent;
  }
  // The gate countdown of n quiet samples at once.
  void CountDown(int n)
  {
    if (IsSounding())
      mGate -= n;
  }

  static constexpr int kNoEvent = std::numeric_limits<int>::max();
};
