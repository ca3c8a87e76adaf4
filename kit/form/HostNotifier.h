#pragma once
// The plug-in's notifications on their way to a host that takes them as direct calls (VST2's
// callback): the host hears each on a thread it expects and never while the plug-in lock is
// held, since a host may hold a lock of its own while it calls the plug-in. Told on the
// editor's own thread, a notification waits for the host's next idle call and is delivered
// there, on the host's thread (DeliverFromEditor); told with the plug-in lock held, it waits
// until the call that took the lock has left it (DeliverLocked); otherwise it is delivered
// at once. Each way keeps the order in which notifications were told.
//
// Threads: SetLock and SetEditor on the constructing thread, before any other thread calls;
// Notify on any thread; DeliverLocked on any thread without the plug-in lock (it never
// waits: a thread that is delivering already takes these along); DeliverFromEditor on the
// host's thread.

#include <functional>
#include <utility>

#include "kit/form/HostNotificationQueue.h"

class IEditorThread;
class WDL_Mutex;

class HostNotifier
{
public:
  using Notification = HostNotificationQueue::Notification;
  // Hands one notification to the host (the form's translation).
  using Deliver = std::function<void(const Notification&)>;

  explicit HostNotifier(Deliver deliver) : mDeliver(std::move(deliver)) {}

  // The plug-in's lock: told with it held, a notification waits.
  void SetLock(const WDL_Mutex* lock) { mLock = lock; }
  // The editor's thread, when there is an editor: told there, a notification waits.
  void SetEditor(const IEditorThread* editor) { mEditor = editor; }

  void Notify(const Notification& notification);
  // What was told under the lock, once the caller has left it.
  void DeliverLocked();
  // What the editor's thread told, on the host's thread.
  void DeliverFromEditor();

private:
  Deliver mDeliver;
  const WDL_Mutex* mLock = nullptr;
  const IEditorThread* mEditor = nullptr;
  HostNotificationQueue mFromEditor;
  HostNotificationQueue mUnderLock; // told with the lock held, by any thread
};
