#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>

#include "kit/base/NumberText.h"

TEST(NumberText, FormatsLikePrintfInTheCLocale)
{
  struct Case
  {
    double value;
    int decimals;
    const char* expected;
  };
  const Case cases[] = {
    {6.0205999, 1, "6.0"}, {-99.21875, 0, "-99"}, {0.3125, 3, "0.312"}, {0.3135, 3, "0.314"}, {0.99, 2, "0.99"},
    {-2.0, 2, "-2.00"},    {1e6, 0, "1000000"},   {0.5, 0, "0"},        {1.5, 0, "2"},
  };
  for (const Case& c : cases)
  {
    char text[64];
    NumberText::FormatFixed(text, sizeof text, c.value, c.decimals);
    char reference[64];
    std::snprintf(reference, sizeof reference, "%.*f", c.decimals, c.value);
    EXPECT_STREQ(text, c.expected) << c.value;
    EXPECT_STREQ(text, reference) << c.value;
  }
}

TEST(NumberText, IgnoresTheProcessLocale)
{
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
    GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
  char text[64];
  NumberText::FormatFixed(text, sizeof text, 2.5, 2);
  std::setlocale(LC_ALL, "C");
  EXPECT_STREQ(text, "2.50");
}

TEST(NumberText, ParsesIntegersAsAtoi)
{
  struct Case
  {
    const char* text;
    int value;
    bool digits;
  };
  const Case cases[] = {
    {"007", 7, true}, {"  -12abc", -12, true}, {"+5", 5, true},           {"abc", 0, false},
    {"-0", 0, true},  {"", 0, false},          {"99999999999", INT_MAX, true}, {"- 1", 0, false},
  };
  for (const Case& c : cases)
  {
    int value = -1;
    EXPECT_EQ(NumberText::ParseIntStrict(c.text, &value), c.digits) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(NumberText, TruncatesSafely)
{
  EXPECT_EQ(NumberText::TruncToInt(-0.5), 0);
  EXPECT_EQ(NumberText::TruncToInt(2.9), 2);
  EXPECT_EQ(NumberText::TruncToInt(NAN), 0);
  EXPECT_EQ(NumberText::TruncToInt(1e300), INT_MAX);
  EXPECT_EQ(NumberText::TruncToInt(-1e300), INT_MIN);
}
