#pragma once
// Entry functions of the coverage-guided fuzzers: each takes one input and checks what the
// readers promise (a damaged input changes nothing; an accepted one leaves only values in
// range). A broken promise aborts, which the fuzzer and the corpus replay report.
// The same functions run under libFuzzer (LibFuzzerEntry.cpp) and in the ordinary test
// builds, where ReplayMain.cpp feeds them every file of the kept corpus.

#include <cstddef>
#include <cstdint>

// Gives the process a private HOME and settings folder; call once before the first input.
void PrepareFuzzEnvironment();

int FuzzStateChunk(const uint8_t* data, size_t size);
int FuzzProgramFile(const uint8_t* data, size_t size);
int FuzzBankFile(const uint8_t* data, size_t size);
int FuzzIniFile(const uint8_t* data, size_t size);
