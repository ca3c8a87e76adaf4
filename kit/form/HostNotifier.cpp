/*
 * Routes each notification by the calling thread: into the editor queue, into the under-lock
 * queue, or straight to the deliver function. The queues are emptied later, when the host may hear
 * them.
 */
#include "HostNotifier.h"

#include <cstdio>

#include "kit/base/WDL_Mutex.h"
#include "kit/graphics/IEditorThread.h"

void HostNotifier::Notify(const Notification& notification)
{
  if (mEditor && mEditor->OnEditorThread())
  {
    if (!mFromEditor.Push(notification))
      std::fprintf(stderr, "HostNotifier: the host has not asked for the editor's news for a long time; one dropped\n");
    return;
  }
  // Holders of the lock take turns, so they push one at a time.
  if (mLock && mLock->IsHeldByThisThread())
  {
    if (!mUnderLock.Push(notification))
      std::fprintf(stderr, "HostNotifier: the host has not been told for a long time; a notification dropped\n");
    return;
  }
  mDeliver(notification);
}

void HostNotifier::DeliverLocked()
{
  // Nothing goes out while the caller still holds the lock. TryDrain lets a thread skip the work
  // when another thread is already delivering.
  if (mUnderLock.Empty() || (mLock && mLock->IsHeldByThisThread()))
    return;
  mUnderLock.TryDrain([this](const Notification& n) { mDeliver(n); });
}

void HostNotifier::DeliverFromEditor()
{
  mFromEditor.Drain([this](const Notification& n) { mDeliver(n); });
}
