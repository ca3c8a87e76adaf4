#pragma once
// What identifies the plug-in's programs and files: its unique identifier and the number of
// programs it keeps. The plug-in declares itself with them and the factory bank generator
// writes them into the bank.

#include <cstdint>

#include "kit/base/ByteOrder.h"

namespace PlugIdentity {

inline constexpr int32_t kUniqueID = FourCharCode("mvGX");
inline constexpr int kNumPrograms = 64;

} // namespace PlugIdentity
