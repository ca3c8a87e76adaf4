// The editor's scale: the steps, what the ini file, GDK_SCALE and Xft.dpi may hold, which
// choice wins, the fit to a small screen, and the mapping between layout units and pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/graphics/EditorScale.h"

using namespace EditorScale;

TEST(EditorScale, TheNineStepsRunFrom100To300)
{
  // Every step must pass IsStep, and values between steps, such as 110 or 130, must not.
  ASSERT_EQ(kNumSteps, 9);
  for (int i = 0; i < kNumSteps; ++i)
    EXPECT_TRUE(IsStep(Step(i))) << Step(i);
  EXPECT_EQ(Step(0), 100);
  EXPECT_EQ(Step(8), 300);
  for (const int notAStep : {0, 75, 99, 110, 130, 325, -100})
    EXPECT_FALSE(IsStep(notAStep)) << notAStep;
}

TEST(EditorScale, AChoiceInTheIniIsRoundedIntoRangeOrRefused)
{
  struct Case
  {
    const char* text;
    int choice;
    bool ok;
  };
  // Numbers round to the nearest step (130 to 125, 137.5 to 150) and clamp into 100..300. Zero,
  // negatives, trailing text and numbers too large to parse are refused.
  const Case cases[] = {
    {"Auto", kNone, true},   {"auto", kNone, true},  {" AUTO ", kNone, true}, {"150", 150, true},
    {"150%", 150, true},     {" 200 % ", 200, true}, {"130", 125, true},      {"137.5", 150, true},
    {"1000", 300, true},     {"1000%", 300, true},   {"50", 100, true},       {"0", kNone, false},
    {"-150", kNone, false},  {"", kNone, false},     {"big", kNone, false},   {"150px", kNone, false},
    {"1.2.3", kNone, false}, {"%", kNone, false},    {"99999999999999999999", kNone, false},
  };
  for (const Case& c : cases)
  {
    // ok starts as the opposite of the expected result, which proves that ParseChoice wrote it.
    bool ok = !c.ok;
    EXPECT_EQ(ParseChoice(c.text, &ok), c.choice) << '"' << c.text << '"';
    EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
  }
  EXPECT_EQ(FormatChoice(kNone), "Auto");
  EXPECT_EQ(FormatChoice(175), "175");
  EXPECT_EQ(ChoiceLabel(kNone), "Auto");
  EXPECT_EQ(ChoiceLabel(250), "250%");
  // Every step survives formatting and parsing back.
  for (int i = 0; i < kNumSteps; ++i)
    EXPECT_EQ(ParseChoice(FormatChoice(Step(i))), Step(i));
}

TEST(EditorScale, TheDesktopsScaleComesFromGdkScaleOrXftDpi)
{
  EXPECT_EQ(FromGdkScale("2"), 200);
  EXPECT_EQ(FromGdkScale("1"), 100);
  EXPECT_EQ(FromGdkScale("3"), 300);
  // A fractional factor maps to percent, so 1.5 becomes 150; 10 clamps to 300.
  EXPECT_EQ(FromGdkScale("1.5"), 150);
  EXPECT_EQ(FromGdkScale("10"), 300);
  for (const char* refused : {"0", "-2", "two", "", "2x"})
    EXPECT_EQ(FromGdkScale(refused), kNone) << refused;
  EXPECT_EQ(FromGdkScale(nullptr), kNone);

  EXPECT_EQ(FromXftDpi("96"), 100);
  EXPECT_EQ(FromXftDpi("192"), 200);
  // Xft.dpi is measured against 96: 144 / 96 = 150%.
  EXPECT_EQ(FromXftDpi("144"), 150);
  EXPECT_EQ(FromXftDpi("120"), 125);
  EXPECT_EQ(FromXftDpi("110"), 125); // 114.6% is nearer 125% than 100%
  EXPECT_EQ(FromXftDpi("72"), 100);
  EXPECT_EQ(FromXftDpi("960"), 300);
  for (const char* refused : {"0", "-96", "dpi", ""})
    EXPECT_EQ(FromXftDpi(refused), kNone) << refused;

  EXPECT_EQ(XftDpiOf("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), "192");
  // When the value appears twice, the last Xft.dpi line wins.
  EXPECT_EQ(XftDpiOf("Xft.dpi: 96\nXft.dpi:\t144"), "144");
  EXPECT_EQ(XftDpiOf("*background:\tblack\n"), "");
  EXPECT_EQ(XftDpiOf(nullptr), "");
}

TEST(EditorScale, TheUserThenTheHostThenTheDesktopChoose)
{
  EXPECT_EQ(Choose(150, 200, 250), 150);
  EXPECT_EQ(Choose(kNone, 200, 250), 200);
  EXPECT_EQ(Choose(kNone, kNone, 250), 250);
  // With no choice anywhere, the scale is 100.
  EXPECT_EQ(Choose(kNone, kNone, kNone), 100);
  // Only steps count: anything else is no choice.
  EXPECT_EQ(Choose(130, kNone, 175), 175);
}

TEST(EditorScale, NearestStepRoundsHalvesUpAndRefusesNonsense)
{
  // 112.5 lies halfway between 100 and 125 and rounds up to 125.
  EXPECT_EQ(NearestStep(112.5), 125);
  EXPECT_EQ(NearestStep(112.4), 100);
  EXPECT_EQ(NearestStep(287.5), 300);
  EXPECT_EQ(NearestStep(1e9), 300);
  EXPECT_EQ(NearestStep(0.0), kNone);
  EXPECT_EQ(NearestStep(-200.0), kNone);
  EXPECT_EQ(NearestStep(std::numeric_limits<double>::quiet_NaN()), kNone);
  // Infinity clamps to the largest step, while NaN is refused.
  EXPECT_EQ(NearestStep(std::numeric_limits<double>::infinity()), 300);
}

TEST(EditorScale, ASmallScreenGetsTheLargestStepThatFits)
{
  // The program's window: the editor and a menu bar of 24.
  EXPECT_EQ(LargestFitting(200, 884, 694, 3840, 2160), 200);
  // At 200%, 694 becomes 1388 rows, more than 1080; 175% gives 1214.5, still too many. 150% gives
  // 1041 rows and 1326 columns, which fit.
  EXPECT_EQ(LargestFitting(200, 884, 694, 1920, 1080), 150);
  EXPECT_EQ(LargestFitting(300, 884, 694, 2560, 1440), 200);
  EXPECT_EQ(LargestFitting(300, 884, 670, 1024, 768), 100);
  // Even 100% is wider than 800, yet 100 is returned: the smallest step is the floor.
  EXPECT_EQ(LargestFitting(175, 884, 670, 800, 600), 100);
  // A screen of zero size leaves the wanted step unchanged.
  EXPECT_EQ(LargestFitting(250, 884, 670, 0, 0), 250);
}

TEST(EditorScale, PixelsAndLayoutUnitsMapBothWays)
{
  EXPECT_EQ(ToPixels(884, 200), 1768);
  // 670 * 1.25 = 837.5, which rounds up to 838.
  EXPECT_EQ(ToPixels(670, 125), 838);
  EXPECT_EQ(ToPixels(IRECT(10, 20, 42, 52), 150), IRECT(15, 30, 63, 78));
  // -3 * 1.5 = -4.5 gives -4, so halves round toward positive infinity.
  EXPECT_EQ(ToPixels(-3, 150), -4);
  for (int i = 0; i < kNumSteps; ++i)
  {
    const int percent = Step(i);
    for (int x = -20; x <= 900; ++x)
    {
      // Every layout unit has the pixels ToPixels gives it, and each maps back to it.
      for (int p = ToPixels(x, percent); p < ToPixels(x + 1, percent); ++p)
        ASSERT_EQ(ToLayout(p, percent), x) << p << " at " << percent;
      // Strict growth means no two layout units share a first pixel, so ToLayout has a single
      // answer.
      ASSERT_LT(ToPixels(x, percent), ToPixels(x + 1, percent));
    }
    const IRECT pixels(17, 33, 201, 95);
    const IRECT layout = CoveringLayout(pixels, percent);
    // Scaled back to pixels, CoveringLayout's result must contain the pixels it was built from.
    // The next check takes a layout rectangle through pixels and back.
    EXPECT_TRUE(ToPixels(layout, percent).Contains(pixels)) << percent;
    EXPECT_TRUE(CoveringLayout(ToPixels(IRECT(-5, 7, 40, 41), percent), percent).Contains(IRECT(-5, 7, 40, 41)))
      << percent;
  }
}
