// The plug-in object's own graphics object, as a host that scans plug-ins meets it: made
// without a display and without a frame buffer.

#include <gtest/gtest.h>

#include "kit/graphics/IGraphics.h"
#include "support/PlugFixture.h"

namespace {

TEST(PlugGraphicsTest, EditorOfANewPluginNeedsNoDisplay)
{
  PlugPtr plug = MakeTestPlug();
  ASSERT_TRUE(plug);
  IGraphics* graphics = plug->GetGUI();
  ASSERT_NE(graphics, nullptr);
  EXPECT_EQ(graphics->Width(), 884);
  EXPECT_EQ(graphics->Height(), 670);
  EXPECT_EQ(graphics->FPS(), IGraphics::kDefaultFPS);
  EXPECT_FALSE(graphics->WindowIsOpen());
  EXPECT_FALSE(graphics->GetFrameBuffer().Allocated());

  // No display: questions answer No at once, and a tick draws nothing.
  testing::internal::CaptureStderr();
  EXPECT_EQ(graphics->ShowMessageBox("Do you really want to overwrite the current program?", "Paste Program",
                                     IGraphics::kMB_YESNO),
            IGraphics::kIDNO);
  testing::internal::GetCapturedStderr();
  graphics->Tick();
  EXPECT_FALSE(graphics->GetFrameBuffer().Allocated());
}

} // namespace
