#pragma once
// The editor's graphics object: owns the controls of one plug-in editor (in drawing order),
// draws them into a frame buffer of its own, dispatches the mouse, and offers pop-up
// menus, text entry, message boxes, file prompts and web pages through a window system
// (IGraphicsPlatform). It constructs, attaches and is destroyed without any display (hosts
// scan plug-ins headless): the frame buffer is allocated when a window opens or a draw
// needs it, and images are decoded when first drawn.
//
// Threads. The graphics object has at most one GUI thread: the one that constructs it,
// later the one that opens its window and ticks it (the program's main thread). In a host
// it is the editor's own thread while the editor is open and no thread otherwise (see
// IEditorThread and IPlugVST::EditorAttached). Controls are touched only there. Other threads
// (audio, MIDI, host) call only SetParameterFromPlug, ForgetPendingValue, OnGuiThread,
// WakeUp, CancelModal and WindowIsOpen, which store a value in an atomic slot and wake the
// GUI loop; the next Tick applies it. The graphics object holds no lock while it calls the
// plug-in, so nothing deadlocks with the plug-in lock. Each tick also calls the plug-in's
// IPlugBase::OnGUITick, where the plug-in applies the refreshes that its other threads
// requested.
//
// Modal loops. A menu, message box, dialog or file prompt blocks the call that shows it,
// but not the refresh: its loop keeps ticking the editor (TickIfDue) as the GUI loop does,
// so values from other threads, the plug-in's refresh and repaints go on while it is open.
//
// Scale. Controls, their areas and the mouse speak layout units (the pixels of the editor
// at 100%: Width() x Height()). The window, its frame buffer and the window system's mouse
// events are in pixels at the editor's scale (100% to 300%, EditorScale.h): the drawing
// calls put each picture's rendition for the scale and text rasterised at the scaled size
// where the layout says, and the mouse is mapped back, so every control behaves as at 100%.
// The scale is the user's choice, else the host's, else the desktop's, else 100%, and the
// largest step at which the window fits the screen; the kit's menus and dialogs follow it.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <sys/types.h>

#include "IGraphicsPlatform.h"
#include "IGraphicsStructs.h"
#include "ITextEdit.h"
#include "dialog/IDialog.h"
#include "drawing/FrameBuffer.h"
#include "kit/base/WDL_String.h"
#include "kit/platform/Module.h"

class IControl;
class IDialog;
class IImage;
class IParam;
class IPlugBase;
class IPopupMenu;

// One drawing call, as the draw log records it (tests read it).
struct IDrawRecord
{
  enum EKind { kBitmap, kFill, kText };
  EKind mKind = kBitmap;
  int mControl = -1; // index of the control that drew, -1 outside a control's Draw
  int mImageId = 0;  // kBitmap
  int mFrame = 0;    // kBitmap
  IRECT mRect;       // layout units
  IColor mColor;     // kFill, kText
  std::string mText; // kText
  float mWeight = 1.0f;
  int mImagePercent = 100; // kBitmap: the scale of the rendition drawn
  IRECT mPixelRect;        // where it went in the frame buffer (kText: the rectangle given)
};

class IGraphics
{
public:
  static constexpr int kDefaultFPS = 25;
  static constexpr int kDoubleClickMs = 400;
  static constexpr int kDoubleClickDistance = 4;

  // A frame rate of 0 or less means kDefaultFPS. numParams: the parameter indices 0..n-1
  // whose controls other threads can set (0 or less: the plug-in's NParams()).
  IGraphics(IPlugBase* plug, int width, int height, int fps, int numParams = 0);
  virtual ~IGraphics();
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // The layout's size (the window's at 100%).
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FPS() const { return mFPS; }
  IPlugBase* GetPlug() const { return mPlug; }

  // The module whose resources and folder the editor uses.
  void SetModuleHandle(ModuleHandle module) { mModule = module; }
  // The module's folder with a trailing '/'.
  void PluginPath(WDL_String* path) const;

  // ---- The window system. ----
  // Replaces the window system (tests install the headless one). Before any window opens.
  void SetPlatform(std::unique_ptr<IGraphicsPlatform> platform);
  IGraphicsPlatform* GetPlatform() const { return mPlatform.load(std::memory_order_acquire); }
  // GUI thread, with no window open: drops the window system this object opened by itself
  // (with it the X connection of the thread that ends); the next window or dialog opens a
  // new one. One installed with SetPlatform stays.
  void ClosePlatform();
  // GUI thread: the calling thread stops being the GUI thread (an editor thread that ends,
  // or the thread that constructed a plug-in for a host). Until a thread opens a window or
  // ticks again, values from every thread wait in their slots for the next tick.
  void ReleaseGuiThread();
  // Any thread: see IGraphicsPlatform::CancelModal.
  void CancelModal();

  // ---- The scale (see Scale above and EditorScale.h). ----
  // The scale the editor is drawn at, in percent: set on the GUI thread when a window
  // opens or a choice changes; any thread reads the last one.
  int ScalePercent() const { return mScale.load(std::memory_order_acquire); }
  // The window's size in pixels at that scale.
  int WindowWidth() const;
  int WindowHeight() const;
  // A layout rectangle in window pixels at that scale.
  IRECT ToWindow(const IRECT& rect) const;
  // The user's choice (EditorScale::kNone: Auto). Any thread; the next tick applies it.
  void SetUserScale(int percent);
  int UserScale() const { return mUserScale.load(std::memory_order_acquire); }
  // The scale the host asks for (1.0 = 100%; above 8 taken as percent, as some hosts send
  // it; 0 or less: none), rounded to a step. Any thread; the next tick applies it. Each
  // plug-in form that learns its host's scale passes it here (LV2's ui:scaleFactor, CLAP's
  // set_scale; no VST2 host on Linux is known to tell one).
  void SetHostScale(double factor);
  // The window's size when it is open, else the size it would open at now. Any thread; with
  // no window it may ask the display for the desktop's scale and size (once).
  void WindowSizeForHost(int* width, int* height);
  // The host's side of a change of size. A form that embeds the editor in a host's window
  // sets it before the window opens; when the open window changes its size (a new scale),
  // it is called on the GUI thread with the new size in pixels, and the form asks its host
  // to follow (VST2: the size-window request; LV2: ui:resize; CLAP: request_resize).
  using HostResizeRequest = std::function<void(int width, int height)>;
  void SetHostResizeRequest(HostResizeRequest request) { mHostResizeRequest = std::move(request); }

  // ---- Controls (GUI thread). ----
  // Control 0: the background picture (resource id) as a bitmap control.
  void AttachBackground(int id, const char* name);
  // Appends the control (drawn over the ones before it) and takes it over. Returns its index.
  int AttachControl(IControl* control);
  IControl* GetControl(int index) const;
  int NControls() const { return static_cast<int>(mControls.size()); }
  void EnableTooltips(bool enable) { mTooltips = enable; }
  bool TooltipsEnabled() const { return mTooltips; }

  // ---- Bitmaps. ----
  // The image of a resource id from the process-wide cache, with the given frame count.
  // An image that cannot be found gives an empty bitmap and a message on stderr. Any thread.
  IBitmap LoadIBitmap(int id, const char* name, int nStates = 1, bool framesAreHorizontal = false);

  // ---- Drawing (GUI thread, inside a control's Draw or a full draw). Layout units. ----
  // Frame 1..N of the bitmap at rect's top-left corner, cut to rect (at a scale: the
  // frame of the bitmap's rendition for it).
  bool DrawBitmap(const IBitmap& bitmap, const IRECT& rect, int frame = 1, const IChannelBlend* blend = nullptr);
  // Blends the colour by its alpha (scaled by the blend's weight): transparent changes nothing.
  bool FillIRect(const IColor& color, const IRECT& rect, const IChannelBlend* blend = nullptr);
  // One line of text aligned in rect, the character cell centred vertically (at a scale:
  // rasterised at the scaled size).
  bool DrawIText(const IText& text, const char* str, const IRECT& rect);
  // Width of the text in the style, in layout units (as at 100%).
  int MeasureText(const IText& text, const char* str);

  // ---- Parameters (any thread). ----
  // Every control bound to paramIdx takes the (normalised) value: at once on the GUI
  // thread, at the next tick from any other thread.
  void SetParameterFromPlug(int paramIdx, double value, bool normalized);
  // The control at index takes the normalised value (GUI thread).
  void SetControlFromPlug(int controlIdx, double normalizedValue);
  // A newer value of the parameter was set on the GUI side: a value another thread stored
  // before it must not be applied over it at the next tick. Any thread; the caller holds
  // the plug-in lock, under which that other thread stored its value too.
  void ForgetPendingValue(int paramIdx);
  // True on the thread that owns the controls (see Threads above).
  bool OnGuiThread() const { return std::this_thread::get_id() == mGuiThread.load(std::memory_order_relaxed); }

  // ---- The GUI loop (GUI thread unless stated). ----
  // Called by the plug-in when it keeps the object (AttachGraphics).
  void PrepDraw() {}
  // Opens the window (see IGraphicsPlatform::OpenWindow); null when there is no display.
  void* OpenWindow(void* parent);
  // The program's main window: a top-level window with the given title, icons and menu bar,
  // the editor under the menu bar, centred on the screen. Returns the editor's handle, or
  // null when there is no display.
  void* OpenMainWindow(const IMainWindowOptions& options);
  void CloseWindow();
  // Any thread.
  bool WindowIsOpen() const;
  // Handles window events and, once the frame interval has passed, ticks. The GUI loop
  // calls it (RunLoop: the program's main thread, or the editor's thread in a host).
  // Returns false when the user closed a top-level window.
  bool Idle();
  // Applies values from other threads, runs the plug-in's OnGUITick, draws what changed
  // and shows it.
  void Tick();
  // Ticks when a wake-up asked for it or the frame interval has passed since the last
  // tick. Idle calls it, and so do modal loops while they run.
  void TickIfDue();
  // True while a menu, message box, dialog or file prompt of this object is open: what the
  // plug-in shows of its own (a message that arrived) waits until it is closed.
  bool InModalLoop() const { return mModalDepth > 0; }
  // The program's GUI loop: Idle at the frame rate, sleeping in between, until the user
  // closes the top-level window (the window is closed then) or stop becomes true. After
  // every Idle the plug-in's OnGUIIdle runs, then onIdle when given (the program's own
  // periodic work).
  void RunLoop(const std::atomic<bool>* stop = nullptr, const std::function<void()>& onIdle = {});
  // Any thread: the next Idle ticks without waiting for the frame interval.
  void WakeUp();
  // Milliseconds between ticks.
  int FrameIntervalMs() const { return 1000 / mFPS; }

  // ---- Drawing into the frame buffer (GUI thread). ----
  // Marks the whole window for drawing.
  void SetAllDirty();
  // Draws every area marked since the last draw; returns the areas drawn.
  std::vector<IRECT> DrawDirty();
  // Draws everything now.
  void DrawAll();
  // The window's pixels (WindowWidth() x WindowHeight()).
  const FrameBuffer& GetFrameBuffer() const { return mFrameBuffer; }
  // 0xAARRGGBB of a frame-buffer pixel, in window pixels (draws first if nothing was drawn yet).
  uint32_t GetPixel(int x, int y);
  // Records every drawing call into log (null stops recording).
  void SetDrawLog(std::vector<IDrawRecord>* log) { mDrawLog = log; }

  // ---- Input from the window system (GUI thread), in window pixels; the controls hear
  // layout units. timeMs: the event's time. ----
  // A press on a control bound to a parameter, until its release, and each wheel turn on
  // one, is one gesture of the user: the plug-in tells the host where it begins and ends
  // (IPlugBase::BeginInformHostOfParamChange, EndInformHostOfParamChange), so that a host
  // records automation for as long as the user holds the control. A menu or dialog that
  // the press opens ends the gesture when it closes.
  void OnMouseDown(int x, int y, const IMouseMod& mod, long timeMs);
  void OnMouseUp(int x, int y, const IMouseMod& mod);
  void OnMouseMove(int x, int y, const IMouseMod& mod);
  void OnMouseWheel(int x, int y, const IMouseMod& mod, int notches);
  // Keys and typed text; true when the text entry took them.
  bool OnKeyDown(EKey key);
  bool OnTextInput(const char* utf8);
  // The control under the point (layout units) that takes the mouse (visible, not greyed), or -1.
  int GetMouseControlIdx(int x, int y) const;
  // A modal loop took the mouse: forget the pressed button.
  void ReleaseMouseCapture();
  int GetMouseCapture() const { return mMouseCapture; }

  // ---- Menus, text entry, dialogs (GUI thread). ----
  // Shows the menu at rect's left-bottom corner; returns the menu or submenu holding the
  // pick (its GetChosenItemIdx set), or null when nothing was picked or there is no display.
  IPopupMenu* CreateIPopupMenu(IPopupMenu& menu, const IRECT& rect);
  // Opens an edit box over rect in the style's font and alignment, starting with str whole;
  // typing stops at the control's mTextEntryLength characters. Enter, or a click elsewhere,
  // hands the text to the control's TextFromTextEntry; Escape closes it with no call.
  void CreateTextEntry(IControl* control, const IText& text, const IRECT& rect, const char* str = "",
                       IParam* param = nullptr);
  bool TextEntryActive() const { return mTextEntryControl != nullptr; }
  const ITextEdit& GetTextEntry() const { return mTextEntry; }
  // In layout units (ToWindow gives its pixels).
  const IRECT& GetTextEntryRect() const { return mTextEntryRect; }

  // Message box types and answers.
  enum { kMB_OK = 0, kMB_YESNO = 4, kMB_ICONERROR = 16, kMB_ICONINFORMATION = 64 };
  enum { kIDOK = 1, kIDCANCEL = 2, kIDYES = 6, kIDNO = 7 };
  // Blocks until answered. Every box is also written to standard error as one line
  // "<title>: <text>" (line breaks as the two characters \n), so a user without a screen
  // and a log reader see it. Without a display the answer is Cancel (No for a Yes/No box)
  // at once.
  int ShowMessageBox(const char* text, const char* title, int type);
  // Asks for a file. file: in, a suggested name; out, the chosen full path, or empty when
  // cancelled. folder: in, the start folder ("" the home folder); out, the chosen file's
  // folder. extensions: blank-separated; the filter is "*.ext" for each, and on saving the
  // first is added to a name without one. Saving asks before a file is replaced.
  // kFileChooseFolder asks for an existing folder instead: file and folder both take it
  // (extensions and the suggested name are not used). Without a display: cancelled.
  bool PromptForFile(WDL_String* file, EFileAction action = kFileOpen, WDL_String* folder = nullptr,
                     const char* extensions = "");
  // Shows the dialog modally (over the editor's window when one is open) until its handler
  // ends it; returns the result. Without a display: IDialog::kIDCancel at once.
  int RunModalDialog(IDialog& dialog);
  // Opens an http(s) address in the user's browser. With confirmText, asks first (Yes/No);
  // with errorText, says so when it could not be opened. True when opened.
  bool OpenURL(const char* url, const char* windowTitle = nullptr, const char* confirmText = nullptr,
               const char* errorText = nullptr);

private:
  struct PendingValue
  {
    std::atomic<bool> mSet{false};
    std::atomic<double> mValue{0.0};
  };

  // Counts a modal loop for as long as it lives.
  class ModalScope
  {
  public:
    explicit ModalScope(IGraphics& graphics) : mGraphics(graphics) { ++mGraphics.mModalDepth; }
    ~ModalScope() { --mGraphics.mModalDepth; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

  private:
    IGraphics& mGraphics;
  };

  void ClaimGuiThread() { mGuiThread.store(std::this_thread::get_id(), std::memory_order_relaxed); }
  // Reads the desktop's scale and work area through the window system (GUI thread).
  void ReadDesktop(IGraphicsPlatform& platform);
  // The scale the choices and the screen give now.
  int ChosenScale(bool mainWindow) const;
  // GUI thread: draws at the chosen scale from now on (an open window is resized, the host
  // asked to follow).
  void UpdateScale();
  void ApplyScale(int percent);
  // The bitmap's image for the scale drawn at (the image itself at 100%).
  IImage* RenditionOf(IImage* image);
  void EnsureFrameBuffer();
  IGraphicsPlatform* PlatformForDialogs();
  // Opens a window through open on the calling thread, which becomes the GUI thread;
  // operation names the caller in messages.
  void* OpenWith(const char* operation, bool mainWindow, const std::function<void*(IGraphicsPlatform&)>& open);
  void ApplyPendingValues();
  // Every control bound to paramIdx takes the value (GUI thread).
  void ApplyToParamControls(int paramIdx, double value);
  // Lists the controls of each parameter again after controls were attached.
  void IndexParamControls();
  void AddDirty(const IRECT& rect);
  void DrawRegion(const IRECT& region, IRECT* overflow);
  void DrawTextEntry();
  void EndTextEntry(bool commit);
  IRECT ControlArea(const IControl* control) const;
  void Track(const IRECT& bounds);
  void BeginGesture(const IControl* control);
  void EndGesture();
  void Log(IDrawRecord record);

  IPlugBase* mPlug;
  int mWidth;
  int mHeight;
  int mFPS;

  // The scale drawn at (written on the GUI thread), the choices that set it (any thread),
  // and what the desktop says (kNone and an empty area until read).
  std::atomic<int> mScale{100};
  std::atomic<int> mUserScale{0};
  std::atomic<int> mHostScale{0};
  std::atomic<bool> mScaleRequested{false};
  std::atomic<bool> mDesktopRead{false};
  std::atomic<int> mDesktopScale{0};
  std::atomic<int> mWorkAreaWidth{0};
  std::atomic<int> mWorkAreaHeight{0};
  bool mMainWindow = false; // GUI thread: the open window is the program's main window
  HostResizeRequest mHostResizeRequest;
  std::unordered_map<const IImage*, IImage*> mRenditions; // GUI thread, of the scale drawn at
  ModuleHandle mModule = nullptr;
  std::atomic<std::thread::id> mGuiThread;

  std::vector<IControl*> mControls;
  bool mTooltips = false;
  // The controls bound to parameter p are mParamControls[mParamControlStart[p] ..
  // mParamControlStart[p + 1]); rebuilt on the GUI thread when a control was attached.
  std::vector<int> mParamControlStart;
  std::vector<IControl*> mParamControls;
  bool mParamIndexStale = true;

  FrameBuffer mFrameBuffer;
  std::vector<IRECT> mDirtyRects;
  bool mEverDrawn = false;
  int mDrawingControl = -1;
  IRECT mDrawingBounds;
  std::vector<IDrawRecord>* mDrawLog = nullptr;

  std::unique_ptr<PendingValue[]> mPending;
  int mNumPending = 0;
  std::atomic<bool> mAnyPending{false};
  std::atomic<bool> mWakeRequested{false};
  long mLastTickMs = -1;
  int mModalDepth = 0; // GUI thread

  // Changed only with mPlatformMutex held, so that WakeUp and CancelModal from other
  // threads never reach a window system that is being destroyed.
  std::atomic<IGraphicsPlatform*> mPlatform{nullptr};
  std::mutex mPlatformMutex;
  std::unique_ptr<IGraphicsPlatform> mOwnedPlatform;
  bool mPlatformTried = false;
  std::atomic<bool> mPlatformInstalled{false}; // read by WindowSizeForHost on any thread
  std::atomic<bool> mWindowOpen{false};

  int mMouseCapture = -1;
  int mGestureParam = -1; // the parameter of the gesture in progress, -1 for none
  int mMouseX = 0, mMouseY = 0;
  int mLastDownControl = -1;
  long mLastDownMs = -100000;
  int mLastDownX = 0, mLastDownY = 0;
  bool mLastDownWasDouble = false;

  IControl* mTextEntryControl = nullptr;
  ITextEdit mTextEntry;
  IText mTextEntryStyle;
  IRECT mTextEntryRect;
};

// ---- The window system for a program, before its graphics object exists. ----
// True when the display (named by DISPLAY) can be opened; otherwise error says why.
bool DisplayAvailable(std::string* error);
// Finds the top-level window of the given WM_CLASS class name whose _NET_WM_PID is pid,
// mapped or not (a minimised window is unmapped), maps and raises it and asks the window
// manager to activate it. False when there is no display or no such window.
bool RaiseProgramWindow(const char* className, pid_t pid);
