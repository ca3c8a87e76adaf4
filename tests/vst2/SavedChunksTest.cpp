// Chunks that hosts saved with an earlier build load, and save again byte for byte: the
// fixtures were written by the 1.2.0 library through the test host (factory program 5 with
// tempo, swing, mode and the synthesizer switch changed and the program renamed "Saved
// before"; the program chunk of it, and the bank chunk of the factory bank holding it).

#include <zlib.h>

#include <string>
#include <vector>

#include "VstTestSupport.h"

namespace {

std::vector<uint8_t> ReadFixture(const char* name)
{
  const std::string path = std::string(GX_SOURCE_DIR "/tests/vst2/fixtures/") + name;
  std::vector<uint8_t> bytes;
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file)
    return bytes;
  uint8_t buffer[1 << 16];
  int read = 0;
  while ((read = gzread(file, buffer, sizeof buffer)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + read);
  gzclose(file);
  return bytes;
}

} // namespace

TEST(VstChunks, ChunksSavedByAnEarlierBuildLoadAndSaveAgainByteForByte)
{
  const std::vector<uint8_t> program = ReadFixture("program-chunk-1.2.0.bin.gz");
  const std::vector<uint8_t> bank = ReadFixture("bank-chunk-1.2.0.bin.gz");
  ASSERT_EQ(program.size(), 16781u);
  ASSERT_EQ(bank.size(), 1073458u);

  auto fromProgram = StartGantrix();
  ASSERT_EQ(fromProgram->SetChunk(program, false), 1);
  EXPECT_EQ(fromProgram->GetChunk(false), program);
  EXPECT_EQ(fromProgram->GetString(kEffGetProgramName), "Saved before");

  auto fromBank = StartGantrix();
  ASSERT_EQ(fromBank->SetChunk(bank, true), 1);
  EXPECT_EQ(fromBank->GetChunk(true), bank);
  // The edited program inside the bank is the program chunk's.
  fromBank->Dispatch(kEffSetProgram, 0, 5);
  EXPECT_EQ(fromBank->GetChunk(false), program);
}
