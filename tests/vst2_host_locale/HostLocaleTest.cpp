// A host's locale is the host's: loading the plug-in, opening effects and running them
// never switches it. A program of its own, so that no other test has touched the locale.

#include <clocale>
#include <string>

#include "vst2/VstTestSupport.h"

namespace {

std::string CurrentLocale()
{
  const char* name = std::setlocale(LC_ALL, nullptr);
  return name ? name : "";
}

} // namespace

TEST(VstHostLocale, TheHostKeepsItsLocaleAndNumbersKeepTheirPoint)
{
  // The host was started under a German locale, whose decimal mark is a comma.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
    GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
  const std::string hostLocale = CurrentLocale();
  ASSERT_EQ(hostLocale, "de_DE.UTF-8");

  auto first = OpenGantrix();
  EXPECT_EQ(CurrentLocale(), hostLocale) << "after VSTPluginMain";
  first->Start(48000.0, 256);
  first->SetParameter(8, 0.5f); // "S: Resonance", shown with two decimals
  first->Transport().mPlaying = true;
  first->Run(4800, 256);
  const std::vector<uint8_t> chunk = first->GetChunk(true);
  auto second = OpenGantrix("main");
  EXPECT_EQ(second->SetChunk(chunk, true), 1);
  EXPECT_EQ(CurrentLocale(), hostLocale) << "after processing and chunks";

  // The plug-in's numbers are the same under any locale: a point, never a comma.
  EXPECT_EQ(second->ParameterDisplay(8), "0.50");

  first->Close();
  second->Close();
  EXPECT_EQ(CurrentLocale(), hostLocale) << "after closing the effects";
}
