// The libFuzzer entry of one fuzzer; GX_FUZZ_ENTRY names its entry function.

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  PrepareFuzzEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  return GX_FUZZ_ENTRY(data, size);
}
