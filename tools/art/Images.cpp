/*
 * Draws each picture that editor/BitmapList.h lists and collects them in list order. Draw maps one
 * bitmap id to its drawing function. MakeImages walks the ids, draws each one, checks its size
 * against the list, and stores the id, name, frame count and canvas. Images::Get then finds a
 * picture by name.
 */
#include "Images.h"

#include <stdexcept>
#include <string>

#include "Controls.h"
#include "Panel.h"
#include "editor/BitmapList.h"

namespace art {

namespace {

Canvas Draw(EBitmapId id)
{
  switch (id)
  {
  case kBitmapBack: return MakeBackground();
  case kBitmapSync2Host: return MakeSyncOverlay();
  case kBitmapPrev: return MakeArrowKey(false);
  case kBitmapNext: return MakeArrowKey(true);
  case kBitmapDigits: return MakeDigits();
  case kBitmapLed: return MakeLed(false);
  case kBitmapLedBlue: return MakeLed(true);
  case kBitmapButtonPlay: return MakePlayKey();
  case kBitmapButtonReset: return MakeResetKey();
  case kBitmapButtonRecord: return MakeRecordKey();
  case kBitmapButton: return MakeBankKey();
  case kBitmapButtonBig: return MakeDotKey();
  case kBitmapButtonChain: return MakeEnableKey();
  case kBitmapButtonMute: return MakeMuteKey();
  case kBitmapSwitch2Orange: return MakeVerticalSwitch(2);
  case kBitmapSwitch2Horiz: return MakeHorizontalSwitch();
  case kBitmapSwitch3Orange: return MakeVerticalSwitch(3);
  // The two knob drawings take their width from the list entry, so each knob is drawn at whatever
  // size the list gives it.
  case kBitmapKnob: return MakeKnob(kBitmapList[kBitmapKnob].mWidth);
  case kBitmapKnobBig: return MakeKnob(kBitmapList[kBitmapKnobBig].mWidth);
  case kBitmapLearn: return MakeLearnKey(false);
  case kBitmapUnlearn: return MakeLearnKey(true);
  // These ids have no picture, so they fall through to the throw below.
  case kBitmapNone:
  case kNumBitmaps: break;
  }
  throw std::logic_error("no drawing for bitmap id " + std::to_string(int(id)));
}

} // namespace

const Image& Images::Get(const std::string& name) const
{
  // Linear search in list order, where the first image with the name wins. An unknown name throws
  // rather than returning anything.
  for (const Image& image : list)
    if (image.name == name)
      return image;
  throw std::out_of_range("no image " + name);
}

Images MakeImages()
{
  Images images;
  // Starts at id 1. Every id from there below kNumBitmaps needs a case in Draw, or its throw ends
  // the whole run.
  for (int id = 1; id < kNumBitmaps; ++id)
  {
    const BitmapInfo& info = kBitmapList[id];
    Canvas canvas = Draw(EBitmapId(id));
    // The editor cuts the frames by the listed size: a drawing of another size would show torn.
    if (canvas.Width() != info.mWidth || canvas.Height() != info.mHeight)
      throw std::logic_error(std::string(info.mName) + " is drawn " + std::to_string(canvas.Width()) + " x " +
                             std::to_string(canvas.Height()) + ", listed " + std::to_string(info.mWidth) + " x " +
                             std::to_string(info.mHeight));
    images.list.push_back({id, info.mName, info.mFrames, std::move(canvas)});
  }
  return images;
}

} // namespace art
