#include "X11SharedImage.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>

#include "X11Errors.h"

namespace {

// Rows of the band the segment holds: large pictures go in several puts, so the segment
// stays small beside the frame buffer.
constexpr int kBandRows = 128;

} // namespace

struct X11SharedImage
{
  bool mUsable = false;
  XShmSegmentInfo mSegment{};
  XImage* mImage = nullptr;
  int mWidth = 0;
};

X11Context::X11Context() = default;

X11Context::~X11Context() = default;

namespace {

void Release(Display* display, X11SharedImage& shared)
{
  if (shared.mImage)
  {
    XShmDetach(display, &shared.mSegment);
    XSync(display, False);
    shared.mImage->data = nullptr;
    XDestroyImage(shared.mImage);
    shared.mImage = nullptr;
  }
  if (shared.mSegment.shmaddr)
  {
    shmdt(shared.mSegment.shmaddr);
    shared.mSegment.shmaddr = nullptr;
  }
  shared.mWidth = 0;
}

// A segment of kBandRows rows of width pixels attached on both sides; false when the
// server or the system refuses.
bool Attach(X11Context& ctx, X11SharedImage& shared, int width)
{
  Release(ctx.mDisplay, shared);
  shared.mImage = XShmCreateImage(ctx.mDisplay, ctx.mVisual, static_cast<unsigned>(ctx.mDepth), ZPixmap, nullptr,
                                  &shared.mSegment, static_cast<unsigned>(width), kBandRows);
  if (!shared.mImage)
    return false;
  const size_t bytes = static_cast<size_t>(shared.mImage->bytes_per_line) * kBandRows;
  shared.mSegment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (shared.mSegment.shmid < 0)
    return false;
  void* address = shmat(shared.mSegment.shmid, nullptr, 0);
  // Removed once both sides let go, also when the process ends without doing so.
  shmctl(shared.mSegment.shmid, IPC_RMID, nullptr);
  if (address == reinterpret_cast<void*>(-1))
    return false;
  shared.mSegment.shmaddr = static_cast<char*>(address);
  shared.mSegment.readOnly = True;
  shared.mImage->data = shared.mSegment.shmaddr;
  const long errorsBefore = ErrorCount(ctx.mDisplay);
  XShmAttach(ctx.mDisplay, &shared.mSegment);
  XSync(ctx.mDisplay, False);
  if (ErrorCount(ctx.mDisplay) != errorsBefore)
  {
    // A server on another machine, for one: the image stays unattached.
    shared.mImage->data = nullptr;
    XDestroyImage(shared.mImage);
    shared.mImage = nullptr;
    return false;
  }
  shared.mWidth = width;
  return true;
}

} // namespace

void ReleaseSharedImage(X11Context& ctx)
{
  if (ctx.mSharedImage)
    Release(ctx.mDisplay, *ctx.mSharedImage);
  ctx.mSharedImage.reset();
}

bool PutThroughSharedMemory(X11Context& ctx, Window window, const FrameBuffer& buffer, const IRECT& area, int x, int y)
{
  if (!ctx.mSharedImage)
  {
    ctx.mSharedImage = std::make_unique<X11SharedImage>();
    ctx.mSharedImage->mUsable = XShmQueryExtension(ctx.mDisplay) == True;
  }
  X11SharedImage& shared = *ctx.mSharedImage;
  if (!shared.mUsable)
    return false;
  if (shared.mWidth < area.W() && !Attach(ctx, shared, std::max(area.W(), buffer.Width())))
  {
    Release(ctx.mDisplay, shared);
    shared.mUsable = false;
    return false;
  }
  GC gc = XCreateGC(ctx.mDisplay, window, 0, nullptr);
  const size_t rowBytes = static_cast<size_t>(area.W()) * sizeof(uint32_t);
  for (int top = area.T; top < area.B; top += kBandRows)
  {
    const int rows = std::min(kBandRows, area.B - top);
    for (int row = 0; row < rows; ++row)
      std::memcpy(shared.mSegment.shmaddr + static_cast<size_t>(row) * shared.mImage->bytes_per_line,
                  buffer.Row(top + row) + area.L, rowBytes);
    XShmPutImage(ctx.mDisplay, window, gc, shared.mImage, 0, 0, x, y + (top - area.T), static_cast<unsigned>(area.W()),
                 static_cast<unsigned>(rows), False);
    // The server has read the band before it is written again.
    XSync(ctx.mDisplay, False);
  }
  XFreeGC(ctx.mDisplay, gc);
  return true;
}
