// What the kit's X11 windows share: the connection's atoms and visual, putting frame
// buffers into windows, and the keys of key events (GUI thread).

#include "X11Common.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "X11SharedImage.h"
#include "kit/graphics/EditorScale.h"

bool InitX11Context(X11Context& ctx)
{
  Display* display = ctx.mDisplay;
  ctx.mScreen = DefaultScreen(display);
  ctx.mRoot = RootWindow(display, ctx.mScreen);
  XVisualInfo info{};
  // The frame buffer's pixels go to the server unconverted only with a 24-bit TrueColor visual
  // whose red, green and blue occupy the high, middle and low bytes.
  if (!XMatchVisualInfo(display, ctx.mScreen, 24, TrueColor, &info) || info.red_mask != 0xFF0000 ||
      info.green_mask != 0xFF00 || info.blue_mask != 0xFF)
  {
    std::fprintf(stderr, "IGraphics: the display offers no 24-bit TrueColor visual\n");
    return false;
  }
  ctx.mVisual = info.visual;
  ctx.mDepth = info.depth;
  // One round trip for all of them.
  char* names[] = {const_cast<char*>("WM_PROTOCOLS"),        const_cast<char*>("WM_DELETE_WINDOW"),
                   const_cast<char*>("_NET_WM_WINDOW_TYPE"), const_cast<char*>("_NET_WM_WINDOW_TYPE_DIALOG"),
                   const_cast<char*>("_NET_WM_NAME"),        const_cast<char*>("UTF8_STRING")};
  Atom* atoms[] = {&ctx.mWmProtocols,      &ctx.mWmDeleteWindow, &ctx.mNetWmWindowType,
                   &ctx.mNetWmWindowTypeDialog, &ctx.mNetWmName,  &ctx.mUtf8String};
  static_assert(std::size(names) == std::size(atoms));
  Atom found[std::size(names)] = {};
  // With only_if_exists False the server makes any atom it lacks, so each found entry is filled;
  // the const_casts only fit Xlib's char** parameter.
  XInternAtoms(display, names, static_cast<int>(std::size(names)), False, found);
  for (size_t i = 0; i < std::size(atoms); ++i)
    *atoms[i] = found[i];
  return true;
}

int ScaledLength(const X11Context& ctx, int length)
{
  const int pixels = EditorScale::ToPixels(length, ctx.mScalePercent);
  // A positive length that scales to 0 pixels becomes 1, so thin lines survive small scales; 0 and
  // negative lengths pass through as scaled.
  return length > 0 ? std::max(pixels, 1) : pixels;
}

IRECT ScaledRect(const X11Context& ctx, const IRECT& rect)
{
  return EditorScale::ToPixels(rect, ctx.mScalePercent);
}

Window CreateKitWindow(X11Context& ctx, Window parent, const IRECT& rect, long eventMask, Colormap colormap,
                       bool overrideRedirect)
{
  XSetWindowAttributes attributes{};
  attributes.override_redirect = overrideRedirect ? True : False;
  attributes.event_mask = eventMask;
  // With a visual that may not be the screen's default, X requires the border pixel and a colormap
  // of that visual, otherwise XCreateWindow fails.
  attributes.background_pixel = 0;
  attributes.border_pixel = 0;
  attributes.colormap = colormap;
  return XCreateWindow(ctx.mDisplay, parent, rect.L, rect.T, static_cast<unsigned>(rect.W()),
                       static_cast<unsigned>(rect.H()), 0, ctx.mDepth, InputOutput, ctx.mVisual,
                       CWOverrideRedirect | CWEventMask | CWBackPixel | CWBorderPixel | CWColormap, &attributes);
}

void PutFrameBuffer(X11Context& ctx, Window window, const FrameBuffer& buffer, const IRECT& area)
{
  PutFrameBufferAt(ctx, window, buffer, area, area.L, area.T);
}

void PutFrameBufferAt(X11Context& ctx, Window window, const FrameBuffer& buffer, const IRECT& area, int x, int y)
{
  // The area is clipped to the buffer, and the destination moves by as much as the clipping moved
  // the corner: an area from x = -10 put at 0 starts drawing at x = 10.
  const IRECT r = area.Intersect(buffer.Bounds());
  if (r.Empty() || !buffer.Allocated())
    return;
  // Shared memory is tried first; the image below is the path through the connection.
  if (PutThroughSharedMemory(ctx, window, buffer, r, x + (r.L - area.L), y + (r.T - area.T)))
    return;
  // The image wraps the frame buffer's own pixels without copying them: 32 bits per pixel, width ×
  // 4 bytes per row.
  XImage* image = XCreateImage(ctx.mDisplay, ctx.mVisual, static_cast<unsigned>(ctx.mDepth), ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<uint32_t*>(buffer.Data())),
                               static_cast<unsigned>(buffer.Width()), static_cast<unsigned>(buffer.Height()), 32,
                               buffer.Width() * 4);
  if (!image)
    return;
  // A graphics context made and freed on each put.
  GC gc = XCreateGC(ctx.mDisplay, window, 0, nullptr);
  XPutImage(ctx.mDisplay, window, gc, image, r.L, r.T, x + (r.L - area.L), y + (r.T - area.T),
            static_cast<unsigned>(r.W()), static_cast<unsigned>(r.H()));
  XFreeGC(ctx.mDisplay, gc);
  image->data = nullptr; // the pixels belong to the frame buffer
  XDestroyImage(image);
}

EKey KeyFromEvent(XKeyEvent& event, std::string* text)
{
  char buffer[16] = {};
  KeySym keysym = 0;
  // One byte is left free so the buffer stays zero-terminated.
  const int length = XLookupString(&event, buffer, sizeof buffer - 1, &keysym, nullptr);
  // Editing and navigation keys, including their keypad forms, return at once without text.
  switch (keysym)
  {
    case XK_BackSpace: return kKeyBackspace;
    case XK_Delete: case XK_KP_Delete: return kKeyDelete;
    case XK_Left: case XK_KP_Left: return kKeyLeft;
    case XK_Right: case XK_KP_Right: return kKeyRight;
    case XK_Up: case XK_KP_Up: return kKeyUp;
    case XK_Down: case XK_KP_Down: return kKeyDown;
    case XK_Home: case XK_KP_Home: return kKeyHome;
    case XK_End: case XK_KP_End: return kKeyEnd;
    case XK_Return: case XK_KP_Enter: return kKeyEnter;
    case XK_Escape: return kKeyEscape;
    case XK_Tab: return kKeyTab;
    default: break;
  }
  // XLookupString gives Latin-1: the kit's texts are UTF-8.
  text->clear();
  for (int i = 0; i < length; ++i)
  {
    const unsigned char c = static_cast<unsigned char>(buffer[i]);
    // Control characters and DEL are not text.
    if (c < 0x20 || c == 0x7F)
      continue;
    // Bytes above 0x7F become two UTF-8 bytes: 0xE9 becomes 0xC3 (0xC0 | 0xE9 >> 6) and 0xA9 (0x80
    // | 0x29).
    if (c < 0x80)
    {
      *text += static_cast<char>(c);
    }
    else
    {
      *text += static_cast<char>(0xC0 | (c >> 6));
      *text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  // kKeyNone tells the caller to use the text, which may be empty.
  return kKeyNone;
}
