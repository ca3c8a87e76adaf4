#pragma once
// The update check on a thread of its own: the editor starts it and goes on, the worker
// asks the server and keeps the outcome, the editor's thread collects it when it is told
// (onAnswer) and shows it. One check at a time; abandoning one ends its request within a
// short, bounded time and drops its answer.
//
// Threads: Start, TakeAnswer, Running and Abandon on one thread at a time (the editor's, or
// the one that destroys the plug-in); onAnswer runs on the worker.

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/options/UpdateCheck.h"

class UpdateCheckWorker
{
public:
  UpdateCheckWorker() = default;
  // Abandons a check that runs.
  ~UpdateCheckWorker();
  UpdateCheckWorker(const UpdateCheckWorker&) = delete;
  UpdateCheckWorker& operator=(const UpdateCheckWorker&) = delete;

  // Starts a check with these settings unless one runs or its answer waits to be taken:
  // then nothing starts and the result is false. onAnswer runs on the worker once the
  // answer can be taken; it must only wake the thread that takes it.
  bool Start(const UpdateCheckSettings& settings, std::function<void()> onAnswer);
  // The answer of the last check, once, when it has come; nothing otherwise.
  std::optional<UpdateCheckOutcome> TakeAnswer();
  // A check was started and its answer has not been taken yet.
  bool Running() const { return mThread.joinable(); }
  // Ends a check that runs (its request is given up within kHttpCancelPollMs) and waits for
  // its thread; its answer is dropped.
  void Abandon();

private:
  std::thread mThread;
  std::atomic<bool> mCancel{false};
  std::atomic<bool> mAnswered{false};
  std::mutex mMutex; // guards mAnswer between the worker and the taking thread
  UpdateCheckOutcome mAnswer;
};
