#pragma once
// One program's entry in a bank body: its name (int32 length, then the characters without
// terminator), its initialised byte and, when initialised, its state chunk. The body is the
// programs' entries in index order, nothing before or after them.

#include <string>

#include "kit/base/ByteChunk.h"

// Appends one entry; state is appended only when initialised. False when the chunk cannot
// grow (the fields appended so far stay).
bool PutBankEntry(ByteChunk* body, const char* name, bool initialized, const ByteChunk* state);
// Reads a program's name at pos as PutBankEntry writes it into *name: the position after
// it, or -1 unless the length lies in 0..IPreset::kMaxNameLength and the characters lie
// inside the chunk and hold no zero byte.
int ParsePresetName(const ByteChunk* chunk, int pos, std::string* name);
