// The graphics object: its window system, controls, the parameter values other threads
// leave for the GUI thread, the GUI loop, and menus and dialogs.

#include "IGraphics.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <strings.h>
#include <system_error>
#include <thread>

#include "FilePrompt.h"
#include "IPopupMenu.h"
#include "MonotonicClock.h"
#include "EditorScale.h"
#include "backends/x11/IGraphicsX11.h"
#include "controls/IBitmapControl.h"
#include "controls/IControl.h"
#include "drawing/IImage.h"
#include "drawing/ImageCache.h"
#include "drawing/TextRenderer.h"
#include "kit/plug/IParam.h"
#include "kit/plug/IPlugBase.h"

namespace {

// "<title>: <text>" on one line: each line break of the text becomes the two characters \n.
void WriteMessageBoxLine(const char* title, const char* text)
{
  // The text is escaped so that a message always takes exactly one line of stderr: title "Error"
  // with text "a", line break, "b" gives Error: a\nb with a literal backslash and n.
  std::string line = title;
  line += ": ";
  for (const char* c = text; *c; ++c)
  {
    if (*c == '\n')
      line += "\\n";
    else
      line += *c;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// Readies the pictures and fonts of a frame on threads of their own while the caller goes
// on with the window system (round trips to another process); they are joined when it goes.
// The fonts start at once; the pictures once the scale is known, the largest picture on one
// thread, the others from the smallest up on the other. Without threads the first draw
// does the work.
class DrawingPreparation
{
public:
  DrawingPreparation() = default;
  // Joining here makes the object's scope a barrier: OpenWith and ApplyScale do not go past it
  // until every decode started through it has finished.
  ~DrawingPreparation()
  {
    for (std::thread& thread : mThreads)
      if (thread.joinable())
        thread.join();
  }
  DrawingPreparation(const DrawingPreparation&) = delete;
  DrawingPreparation& operator=(const DrawingPreparation&) = delete;

  void StartFonts() { Start([] { TextRenderer::Prepare(); }); }
  // The pictures of a scale; once per scale.
  void StartImages(int percent)
  {
    // mScales makes a repeated percent a no-op. OpenWith may ask twice, once with its guess and
    // once with the settled scale, and when the two match no second pair of threads starts.
    if (std::find(mScales.begin(), mScales.end(), percent) != mScales.end())
      return;
    mScales.push_back(percent);
    // AddRenditions runs on the caller's thread before either decoder starts, so both threads see
    // the same set of renditions for this percent.
    ImageCache::AddRenditions(percent);
    Start([percent] { ImageCache::DecodeAll(percent, true); });
    Start([percent] { ImageCache::DecodeAll(percent, false); });
  }

private:
  void Start(std::function<void()> work)
  {
    // A thread that cannot be created throws std::system_error. The work is dropped with a note
    // instead of failing the open.
    try
    {
      mThreads.emplace_back(std::move(work));
    }
    catch (const std::system_error& error)
    {
      std::fprintf(stderr, "IGraphics: pictures and fonts are readied at the first draw (%s)\n", error.what());
    }
  }

  std::vector<std::thread> mThreads;
  std::vector<int> mScales;
};

} // namespace

// A frame rate of zero or less falls back to kDefaultFPS. The constructing thread is recorded as
// the GUI thread at first.
IGraphics::IGraphics(IPlugBase* plug, int width, int height, int fps, int numParams)
  : mPlug(plug), mWidth(width), mHeight(height), mFPS(fps > 0 ? fps : kDefaultFPS),
    mGuiThread(std::this_thread::get_id())
{
  // Pending slots are one per parameter: numParams when positive, else the plug's count, else
  // none. With no slots, values sent from other threads are dropped by SetParameterFromPlug's
  // range check.
  mNumPending = numParams > 0 ? numParams : plug ? plug->NParams() : 0;
  if (mNumPending > 0)
    mPending = std::make_unique<PendingValue[]>(static_cast<size_t>(mNumPending));
}

IGraphics::~IGraphics()
{
  mTextEntryControl = nullptr;
  // The window is closed on the platform directly rather than through CloseWindow, so no text
  // entry is ended and no gesture is sent during teardown.
  if (IGraphicsPlatform* platform = GetPlatform(); platform && platform->WindowIsOpen())
    platform->CloseWindow();
  for (IControl* control : mControls)
    delete control;
  mControls.clear();
  // mPlatform is nulled under the mutex, and the platform is moved out and destroyed only after
  // the lock is released. CancelModal and WakeUp load mPlatform under that same mutex, so they
  // never get a platform that is being destroyed.
  std::unique_ptr<IGraphicsPlatform> platform;
  {
    std::lock_guard<std::mutex> lock(mPlatformMutex);
    mPlatform.store(nullptr, std::memory_order_release);
    platform = std::move(mOwnedPlatform);
  }
}

void IGraphics::PluginPath(WDL_String* path) const
{
  GetModuleFolder(mModule, path);
}

// ---- Window system ----

void IGraphics::SetPlatform(std::unique_ptr<IGraphicsPlatform> platform)
{
  // This is the same swap as in the destructor: the previous platform is destroyed outside the
  // lock. mPlatformInstalled keeps ClosePlatform from dropping this platform, and mPlatformTried
  // stops PlatformForDialogs from making its own.
  std::unique_ptr<IGraphicsPlatform> previous;
  {
    std::lock_guard<std::mutex> lock(mPlatformMutex);
    mPlatform.store(platform.get(), std::memory_order_release);
    previous = std::move(mOwnedPlatform);
    mOwnedPlatform = std::move(platform);
  }
  mPlatformTried = true;
  mPlatformInstalled = true;
}

IGraphicsPlatform* IGraphics::PlatformForDialogs()
{
  // There is one attempt per mPlatformTried. A failed connection leaves GetPlatform null and is
  // not retried until ClosePlatform resets the flag.
  if (!mPlatformTried)
  {
    mPlatformTried = true;
    std::unique_ptr<IGraphicsPlatform> platform = MakeX11Platform(this);
    {
      std::lock_guard<std::mutex> lock(mPlatformMutex);
      mOwnedPlatform = std::move(platform);
      mPlatform.store(mOwnedPlatform.get(), std::memory_order_release);
    }
    // What the desktop says holds for this connection; dialogs shown before any window
    // opens take its scale too.
    if (IGraphicsPlatform* made = GetPlatform())
    {
      ReadDesktop(*made);
      // An open window keeps its scale here; it changes only through UpdateScale when a choice
      // changes.
      if (!WindowIsOpen())
        UpdateScale();
    }
  }
  return GetPlatform();
}

void IGraphics::ClosePlatform()
{
  // An installed platform, or one whose window is still open, is kept. Otherwise the connection is
  // dropped, and the next PlatformForDialogs makes a new one.
  if (mPlatformInstalled || WindowIsOpen())
    return;
  std::unique_ptr<IGraphicsPlatform> platform;
  {
    std::lock_guard<std::mutex> lock(mPlatformMutex);
    mPlatform.store(nullptr, std::memory_order_release);
    platform = std::move(mOwnedPlatform);
  }
  mPlatformTried = false;
}

void IGraphics::ReleaseGuiThread()
{
  // Only the GUI thread itself can give up the role; afterwards no thread holds it.
  if (OnGuiThread())
    mGuiThread.store(std::thread::id(), std::memory_order_relaxed);
}

void IGraphics::CancelModal()
{
  // Unlike WakeUp, this waits for the mutex, so the platform cannot be swapped or destroyed during
  // the call. IEditorThread::Close calls it from the host's thread.
  std::lock_guard<std::mutex> lock(mPlatformMutex);
  if (IGraphicsPlatform* platform = mPlatform.load(std::memory_order_acquire))
    platform->CancelModal();
}

// ---- Controls ----

void IGraphics::AttachBackground(int id, const char* name)
{
  auto* background = new IBitmapControl(mPlug, 0, 0, -1, LoadIBitmap(id, name, 1, false));
  background->mGraphics = this;
  mControls.push_back(background);
  // Rotating right by one moves the new background from the back to index 0: [a, b, bg] becomes
  // [bg, a, b]. Every control attached earlier moves up one index.
  std::rotate(mControls.rbegin(), mControls.rbegin() + 1, mControls.rend());
}

int IGraphics::AttachControl(IControl* control)
{
  if (!control)
    return -1;
  // The index returned is the control's position. The parameter table is only marked stale here
  // and is rebuilt by ApplyToParamControls on next use.
  control->mGraphics = this;
  mControls.push_back(control);
  mParamIndexStale = true;
  return NControls() - 1;
}

IControl* IGraphics::GetControl(int index) const
{
  return index >= 0 && index < NControls() ? mControls[static_cast<size_t>(index)] : nullptr;
}

IBitmap IGraphics::LoadIBitmap(int id, const char* name, int nStates, bool framesAreHorizontal)
{
  IImage* image = ImageCache::Get(id);
  // Renditions filtered for other scales keep these frames apart.
  ImageCache::SetFrames(id, nStates, framesAreHorizontal);
  // A missing picture still gives an IBitmap, with a null image and zero size, so callers get a
  // value instead of a failure.
  if (!image || !image->Valid())
  {
    std::fprintf(stderr, "IGraphics::LoadIBitmap: imgResourceFound failed: no PNG resource %d (%s)\n", id,
                 name ? name : "");
    return IBitmap(nullptr, 0, 0, nStates, framesAreHorizontal);
  }
  return IBitmap(image, image->Width(), image->Height(), nStates, framesAreHorizontal);
}

// ---- Parameters ----

void IGraphics::SetParameterFromPlug(int paramIdx, double value, bool normalized)
{
  // Plain values go through the parameter's GetNormalized; a plain value for an unknown parameter
  // is ignored.
  if (!normalized)
  {
    IParam* param = mPlug ? mPlug->GetParam(paramIdx) : nullptr;
    if (!param)
      return;
    value = param->GetNormalized(value);
  }
  // On the GUI thread the controls change at once. On any other thread the value waits in its slot
  // for the next Tick.
  if (OnGuiThread())
  {
    // This value is newer than one another thread left for the next tick.
    ForgetPendingValue(paramIdx);
    ApplyToParamControls(paramIdx, value);
    return;
  }
  if (paramIdx < 0 || paramIdx >= mNumPending)
    return;
  PendingValue& slot = mPending[static_cast<size_t>(paramIdx)];
  // The value is stored before mSet is set with release, so the acquire exchange in
  // ApplyPendingValues sees it. Only the latest value survives: 0.2 and then 0.7 before a tick
  // applies just 0.7.
  slot.mValue.store(value, std::memory_order_relaxed);
  slot.mSet.store(true, std::memory_order_release);
  // mAnyPending lets ApplyPendingValues skip the scan of all slots when nothing was left.
  mAnyPending.store(true, std::memory_order_release);
  WakeUp();
}

void IGraphics::ForgetPendingValue(int paramIdx)
{
  if (paramIdx >= 0 && paramIdx < mNumPending)
    mPending[static_cast<size_t>(paramIdx)].mSet.store(false, std::memory_order_release);
}

void IGraphics::SetControlFromPlug(int controlIdx, double normalizedValue)
{
  // The value goes by control index, at once and without a pending slot; an unknown index is
  // ignored.
  if (IControl* control = GetControl(controlIdx))
    control->SetValueFromPlug(normalizedValue);
}

// This is a counting sort by parameter index: parameter p's controls sit in mParamControls from
// mParamControlStart[p] up to mParamControlStart[p+1], in attach order. Take controls c0..c3 with
// params 1, -1, 1, 0 and two slots. The counts are [0,1,2], the prefix sums are [0,1,3], and
// mParamControls is [c3, c0, c2].
void IGraphics::IndexParamControls()
{
  int numParams = mNumPending;
  // The table covers every pending slot and also the highest parameter index any control uses.
  for (const IControl* control : mControls)
    numParams = std::max(numParams, control->GetParamIdx() + 1);
  mParamControlStart.assign(static_cast<size_t>(numParams) + 1, 0);
  for (const IControl* control : mControls)
    if (control->GetParamIdx() >= 0)
      ++mParamControlStart[static_cast<size_t>(control->GetParamIdx()) + 1];
  for (size_t p = 1; p < mParamControlStart.size(); ++p)
    mParamControlStart[p] += mParamControlStart[p - 1];
  mParamControls.assign(static_cast<size_t>(mParamControlStart.back()), nullptr);
  std::vector<int> next(mParamControlStart.begin(), mParamControlStart.end() - 1);
  for (IControl* control : mControls)
    if (control->GetParamIdx() >= 0)
      mParamControls[static_cast<size_t>(next[static_cast<size_t>(control->GetParamIdx())]++)] = control;
  mParamIndexStale = false;
}

void IGraphics::ApplyToParamControls(int paramIdx, double value)
{
  if (mParamIndexStale)
    IndexParamControls();
  // A parameter beyond the table has no controls.
  if (paramIdx < 0 || static_cast<size_t>(paramIdx) + 1 >= mParamControlStart.size())
    return;
  const int end = mParamControlStart[static_cast<size_t>(paramIdx) + 1];
  for (int i = mParamControlStart[static_cast<size_t>(paramIdx)]; i < end; ++i)
    mParamControls[static_cast<size_t>(i)]->SetValueFromPlug(value);
}

void IGraphics::ApplyPendingValues()
{
  // The flag is cleared before the scan, so a value stored during the scan sets it again and is
  // applied on the next tick instead of being lost.
  if (!mAnyPending.exchange(false, std::memory_order_acq_rel))
    return;
  for (int i = 0; i < mNumPending; ++i)
  {
    PendingValue& slot = mPending[static_cast<size_t>(i)];
    if (!slot.mSet.exchange(false, std::memory_order_acquire))
      continue;
    ApplyToParamControls(i, slot.mValue.load(std::memory_order_relaxed));
  }
}

// ---- GUI loop ----

void* IGraphics::OpenWindow(void* parent)
{
  return OpenWith("OpenWindow", false,
                  [parent](IGraphicsPlatform& platform) { return platform.OpenWindow(parent); });
}

void* IGraphics::OpenMainWindow(const IMainWindowOptions& options)
{
  return OpenWith("OpenMainWindow", true,
                  [&options](IGraphicsPlatform& platform) { return platform.OpenMainWindow(options); });
}

// Both opens share these steps: claim the GUI thread, make the connection on first use, settle the
// scale, open the window, then mark the whole frame dirty.
void* IGraphics::OpenWith(const char* operation, bool mainWindow, const std::function<void*(IGraphicsPlatform&)>& open)
{
  ClaimGuiThread();
  DrawingPreparation preparation;
  // Only before any connection is tried are fonts and pictures readied alongside the connection's
  // round trips.
  const bool firstOpen = !mPlatformTried;
  if (firstOpen)
  {
    // While the connection is made: the fonts, and the pictures of the scale the window
    // most likely opens at (what is known of the choices and the desktop so far).
    preparation.StartFonts();
    preparation.StartImages(ChosenScale(mainWindow));
  }
  IGraphicsPlatform* platform = PlatformForDialogs();
  if (!platform)
  {
    std::fprintf(stderr, "IGraphics::%s: no display\n", operation);
    return nullptr;
  }
  // The window opens at the scale of this moment's desktop and choices.
  mMainWindow = mainWindow;
  // On the first open, PlatformForDialogs has already read the desktop.
  if (!firstOpen)
    ReadDesktop(*platform);
  UpdateScale();
  // If the settled scale differs from the guess, its pictures start too; the same scale is skipped
  // by StartImages.
  if (firstOpen)
    preparation.StartImages(ScalePercent());
  void* handle = open(*platform);
  if (handle)
  {
    EnsureFrameBuffer();
    SetAllDirty();
    // A negative last tick makes TickIfDue tick on the next Idle whatever the interval.
    mLastTickMs = -1;
    mWindowOpen.store(true, std::memory_order_release);
  }
  return handle;
}

void IGraphics::CloseWindow()
{
  if (mTextEntryControl)
    EndTextEntry(false);
  // This is cleared before the platform closes, so other threads stop reporting an open window
  // before it is gone.
  mWindowOpen.store(false, std::memory_order_release);
  if (IGraphicsPlatform* platform = GetPlatform())
    platform->CloseWindow();
  mFrameBuffer.Release();
  mDirtyRects.clear();
  mEverDrawn = false;
  mMainWindow = false;
  // The first click in a window opened again is no double-click; a control held while the
  // window closes is let go.
  ReleaseMouseCapture();
  EndGesture();
}

bool IGraphics::WindowIsOpen() const
{
  // Other threads read what the GUI thread recorded; the GUI thread asks the window system
  // itself (a window the user closed, or one a test opened on it directly, counts).
  if (!OnGuiThread())
    return mWindowOpen.load(std::memory_order_acquire);
  IGraphicsPlatform* platform = GetPlatform();
  return platform && platform->WindowIsOpen();
}

bool IGraphics::Idle()
{
  ClaimGuiThread();
  bool alive = true;
  // ProcessEvents returning false ends the loop in RunLoop, which then closes the window.
  if (IGraphicsPlatform* platform = GetPlatform())
    alive = platform->ProcessEvents();
  TickIfDue();
  return alive;
}

void IGraphics::TickIfDue()
{
  const long now = NowMs();
  // A tick happens on a wake request, on the first call after an open, or once a whole frame
  // interval has passed since the last tick.
  if (mWakeRequested.load(std::memory_order_acquire) || mLastTickMs < 0 || now - mLastTickMs >= FrameIntervalMs())
  {
    mLastTickMs = now;
    Tick();
  }
}

void IGraphics::RunLoop(const std::atomic<bool>* stop, const std::function<void()>& onIdle)
{
  while (WindowIsOpen() && !(stop && stop->load(std::memory_order_acquire)))
  {
    if (!Idle())
    {
      CloseWindow();
      break;
    }
    // OnGUIIdle is skipped while InModalLoop holds.
    if (mPlug && !InModalLoop())
      mPlug->OnGUIIdle();
    if (onIdle)
      onIdle();
    // The wait lasts until the next frame is due, at least 1 ms: with an interval of 33 and a tick
    // 20 ms ago it is 13. A pending wake request skips the wait altogether.
    const long wait = std::max(1L, FrameIntervalMs() - (NowMs() - mLastTickMs));
    if (IGraphicsPlatform* platform = GetPlatform(); platform && !mWakeRequested.load(std::memory_order_acquire))
      platform->WaitForEvents(static_cast<int>(wait));
  }
}

void IGraphics::Tick()
{
  ClaimGuiThread();
  // The request is cleared first, so a WakeUp arriving during this tick sets it again and earns
  // another tick.
  mWakeRequested.store(false, std::memory_order_release);
  ApplyPendingValues();
  if (mPlug)
    mPlug->OnGUITick();
  // Scale changes asked for by other threads take effect here, on the GUI thread.
  if (mScaleRequested.exchange(false, std::memory_order_acq_rel))
    UpdateScale();
  if (!WindowIsOpen())
    return;
  IGraphicsPlatform* platform = GetPlatform();
  // Dirty areas come back in layout units and are presented in window pixels.
  for (const IRECT& area : DrawDirty())
    platform->Present(ToWindow(area));
}

void IGraphics::WakeUp()
{
  mWakeRequested.store(true, std::memory_order_release);
  // Never waits (the audio thread calls this): while the window system is being swapped
  // the wake-up is skipped, and the loop that starts next sees the request anyway.
  std::unique_lock<std::mutex> lock(mPlatformMutex, std::try_to_lock);
  if (!lock.owns_lock())
    return;
  if (IGraphicsPlatform* platform = mPlatform.load(std::memory_order_acquire))
    platform->WakeUp();
}

// ---- Scale ----

int IGraphics::WindowWidth() const
{
  return EditorScale::ToPixels(mWidth, ScalePercent());
}

int IGraphics::WindowHeight() const
{
  return EditorScale::ToPixels(mHeight, ScalePercent());
}

IRECT IGraphics::ToWindow(const IRECT& rect) const
{
  return EditorScale::ToPixels(rect, ScalePercent());
}

void IGraphics::SetUserScale(int percent)
{
  // A percent that is not a step, such as 110, counts as no choice and hands the decision to the
  // host and desktop. The change waits for the next tick.
  mUserScale.store(EditorScale::IsStep(percent) ? percent : EditorScale::kNone, std::memory_order_release);
  mScaleRequested.store(true, std::memory_order_release);
  WakeUp();
}

void IGraphics::SetHostScale(double factor)
{
  // Some hosts say 200 where they mean 2.0.
  if (factor > 8.0)
    factor /= 100.0;
  // For example, 1.5 gives 150; 175 becomes 1.75 and so 175; 1.1 gives 100, since 110 is nearer
  // 100 than 125. Zero or a negative factor gives kNone.
  mHostScale.store(EditorScale::NearestStep(factor * 100.0), std::memory_order_release);
  mScaleRequested.store(true, std::memory_order_release);
  WakeUp();
}

void IGraphics::ReadDesktop(IGraphicsPlatform& platform)
{
  const IDesktop desktop = platform.Desktop();
  mDesktopScale.store(desktop.mScalePercent, std::memory_order_release);
  mWorkAreaWidth.store(desktop.mWorkArea.W(), std::memory_order_release);
  mWorkAreaHeight.store(desktop.mWorkArea.H(), std::memory_order_release);
  mDesktopRead.store(true, std::memory_order_release);
}

int IGraphics::ChosenScale(bool mainWindow) const
{
  const int chosen = EditorScale::Choose(mUserScale.load(std::memory_order_acquire),
                                         mHostScale.load(std::memory_order_acquire),
                                         mDesktopScale.load(std::memory_order_acquire));
  // For the main window, its chrome height is counted with the layout's height. For example, a
  // layout of 800x600 chosen at 200% in a 1366x768 work area: 175% is 1400 wide and 150% is 900
  // high, both too large, so 125% (1000x750) is taken.
  int chrome = 0;
  if (mainWindow)
    if (IGraphicsPlatform* platform = GetPlatform())
      chrome = platform->MainWindowChromeHeight();
  // A screen too small for it gets the largest step that fits; this is decided anew only
  // when a choice changes, never because of what the window manager did with the window.
  return EditorScale::LargestFitting(chosen, mWidth, mHeight + chrome, mWorkAreaWidth.load(std::memory_order_acquire),
                                     mWorkAreaHeight.load(std::memory_order_acquire));
}

void IGraphics::UpdateScale()
{
  ApplyScale(ChosenScale(mMainWindow));
}

void IGraphics::ApplyScale(int percent)
{
  // The same percent does nothing, so a repeated request keeps text entry, capture and gesture
  // intact.
  if (percent == ScalePercent())
    return;
  const bool open = WindowIsOpen();
  // What was typed so far is kept for a control only in a window that stays as it was.
  if (mTextEntryControl)
    EndTextEntry(false);
  ReleaseMouseCapture();
  EndGesture();
  mScale.store(percent, std::memory_order_release);
  // The renditions were picked for the old scale; RenditionOf fills the map again at the new one.
  mRenditions.clear();
  // Only a frame buffer that already exists is resized, and then the whole frame is redrawn.
  if (mFrameBuffer.Allocated())
  {
    mFrameBuffer.Resize(WindowWidth(), WindowHeight());
    mEverDrawn = false;
    SetAllDirty();
  }
  if (!open)
    return;
  {
    // The block joins the decoding threads before the window is resized, so the pictures are ready
    // for the redraw.
    DrawingPreparation preparation;
    preparation.StartImages(percent);
  }
  if (IGraphicsPlatform* platform = GetPlatform())
    platform->ResizeWindow();
  // The host hears the new pixel size last, after the window itself has been resized.
  if (mHostResizeRequest)
    mHostResizeRequest(WindowWidth(), WindowHeight());
}

void IGraphics::WindowSizeForHost(int* width, int* height)
{
  // With a window open, the current scale is the answer. Before that, the desktop is read once,
  // even from the host's thread, and the scale a non-main window would open at is computed.
  int percent = ScalePercent();
  if (!mWindowOpen.load(std::memory_order_acquire))
  {
    if (!mDesktopRead.load(std::memory_order_acquire))
    {
      // A window system a test installed knows its desktop; otherwise the display is asked.
      IGraphicsPlatform* installed = mPlatformInstalled.load(std::memory_order_acquire) ? GetPlatform() : nullptr;
      const IDesktop desktop = installed ? installed->Desktop() : ReadX11Desktop();
      mDesktopScale.store(desktop.mScalePercent, std::memory_order_release);
      mWorkAreaWidth.store(desktop.mWorkArea.W(), std::memory_order_release);
      mWorkAreaHeight.store(desktop.mWorkArea.H(), std::memory_order_release);
      mDesktopRead.store(true, std::memory_order_release);
    }
    percent = ChosenScale(false);
  }
  *width = EditorScale::ToPixels(mWidth, percent);
  *height = EditorScale::ToPixels(mHeight, percent);
}

IImage* IGraphics::RenditionOf(IImage* image)
{
  const int percent = ScalePercent();
  // At 100% the image itself is used. Otherwise the cached rendition for this scale is used,
  // falling back to the original when there is none or it is invalid. The fallback is cached too,
  // so the lookup is not repeated.
  if (percent == 100 || !image)
    return image;
  auto found = mRenditions.find(image);
  if (found != mRenditions.end())
    return found->second;
  IImage* rendition = ImageCache::Rendition(image->Id(), percent);
  if (!rendition || !rendition->Valid())
    rendition = image;
  mRenditions.emplace(image, rendition);
  return rendition;
}

// ---- Menus and dialogs ----

IPopupMenu* IGraphics::CreateIPopupMenu(IPopupMenu& menu, const IRECT& rect)
{
  menu.ClearChosen();
  ReleaseMouseCapture();
  IGraphicsPlatform* platform = PlatformForDialogs();
  if (!platform)
    return nullptr;
  const ModalScope modal(*this);
  const int percent = ScalePercent();
  IPopupMenu* picked =
    platform->ShowPopupMenu(menu, EditorScale::ToPixels(rect.L, percent), EditorScale::ToPixels(rect.B, percent));
  ReleaseMouseCapture();
  // A returned menu whose chosen index names no item counts as nothing picked.
  if (picked && !picked->GetItem(picked->GetChosenItemIdx()))
    return nullptr;
  return picked;
}

int IGraphics::ShowMessageBox(const char* text, const char* title, int type)
{
  ReleaseMouseCapture();
  text = text ? text : "";
  title = title ? title : "";
  // The message is always written to stderr, so it is seen even with no display.
  WriteMessageBoxLine(title, text);
  if (IGraphicsPlatform* platform = PlatformForDialogs())
  {
    const ModalScope modal(*this);
    return platform->ShowMessageBox(text, title, type);
  }
  // With no display, a yes/no box answers No and any other box answers Cancel.
  return (type & kMB_YESNO) == kMB_YESNO ? kIDNO : kIDCANCEL;
}

bool IGraphics::PromptForFile(WDL_String* file, EFileAction action, WDL_String* folder, const char* extensions)
{
  if (!file)
    return false;
  ReleaseMouseCapture();
  WDL_String startFolder(folder ? folder->Get() : "");
  IGraphicsPlatform* platform = PlatformForDialogs();
  const ModalScope modal(*this);
  if (!platform || !platform->PromptForFile(file, action, &startFolder, extensions ? extensions : ""))
  {
    file->Set("");
    return false;
  }
  // A dialog that succeeds with an empty name still returns false.
  if (file->Empty())
    return false;
  if (action == kFileChooseFolder)
  {
    // A chosen folder loses its trailing '/' and becomes the next start folder itself. For a file,
    // its folder is remembered instead.
    file->Set(FilePrompt::WithoutTrailingSeparator(file->Get()).c_str());
    if (folder)
      folder->Set(file->Get());
    return true;
  }
  if (action == kFileSave)
    file->Set(FilePrompt::AddDefaultExtension(file->Get(), extensions ? extensions : "").c_str());
  if (folder)
    folder->Set(FilePrompt::FolderOf(file->Get()).c_str());
  return true;
}

int IGraphics::RunModalDialog(IDialog& dialog)
{
  ReleaseMouseCapture();
  if (IGraphicsPlatform* platform = PlatformForDialogs())
  {
    const ModalScope modal(*this);
    return platform->RunModalDialog(dialog);
  }
  std::fprintf(stderr, "IGraphics::RunModalDialog: no display for \"%s\"\n", dialog.Title().c_str());
  return IDialog::kIDCancel;
}

bool IGraphics::OpenURL(const char* url, const char* windowTitle, const char* confirmText, const char* errorText)
{
  // Only http and https addresses, in any letter case, are passed on.
  if (!url || (strncasecmp(url, "http://", 7) != 0 && strncasecmp(url, "https://", 8) != 0))
  {
    std::fprintf(stderr, "IGraphics::OpenURL: not a web address: %s\n", url ? url : "");
    return false;
  }
  // With a confirm text, the user is asked first. Any answer but Yes stops here, including the No
  // that a missing display gives.
  if (confirmText && ShowMessageBox(confirmText, windowTitle, kMB_YESNO) != kIDYES)
    return false;
  IGraphicsPlatform* platform = PlatformForDialogs();
  const bool opened = platform && platform->OpenURL(url);
  if (!opened)
  {
    if (!platform)
      std::fprintf(stderr, "IGraphics::OpenURL: no display to open %s\n", url);
    // The error text is shown both when there is no display and when the platform fails to open
    // the address.
    if (errorText)
      ShowMessageBox(errorText, windowTitle, kMB_OK);
  }
  return opened;
}
