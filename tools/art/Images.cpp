#include "Images.h"

#include <stdexcept>

#include "Controls.h"
#include "Panel.h"

namespace art {

const Image& Images::Get(const std::string& name) const
{
  for (const Image& image : list)
    if (image.name == name)
      return image;
  throw std::out_of_range("no image " + name);
}

Images MakeImages()
{
  Images images;
  auto add = [&](const char* name, int frames, Canvas canvas) {
    images.list.push_back({int(images.list.size()) + 1, name, frames, std::move(canvas)});
  };
  add("back", 1, MakeBackground());
  add("sync2host", 1, MakeSyncOverlay());
  add("prev", 2, MakeArrowKey(false));
  add("next", 2, MakeArrowKey(true));
  add("digits", 11, MakeDigits());
  add("led", 1, MakeLed(false));
  add("led_blue", 1, MakeLed(true));
  add("button_play", 2, MakePlayKey());
  add("button_reset", 2, MakeResetKey());
  add("button_record", 2, MakeRecordKey());
  add("button", 2, MakeBankKey());
  add("button_big", 2, MakeDotKey());
  add("button_chain", 2, MakeEnableKey());
  add("button_mute", 2, MakeMuteKey());
  add("switch2orange", 2, MakeVerticalSwitch(2));
  add("switch2horiz", 2, MakeHorizontalSwitch());
  add("switch3orange", 3, MakeVerticalSwitch(3));
  add("knob", kKnobFrames, MakeKnob(32));
  add("knob_big", kKnobFrames, MakeKnob(40));
  add("learn", 2, MakeLearnKey(false));
  add("unlearn", 2, MakeLearnKey(true));
  return images;
}

} // namespace art
