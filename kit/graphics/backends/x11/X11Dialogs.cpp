// The kit's dialogs on X11: message boxes, the path-entry dialog and the windows of kit
// dialogs (IDialog), drawn by the kit into frame buffers and put into their windows (GUI
// thread).

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "X11Common.h"
#include "X11ModalLook.h"
#include "X11Surface.h"
#include "kit/base/WDL_String.h"
#include "kit/graphics/FilePrompt.h"
#include "kit/graphics/IGraphics.h"
#include "kit/graphics/IPopupMenu.h"
#include "kit/graphics/dialog/IDialog.h"
#include "kit/graphics/drawing/TextRenderer.h"
#include "kit/platform/FileSystem.h"

namespace {

constexpr int kMargin = 16;
constexpr int kLineHeight = 18;
constexpr int kButtonWidth = 84;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 10;
constexpr int kIconSize = 32;
constexpr int kTabChars = 8;
constexpr int kMinBoxWidth = 280;
constexpr long kDialogEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | StructureNotifyMask;

struct Button
{
  IRECT mRect;
  const char* mText;
  int mAnswer;
};

void DrawButton(FrameBuffer& fb, const Button& button, bool isDefault, bool pressed)
{
  fb.FillRect(button.mRect, pressed ? IColor(255, 200, 200, 200) : IColor(255, 250, 250, 250), 1.0f);
  Frame(fb, button.mRect, isDefault ? kHighlight : kBorder, isDefault ? 2 : 1);
  TextRenderer::Draw(fb, Style(kTextColor, IText::kAlignCenter), button.mText, button.mRect);
}

std::vector<std::string> SplitLines(const char* text)
{
  std::vector<std::string> lines;
  std::string line;
  for (const char* p = text; ; ++p)
  {
    if (*p == '\n' || *p == '\0')
    {
      lines.push_back(line);
      line.clear();
      if (*p == '\0')
        break;
    }
    else if (*p == '\t')
    {
      do
        line += ' ';
      while (line.size() % kTabChars != 0);
    }
    else if (*p != '\r')
    {
      line += *p;
    }
  }
  return lines;
}

void DrawIcon(FrameBuffer& fb, int x, int y, int type)
{
  const bool error = (type & IGraphics::kMB_ICONERROR) == IGraphics::kMB_ICONERROR;
  const IColor color = error ? IColor(255, 200, 40, 40) : IColor(255, 40, 100, 200);
  const int r = kIconSize / 2;
  for (int dy = -r; dy < r; ++dy)
  {
    int half = 0;
    while ((half + 1) * (half + 1) + (dy + 0.5) * (dy + 0.5) <= r * r)
      ++half;
    fb.FillRect(IRECT(x + r - half, y + r + dy, x + r + half, y + r + dy + 1), color, 1.0f);
  }
  const IText glyph(22, &COLOR_WHITE, kFont, IText::kStyleBold, IText::kAlignCenter);
  TextRenderer::Draw(fb, glyph, error ? "\xC3\x97" : "i", IRECT(x, y, x + kIconSize, y + kIconSize));
}

// Runs a modal window until done() says so; pointer presses on buttons answer.
class DialogRun
{
public:
  DialogRun(X11Context& ctx, int width, int height, const char* title)
    : mCtx(ctx),
      mSurface(ctx, CenterOnScreen(ctx, width, height), false, kDialogEvents, title)
  {
  }

  // Lays the buttons out on the bottom right, the first the default.
  void AddButtons(std::initializer_list<std::pair<const char*, int>> buttons)
  {
    const int count = static_cast<int>(buttons.size());
    int x = mSurface.mRect.W() - kMargin - count * kButtonWidth - (count - 1) * kButtonGap;
    const int y = mSurface.mRect.H() - kMargin - kButtonHeight;
    for (const auto& [text, answer] : buttons)
    {
      mButtons.push_back({IRECT(x, y, x + kButtonWidth, y + kButtonHeight), text, answer});
      x += kButtonWidth + kButtonGap;
    }
  }

  // draw: paints the content; key: returns an answer or 0 to go on.
  int Run(const std::function<void(FrameBuffer&)>& draw, const std::function<int(XKeyEvent&)>& key,
          const std::function<int(int)>& accept, int closeAnswer)
  {
    FrameBuffer& fb = mSurface.mBuffer;
    auto paint = [&] {
      fb.SetClip(fb.Bounds());
      fb.FillRect(fb.Bounds(), kFace, 1.0f);
      draw(fb);
      for (size_t i = 0; i < mButtons.size(); ++i)
        DrawButton(fb, mButtons[i], i == 0, static_cast<int>(i) == mPressed);
      mSurface.Put();
    };
    mSurface.Show();
    int answer = 0;
    bool focused = false;
    auto handle = [&](XEvent& event) {
      if (event.xany.window != mSurface.mWindow)
        return false;
      switch (event.type)
      {
        case Expose:
          if (!focused)
          {
            XSetInputFocus(mCtx.mDisplay, mSurface.mWindow, RevertToParent, CurrentTime);
            focused = true;
          }
          paint();
          break;
        case ButtonPress:
          mPressed = ButtonAt(event.xbutton.x, event.xbutton.y);
          paint();
          break;
        case ButtonRelease:
        {
          const int released = ButtonAt(event.xbutton.x, event.xbutton.y);
          if (released >= 0 && released == mPressed)
            answer = accept(mButtons[static_cast<size_t>(released)].mAnswer);
          Refocus();
          mPressed = -1;
          if (answer == 0)
            paint();
          break;
        }
        case KeyPress:
          answer = key(event.xkey);
          if (answer == 0)
            paint();
          Refocus();
          break;
        case ClientMessage:
          if (static_cast<Atom>(event.xclient.data.l[0]) == mCtx.mWmDeleteWindow)
            answer = closeAnswer;
          break;
        default:
          break;
      }
      return true;
    };
    if (!RunModalLoop(mCtx, handle, [&] { return answer != 0; }))
      return closeAnswer; // the editor closes: as by the close box
    return answer;
  }

  int DefaultAnswer() const { return mButtons.empty() ? 0 : mButtons.front().mAnswer; }

  // A box opened from here (the question before replacing a file) took the keyboard away.
  void Refocus()
  {
    XSetInputFocus(mCtx.mDisplay, mSurface.mWindow, RevertToParent, CurrentTime);
  }
  int Width() const { return mSurface.mRect.W(); }

private:
  int ButtonAt(int x, int y) const
  {
    for (size_t i = 0; i < mButtons.size(); ++i)
      if (mButtons[i].mRect.Contains(x, y))
        return static_cast<int>(i);
    return -1;
  }

  X11Context& mCtx;
  X11Surface mSurface;
  std::vector<Button> mButtons;
  int mPressed = -1;
};

// The window title, the button and the line above the field of each action.
struct PathDialogTexts
{
  const char* mTitle;
  const char* mButton;
  const char* mPrompt;
};

PathDialogTexts TextsOf(EFileAction action)
{
  switch (action)
  {
    case kFileSave:
      return {"Save File", "Save", "Save the file as:"};
    case kFileChooseFolder:
      return {"Choose Folder", "Choose", "Choose the folder:"};
    case kFileOpen:
    default:
      return {"Open File", "Open", "Open the file:"};
  }
}
} // namespace

int RunMessageBox(X11Context& ctx, const char* text, const char* title, int type)
{
  const bool yesNo = (type & IGraphics::kMB_YESNO) == IGraphics::kMB_YESNO;
  const bool icon = (type & IGraphics::kMB_ICONERROR) == IGraphics::kMB_ICONERROR ||
                    (type & IGraphics::kMB_ICONINFORMATION) == IGraphics::kMB_ICONINFORMATION;
  const std::vector<std::string> lines = SplitLines(text);
  const IText style = Style(kTextColor);
  int textWidth = 0;
  for (const std::string& line : lines)
    textWidth = std::max(textWidth, TextRenderer::Measure(style, line.c_str()).mWidth);
  const int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
  const int width = std::max(kMinBoxWidth, textLeft + textWidth + kMargin);
  const int textHeight = std::max(static_cast<int>(lines.size()) * kLineHeight, icon ? kIconSize : 0);
  const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;

  DialogRun dialog(ctx, width, height, title);
  if (yesNo)
    dialog.AddButtons({{"Yes", IGraphics::kIDYES}, {"No", IGraphics::kIDNO}});
  else
    dialog.AddButtons({{"OK", IGraphics::kIDOK}});
  const int cancel = yesNo ? IGraphics::kIDNO : IGraphics::kIDOK;
  return dialog.Run(
    [&](FrameBuffer& fb) {
      if (icon)
        DrawIcon(fb, kMargin, kMargin, type);
      int y = kMargin;
      for (const std::string& line : lines)
      {
        TextRenderer::Draw(fb, style, line.c_str(), IRECT(textLeft, y, width - kMargin, y + kLineHeight));
        y += kLineHeight;
      }
    },
    [&](XKeyEvent& key) {
      std::string typed;
      const EKey k = KeyFromEvent(key, &typed);
      if (k == kKeyEnter)
        return dialog.DefaultAnswer();
      if (k == kKeyEscape)
        return cancel;
      if (yesNo && (typed == "y" || typed == "Y"))
        return static_cast<int>(IGraphics::kIDYES);
      if (yesNo && (typed == "n" || typed == "N"))
        return static_cast<int>(IGraphics::kIDNO);
      return 0;
    },
    [](int answer) { return answer; }, cancel);
}

bool RunPathDialog(X11Context& ctx, WDL_String* file, EFileAction action, const std::string& folder,
                   const char* extensions)
{
  constexpr int kWidth = 560;
  constexpr int kFieldHeight = 24;
  constexpr int kOk = 1;
  constexpr int kCancel = 2;
  const int height = kMargin + 2 * kLineHeight + 6 + kFieldHeight + kMargin + kButtonHeight + kMargin;
  const IRECT field(kMargin, kMargin + 2 * kLineHeight + 6, kWidth - kMargin, kMargin + 2 * kLineHeight + 6 + kFieldHeight);

  std::string filters;
  for (const std::string& filter : FilePrompt::Filters(extensions))
    filters += (filters.empty() ? "" : ";") + filter;
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const std::string start = folder.empty() ? home : folder;

  const bool choosingFolder = action == kFileChooseFolder;
  const PathDialogTexts texts = TextsOf(action);
  ITextEdit edit;
  edit.Start(FilePrompt::JoinPath(start, choosingFolder ? "" : file->Get()).c_str(), 0);
  std::string chosen;

  DialogRun dialog(ctx, kWidth, height, texts.mTitle);
  dialog.AddButtons({{texts.mButton, kOk}, {"Cancel", kCancel}});
  const IText style = Style(kTextColor);

  // Checks the typed path; asks before replacing a file. 0 keeps the dialog open.
  auto accept = [&](int answer) {
    if (answer != kOk)
      return kCancel;
    std::string path = edit.Text();
    if (path.rfind("~/", 0) == 0)
      path = home + path.substr(1);
    path = FilePrompt::JoinPath(start, path);
    if (choosingFolder)
    {
      path = FilePrompt::WithoutTrailingSeparator(path);
      if (!IsFolder(path.c_str()))
      {
        const std::string message = path + "\nFolder not found.";
        RunMessageBox(ctx, message.c_str(), texts.mTitle, IGraphics::kMB_OK);
        return 0;
      }
    }
    else if (action == kFileSave)
    {
      path = FilePrompt::AddDefaultExtension(path, extensions);
      if (path.empty() || path.back() == '/')
        return 0;
      if (PathExists(path.c_str()))
      {
        const std::string question = path + "\nalready exists. Do you want to replace it?";
        if (RunMessageBox(ctx, question.c_str(), "Save File", IGraphics::kMB_YESNO) != IGraphics::kIDYES)
          return 0;
      }
    }
    else if (!IsRegularFile(path.c_str()))
    {
      const std::string message = path + "\nFile not found.";
      RunMessageBox(ctx, message.c_str(), "Open File", IGraphics::kMB_OK);
      return 0;
    }
    chosen = path;
    return kOk;
  };

  const int answer = dialog.Run(
    [&](FrameBuffer& fb) {
      TextRenderer::Draw(fb, style, texts.mPrompt, IRECT(kMargin, kMargin, kWidth - kMargin, kMargin + kLineHeight));
      if (!choosingFolder)
        TextRenderer::Draw(fb, Style(kTitleText), ("Files of type " + filters).c_str(),
                           IRECT(kMargin, kMargin + kLineHeight, kWidth - kMargin, kMargin + 2 * kLineHeight));
      fb.FillRect(field, kFieldBack, 1.0f);
      Frame(fb, field, kBorder);
      const IRECT inner(field.L + 4, field.T, field.R - 4, field.B);
      const std::string& text = edit.Text();
      const int prefix = TextRenderer::Measure(style, text.substr(0, static_cast<size_t>(edit.Caret())).c_str()).mWidth;
      const int x = std::min(inner.L, inner.R - 1 - prefix);
      fb.SetClip(inner);
      TextRenderer::Draw(fb, style, text.c_str(), IRECT(x, inner.T, inner.R + 4096, inner.B));
      fb.FillRect(IRECT(x + prefix, inner.T + 4, x + prefix + 1, inner.B - 4), kTextColor, 1.0f);
      fb.SetClip(fb.Bounds());
    },
    [&](XKeyEvent& key) {
      std::string typed;
      const EKey k = KeyFromEvent(key, &typed);
      if (k == kKeyEnter)
        return accept(kOk);
      if (k == kKeyEscape)
        return kCancel;
      if (k != kKeyNone)
        edit.Key(k);
      else if (!typed.empty())
        edit.Insert(typed.c_str());
      return 0;
    },
    accept, kCancel);
  file->Set(answer == kOk ? chosen.c_str() : "");
  return answer == kOk;
}

int RunDialogWindow(X11Context& ctx, IDialog& dialog)
{
  constexpr int kArrowWidth = 16;
  const int width = std::max(dialog.Width(), 1);
  const int height = std::max(dialog.Height(), 1);
  X11Surface surface(ctx, CenterOnScreen(ctx, width, height), false, kDialogEvents, dialog.Title().c_str());
  FrameBuffer& fb = surface.mBuffer;
  int pressed = -1;
  const bool ownFont = dialog.FontSize() > 0 && !dialog.FontFamily().empty();
  auto textStyle = [&](const IColor& color, IText::EAlign align = IText::kAlignNear) {
    return ownFont ? IText(dialog.FontSize(), &color, dialog.FontFamily().c_str(), IText::kStyleNormal, align)
                   : Style(color, align);
  };

  auto paint = [&] {
    fb.SetClip(fb.Bounds());
    fb.FillRect(fb.Bounds(), kFace, 1.0f);
    for (const IDialog::Control& c : dialog.Controls())
    {
      const IColor textColor = c.mEnabled ? kTextColor : kDisabledText;
      switch (c.mKind)
      {
        case IDialog::kLabel:
          TextRenderer::Draw(fb, textStyle(textColor), c.mText.c_str(), c.mRect);
          break;
        case IDialog::kGroupBox:
        {
          const IText style = textStyle(textColor);
          const int textWidth = TextRenderer::Measure(style, c.mText.c_str()).mWidth;
          const IRECT frame(c.mRect.L, c.mRect.T + kLineHeight / 2, c.mRect.R, c.mRect.B);
          Frame(fb, frame, kSeparator);
          if (!c.mText.empty())
          {
            const IRECT caption(c.mRect.L + 8, c.mRect.T, c.mRect.L + 14 + textWidth, c.mRect.T + kLineHeight);
            fb.FillRect(caption, kFace, 1.0f);
            TextRenderer::Draw(fb, style, c.mText.c_str(), IRECT(caption.L + 3, caption.T, caption.R, caption.B));
          }
          break;
        }
        case IDialog::kButton:
        {
          fb.FillRect(c.mRect, c.mId == pressed ? IColor(255, 200, 200, 200) : IColor(255, 250, 250, 250), 1.0f);
          Frame(fb, c.mRect, c.mDefault && c.mEnabled ? kHighlight : kBorder, c.mDefault ? 2 : 1);
          TextRenderer::Draw(fb, textStyle(textColor, IText::kAlignCenter), c.mText.c_str(), c.mRect);
          break;
        }
        case IDialog::kDropDownList:
        {
          fb.FillRect(c.mRect, c.mEnabled ? kFieldBack : kFace, 1.0f);
          Frame(fb, c.mRect, kBorder);
          const std::string text = c.mSelection >= 0 ? c.mItems[static_cast<size_t>(c.mSelection)] : std::string();
          const IRECT inner(c.mRect.L + 4, c.mRect.T, c.mRect.R - kArrowWidth, c.mRect.B);
          fb.SetClip(inner);
          TextRenderer::Draw(fb, textStyle(textColor), text.c_str(), inner);
          fb.SetClip(fb.Bounds());
          // The arrow in the kit's font, which has it whatever the dialog's font.
          TextRenderer::Draw(fb, Style(textColor, IText::kAlignCenter), "\xE2\x96\xBE",
                             IRECT(c.mRect.R - kArrowWidth, c.mRect.T, c.mRect.R, c.mRect.B));
          break;
        }
      }
    }
    surface.Put();
  };

  auto controlAt = [&](int x, int y) -> const IDialog::Control* {
    for (const IDialog::Control& c : dialog.Controls())
      if ((c.mKind == IDialog::kButton || c.mKind == IDialog::kDropDownList) && c.mEnabled && c.mRect.Contains(x, y))
        return &c;
    return nullptr;
  };

  dialog.Begin();
  surface.Show();
  bool focused = false;
  auto handle = [&](XEvent& event) {
    if (event.xany.window != surface.mWindow)
      return false;
    switch (event.type)
    {
      case Expose:
        if (!focused)
        {
          XSetInputFocus(ctx.mDisplay, surface.mWindow, RevertToParent, CurrentTime);
          focused = true;
        }
        break;
      case ButtonPress:
        if (event.xbutton.button != Button1)
          break;
        if (const IDialog::Control* c = controlAt(event.xbutton.x, event.xbutton.y))
        {
          if (c->mKind == IDialog::kButton)
          {
            pressed = c->mId;
          }
          else
          {
            IPopupMenu menu;
            for (size_t i = 0; i < c->mItems.size(); ++i)
              menu.AddItem(c->mItems[i].c_str(), -1,
                           static_cast<int>(i) == c->mSelection ? IPopupMenuItem::kChecked : IPopupMenuItem::kNoFlags);
            const int id = c->mId;
            const IRECT box = c->mRect;
            if (IPopupMenu* picked = RunPopupMenu(ctx, menu, surface.mRect.L + box.L, surface.mRect.T + box.B))
              dialog.UserSelect(id, picked->GetChosenItemIdx());
          }
        }
        break;
      case ButtonRelease:
        if (event.xbutton.button == Button1 && pressed >= 0)
        {
          const IDialog::Control* c = controlAt(event.xbutton.x, event.xbutton.y);
          const int clicked = pressed;
          pressed = -1;
          if (c && c->mId == clicked)
            dialog.UserClick(clicked);
        }
        break;
      case KeyPress:
      {
        std::string typed;
        const EKey key = KeyFromEvent(event.xkey, &typed);
        if (key == kKeyEnter)
          dialog.UserEnter();
        else if (key == kKeyEscape)
          dialog.UserCancel();
        break;
      }
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == ctx.mWmDeleteWindow)
          dialog.UserCancel();
        break;
      default:
        break;
    }
    if (!dialog.Ended())
      paint();
    return true;
  };
  if (!RunModalLoop(ctx, handle, [&] { return dialog.Ended(); }))
  {
    // The editor closes: as by the close box, and ended whatever the handler does.
    dialog.UserCancel();
    if (!dialog.Ended())
      dialog.EndDialog(IDialog::kIDCancel);
  }
  return dialog.Result();
}
