#pragma once
// Entry functions of the coverage-guided fuzzers: each takes one input and checks what the
// readers promise (a damaged input changes nothing; an accepted one leaves only values in
// range). A broken promise aborts, which the fuzzer and the corpus replay report.
// The same functions run under libFuzzer (LibFuzzerEntry.cpp) and in the ordinary test
// builds, where ReplayMain.cpp feeds them every file of the kept corpus.

#include <cstddef>
#include <cstdint>
#include <vector>

// Gives the process a private HOME and settings folder; call once before the first input.
void PrepareFuzzEnvironment();

int FuzzStateChunk(const uint8_t* data, size_t size);
int FuzzProgramFile(const uint8_t* data, size_t size);
int FuzzBankFile(const uint8_t* data, size_t size);
// The same bytes as a host's bank chunk and as its program chunk.
int FuzzHostChunk(const uint8_t* data, size_t size);
int FuzzIniFile(const uint8_t* data, size_t size);

// Sound inputs of the bank readers, from the fuzzers' plug-in object: its bank as a bank
// file and as a host's bank chunk. The bank mutator damages these.
std::vector<uint8_t> ValidBankFile();
std::vector<uint8_t> ValidHostBankChunk();
