#pragma once
// Numbers to text and back, independent of the process locale: hosts and the plug-in
// itself may switch the C locale, but displays, chunks and ini files must not change.

#include <cstddef>

namespace NumberText {

// Whole number of a double, truncated toward zero; NaN gives 0, values beyond the int
// range give its limits (a plain cast would be undefined there).
int TruncToInt(double value);

// "%d" of value. Writes at most capacity - 1 characters and a terminator.
void FormatInt(char* out, size_t capacity, long long value);

// "%.*f" of value with the given number of decimals (0..17).
void FormatFixed(char* out, size_t capacity, double value, int decimals);

// The C library's atoi: leading blanks, an optional sign, then decimal digits up to the
// first other character; 0 when there are none. Out-of-range values are clamped.
int ParseInt(const char* text);

// Like ParseInt, but reports whether any digit was read.
bool ParseIntStrict(const char* text, int* value);

} // namespace NumberText
