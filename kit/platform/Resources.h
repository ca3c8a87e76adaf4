#pragma once
// Resources compiled into the module (the editor's PNG images by id, the factory bank by
// name). Each deliverable links its own copy; the bytes live as long as the process.

#include <cstddef>
#include <cstdint>

struct ResourceBytes
{
  const uint8_t* mData = nullptr;
  size_t mSize = 0;
  explicit operator bool() const { return mData != nullptr; }
};

// A resource of the given type ("PNG", "PROGDATA") by integer id or by name; empty when absent.
ResourceBytes FindResource(const char* type, int id);
ResourceBytes FindResource(const char* type, const char* name);
