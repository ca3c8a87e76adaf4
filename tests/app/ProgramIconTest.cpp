// The program's icon as the main window hands it to the window system: compiled in at
// every size, largest first, a rounded square (transparent corners, opaque inside).

#include <gtest/gtest.h>

#include <vector>

#include "ProgramIcon.h"

TEST(ProgramIcon, EverySizeIsCompiledInWithTransparentCornersAndAnOpaqueFace)
{
  const std::vector<IMainWindowOptions::Icon> icons = LoadProgramIcons();
  std::vector<int> sizes;
  for (const IMainWindowOptions::Icon& icon : icons)
  {
    sizes.push_back(icon.mWidth);
    ASSERT_EQ(icon.mHeight, icon.mWidth);
    ASSERT_EQ(icon.mArgb.size(), static_cast<size_t>(icon.mWidth) * icon.mHeight);
    const int last = icon.mWidth - 1;
    for (int corner : {0, last, last * icon.mWidth, last * icon.mWidth + last})
      EXPECT_EQ(icon.mArgb[static_cast<size_t>(corner)] >> 24, 0u) << icon.mWidth << " px, pixel " << corner;
    const int middle = icon.mWidth / 2;
    EXPECT_EQ(icon.mArgb[static_cast<size_t>(middle * icon.mWidth + middle)] >> 24, 0xFFu) << icon.mWidth;
  }
  EXPECT_EQ(sizes, (std::vector<int>{64, 32, 24, 16}));
}
