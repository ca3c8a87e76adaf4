#pragma once
// Storage for large pixel arrays (frame buffers, decoded pictures): a block of a window's
// worth of pixels is mapped with its pages made at once, instead of one page fault at a time
// as the pixels are first written (which, at 200% and 300%, made the first frame wait for
// thousands of faults). Small arrays come from the ordinary heap. Any thread.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

template <class T>
class PixelAllocator
{
public:
  using value_type = T;
  // From this size on a block is mapped on its own.
  static constexpr size_t kMappedBytes = 256 * 1024;

  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) noexcept
  {
  }

  T* allocate(size_t n)
  {
    const size_t bytes = n * sizeof(T);
    if (bytes < kMappedBytes)
      return std::allocator<T>().allocate(n);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED)
      throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t n) noexcept
  {
    const size_t bytes = n * sizeof(T);
    if (bytes < kMappedBytes)
      std::allocator<T>().deallocate(block, n);
    else
      munmap(block, bytes);
  }

  template <class U>
  bool operator==(const PixelAllocator<U>&) const noexcept
  {
    return true;
  }
};

// 0xAARRGGBB words.
using PixelVector = std::vector<uint32_t, PixelAllocator<uint32_t>>;
