/*
 * Runs RunUpdateCheck on one std::thread, which stores its outcome under mMutex and then raises
 * mAnswered; TakeAnswer and Abandon both join the thread, and that join frees the worker for the
 * next Start.
 */
#include "UpdateCheckWorker.h"

#include <cstdio>
#include <system_error>

UpdateCheckWorker::~UpdateCheckWorker()
{
  // Joining here is required: destroying a joinable std::thread calls std::terminate.
  Abandon();
}

bool UpdateCheckWorker::Start(const UpdateCheckSettings& settings, std::function<void()> onAnswer)
{
  if (mThread.joinable())
    return false;
  // Both flags are reset before the thread exists, so a new check never sees the previous one's
  // cancel or answer.
  mCancel.store(false, std::memory_order_release);
  mAnswered.store(false, std::memory_order_release);
  try
  {
    mThread = std::thread([this, settings, onAnswer = std::move(onAnswer)] {
      UpdateCheckOutcome outcome = RunUpdateCheck(settings, &mCancel);
      {
        std::lock_guard<std::mutex> lock(mMutex);
        mAnswer = std::move(outcome);
      }
      mAnswered.store(true, std::memory_order_release);
      if (onAnswer && !mCancel.load(std::memory_order_acquire))
        onAnswer();
    });
  }
  catch (const std::system_error& error)
  {
    // std::thread throws std::system_error when no thread can be started; mThread then stays
    // unjoinable.
    std::fprintf(stderr, "CheckForUpdate: no thread for the check: %s\n", error.what());
    return false;
  }
  return true;
}

std::optional<UpdateCheckOutcome> UpdateCheckWorker::TakeAnswer()
{
  if (!mThread.joinable() || !mAnswered.load(std::memory_order_acquire))
    return std::nullopt;
  // The answer is stored before mAnswered is set, yet the worker may still be running onAnswer;
  // the join waits for that too.
  mThread.join();
  std::lock_guard<std::mutex> lock(mMutex);
  return std::move(mAnswer);
}

void UpdateCheckWorker::Abandon()
{
  if (!mThread.joinable())
    return;
  mCancel.store(true, std::memory_order_release);
  mThread.join();
  std::lock_guard<std::mutex> lock(mMutex);
  mAnswer = UpdateCheckOutcome();
}
