// Feeds every file of a kept fuzzing corpus to its entry function, so that the ordinary
// test builds (normal and sanitizers) check the inputs the fuzzers found.
//
// Usage: gx_fuzz_replay <state|fxp|fxb|hostchunk|ini> <corpus folder>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzTargets.h"

int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: %s <state|fxp|fxb|hostchunk|ini> <corpus folder>\n", argv[0]);
    return 2;
  }
  int (*entry)(const uint8_t*, size_t) = nullptr;
  if (std::strcmp(argv[1], "state") == 0)
    entry = FuzzStateChunk;
  else if (std::strcmp(argv[1], "fxp") == 0)
    entry = FuzzProgramFile;
  else if (std::strcmp(argv[1], "fxb") == 0)
    entry = FuzzBankFile;
  else if (std::strcmp(argv[1], "hostchunk") == 0)
    entry = FuzzHostChunk;
  else if (std::strcmp(argv[1], "ini") == 0)
    entry = FuzzIniFile;
  if (!entry)
  {
    std::fprintf(stderr, "unknown entry %s\n", argv[1]);
    return 2;
  }

  PrepareFuzzEnvironment();
  int count = 0;
  for (const auto& file : std::filesystem::directory_iterator(argv[2]))
  {
    if (!file.is_regular_file())
      continue;
    std::ifstream in(file.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    entry(bytes.data(), bytes.size());
    ++count;
  }
  std::printf("%s: %d corpus files replayed\n", argv[1], count);
  return count > 0 ? 0 : 1;
}
