// The graphics object's drawing: the drawing primitives controls call, and the dirty
// regions that each tick draws into the frame buffer (GUI thread).

#include "IGraphics.h"

#include <algorithm>

#include "EditorScale.h"
#include "controls/IControl.h"
#include "drawing/IImage.h"
#include "drawing/TextRenderer.h"

namespace {

// Once this many separate areas are marked, AddDirty replaces them all by their single union, so a
// tick never draws more than this many regions.
constexpr size_t kMaxDirtyRects = 16;
// A region is redrawn at most this many times chasing what its controls drew beyond it; after that
// DrawDirty draws the whole layout once.
constexpr int kMaxOverflowPasses = 4;

} // namespace

// ---- Drawing primitives ----

void IGraphics::Track(const IRECT& bounds)
{
  // Grows the bounds of the control being drawn, in layout units and cut to the layout; DrawRegion
  // stores them in the control's mDrawnBounds, so its next redraw also covers what it painted last
  // time.
  mDrawingBounds = mDrawingBounds.Union(bounds.Intersect(IRECT(0, 0, mWidth, mHeight)));
}

// Callers check mDrawLog first; the record's control index is filled in here.
void IGraphics::Log(IDrawRecord record)
{
  record.mControl = mDrawingControl;
  mDrawLog->push_back(std::move(record));
}

bool IGraphics::DrawBitmap(const IBitmap& bitmap, const IRECT& rect, int frame, const IChannelBlend* blend)
{
  if (!bitmap.mData)
    return false;
  const int n = bitmap.N < 1 ? 1 : bitmap.N;
  // Out-of-range frames are clamped, not rejected: with N = 5, frame 0 draws frame 1 and frame 9
  // draws frame 5.
  frame = frame < 1 ? 1 : frame > n ? n : frame;
  const int fw = bitmap.FrameWidth();
  const int fh = bitmap.FrameHeight();
  const int w = std::min(fw, rect.W());
  const int h = std::min(fh, rect.H());
  const float weight = blend ? blend->mWeight : 1.0f;
  // A rect smaller than the frame cuts it; a negative width or height becomes an empty area.
  const IRECT area(rect.L, rect.T, rect.L + std::max(w, 0), rect.T + std::max(h, 0));
  Track(area);
  // The frame of the rendition for the scale, cut to the area's pixels.
  IImage* image = RenditionOf(bitmap.mData);
  const bool scaled = image != bitmap.mData;
  // A rendition's frame size comes from its own pixels: a horizontal strip of 3 frames rendered
  // 600 x 100 gives sfw = 200, so frame 2 starts at srcX = 200.
  const int sfw = scaled ? (bitmap.mFramesAreHorizontal ? image->Width() / n : image->Width()) : fw;
  const int sfh = scaled ? (bitmap.mFramesAreHorizontal ? image->Height() : image->Height() / n) : fh;
  const IRECT pixels = ToWindow(area);
  // Without a separate rendition, the layout size cut above is used as the pixel size.
  const int pw = scaled ? std::min(sfw, pixels.W()) : w;
  const int ph = scaled ? std::min(sfh, pixels.H()) : h;
  const int srcX = bitmap.mFramesAreHorizontal ? (frame - 1) * sfw : 0;
  const int srcY = bitmap.mFramesAreHorizontal ? 0 : (frame - 1) * sfh;
  if (mDrawLog)
    Log({IDrawRecord::kBitmap, -1, bitmap.mData->Id(), frame, area, IColor(), std::string(), weight,
         image->ScalePercent(), IRECT(pixels.L, pixels.T, pixels.L + std::max(pw, 0), pixels.T + std::max(ph, 0))});
  // With no frame buffer (nothing opened or drawn yet) the call only tracks and logs, and still
  // reports success.
  if (mFrameBuffer.Allocated() && pw > 0 && ph > 0)
    mFrameBuffer.DrawImage(*image, srcX, srcY, pw, ph, pixels.L, pixels.T, weight);
  return true;
}

bool IGraphics::FillIRect(const IColor& color, const IRECT& rect, const IChannelBlend* blend)
{
  const float weight = blend ? blend->mWeight : 1.0f;
  // A fully transparent fill changes no pixel, so it does not widen the control's drawn bounds.
  if (color.A > 0)
    Track(rect);
  if (mDrawLog)
    Log({IDrawRecord::kFill, -1, 0, 0, rect, color, std::string(), weight, 100, ToWindow(rect)});
  if (mFrameBuffer.Allocated())
    mFrameBuffer.FillRect(ToWindow(rect), color, weight);
  return true;
}

bool IGraphics::DrawIText(const IText& text, const char* str, const IRECT& rect)
{
  // Empty or null text draws and tracks nothing and counts as success.
  if (!str || !*str)
    return true;
  const int percent = ScalePercent();
  const IRECT pixels = ToWindow(rect);
  if (mDrawLog)
    Log({IDrawRecord::kText, -1, 0, 0, rect, text.mColor, std::string(str), 1.0f, 100, pixels});
  if (!mFrameBuffer.Allocated())
    return true;
  IText style = text;
  style.mSize = std::max(1, EditorScale::ToPixels(text.mSize, percent));
  const IRECT covered = TextRenderer::Draw(mFrameBuffer, style, str, pixels);
  // Bounds are tracked only when the buffer exists, from the pixels the text covered mapped back
  // to layout units.
  Track(EditorScale::CoveringLayout(covered, percent));
  // Text clipped away entirely still succeeds when the font has an ascent.
  return !covered.Empty() || TextRenderer::Measure(style, str).mAscent > 0;
}

int IGraphics::MeasureText(const IText& text, const char* str)
{
  // Measured at the unscaled size, so the width is in layout units at every scale.
  return TextRenderer::Measure(text, str).mWidth;
}

// ---- Frame buffer ----

void IGraphics::EnsureFrameBuffer()
{
  if (!mFrameBuffer.Allocated())
  {
    mFrameBuffer.Resize(WindowWidth(), WindowHeight());
    // A new buffer holds no picture: the next DrawDirty draws everything.
    mEverDrawn = false;
  }
}

void IGraphics::SetAllDirty()
{
  mDirtyRects.assign(1, IRECT(0, 0, mWidth, mHeight));
}

void IGraphics::AddDirty(const IRECT& rect)
{
  const IRECT area = rect.Intersect(IRECT(0, 0, mWidth, mHeight));
  if (area.Empty())
    return;
  for (IRECT& dirty : mDirtyRects)
  {
    if (dirty.Contains(area))
      return;
    // Neighbours merge when the union wastes little.
    const IRECT joined = dirty.Union(area);
    // Merges when the union wastes at most half the new area: a 100-unit region and a 40-unit area
    // join if the union is at most 160.
    if (joined.Area() <= dirty.Area() + area.Area() + (area.Area() >> 1))
    {
      dirty = joined;
      return;
    }
  }
  if (mDirtyRects.size() >= kMaxDirtyRects)
  {
    IRECT all = area;
    for (const IRECT& dirty : mDirtyRects)
      all = all.Union(dirty);
    mDirtyRects.assign(1, all);
    return;
  }
  mDirtyRects.push_back(area);
}

IRECT IGraphics::ControlArea(const IControl* control) const
{
  // Includes what the control drew last time, so a shorter text erases the tail of a longer one.
  return control->mRECT.Union(control->mDrawnBounds).Intersect(IRECT(0, 0, mWidth, mHeight));
}

std::vector<IRECT> IGraphics::DrawDirty()
{
  EnsureFrameBuffer();
  if (!mEverDrawn)
  {
    SetAllDirty();
    mEverDrawn = true;
  }
  for (IControl* control : mControls)
  {
    if (!control->IsDirty())
      continue;
    AddDirty(ControlArea(control));
    control->SetClean();
    // A hidden control's area is redrawn once to erase it, then forgotten.
    if (control->IsHidden())
      control->mDrawnBounds = IRECT();
  }

  std::vector<IRECT> drawn;
  std::vector<IRECT> regions;
  // Areas marked while drawing go to a fresh list for the next call.
  regions.swap(mDirtyRects);
  for (IRECT region : regions)
  {
    for (int pass = 0; pass < kMaxOverflowPasses && !region.Empty(); ++pass)
    {
      IRECT overflow;
      DrawRegion(region, &overflow);
      drawn.push_back(region);
      // A control drew beyond the region (longer text than before): draw that area too,
      // so a partial redraw always equals a full one.
      region = overflow;
    }
    if (!region.Empty())
    {
      DrawRegion(IRECT(0, 0, mWidth, mHeight), nullptr);
      drawn.push_back(IRECT(0, 0, mWidth, mHeight));
    }
  }
  // Resets the clip so later direct drawing is not cut to the last region.
  mFrameBuffer.SetClip(mFrameBuffer.Bounds());
  return drawn;
}

void IGraphics::DrawRegion(const IRECT& region, IRECT* overflow)
{
  // The clip is in window pixels; controls draw in layout units.
  mFrameBuffer.SetClip(ToWindow(region));
  for (int i = 0; i < NControls(); ++i)
  {
    IControl* control = mControls[static_cast<size_t>(i)];
    const IRECT area = ControlArea(control);
    if (control->IsHidden() || !area.Intersects(region))
      continue;
    mDrawingControl = i;
    mDrawingBounds = IRECT();
    control->Draw(this);
    control->mDrawnBounds = mDrawingBounds;
    // Drawing beyond the area the control covered before (a longer text) needs that
    // place drawn too.
    if (overflow && !area.Contains(mDrawingBounds) && !region.Contains(mDrawingBounds))
      *overflow = overflow->Union(mDrawingBounds);
  }
  mDrawingControl = -1;
  // The text entry is drawn last, over the controls, clipped to its part of the region.
  if (mTextEntryControl && mTextEntryRect.Intersects(region))
  {
    mFrameBuffer.SetClip(ToWindow(region.Intersect(mTextEntryRect)));
    DrawTextEntry();
  }
}

void IGraphics::DrawAll()
{
  EnsureFrameBuffer();
  SetAllDirty();
  mEverDrawn = true;
  DrawDirty();
}

uint32_t IGraphics::GetPixel(int x, int y)
{
  // Draws first so a read before any tick sees a full picture.
  if (!mEverDrawn || !mFrameBuffer.Allocated())
    DrawDirty();
  // Coordinates outside the buffer give 0.
  if (x < 0 || y < 0 || x >= mFrameBuffer.Width() || y >= mFrameBuffer.Height())
    return 0;
  return mFrameBuffer.Pixel(x, y);
}
