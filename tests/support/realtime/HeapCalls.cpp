// The heap-call counter: the C library's allocation functions replaced by ones that count
// and forward (a plain build), or the sanitizer's allocation hooks (a sanitizer build, whose
// run time owns these functions).

#include "HeapCalls.h"

#include <cerrno>
#include <cstddef>

namespace {

// Static thread-local storage of the program: no allocation on a thread's first use.
thread_local bool tCounting = false;
thread_local int tPaused = 0;
thread_local long tCount = 0;

inline void CountOne()
{
  if (tCounting && tPaused == 0)
    ++tCount;
}

} // namespace

namespace HeapCalls {

void Start()
{
  tCount = 0;
  tPaused = 0;
  tCounting = true;
}

long Stop()
{
  tCounting = false;
  return tCount;
}

long Count()
{
  return tCount;
}

void Pause()
{
  ++tPaused;
}

void Resume()
{
  --tPaused;
}

} // namespace HeapCalls

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {

void OnMalloc(const volatile void* /*pointer*/, size_t /*size*/)
{
  CountOne();
}

void OnFree(const volatile void* pointer)
{
  if (pointer)
    CountOne();
}

const int gHooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);

} // namespace

#else

extern "C" {

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);

void* malloc(size_t size)
{
  CountOne();
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
  CountOne();
  return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size)
{
  CountOne();
  return __libc_realloc(pointer, size);
}

void free(void* pointer)
{
  if (pointer)
    CountOne();
  __libc_free(pointer);
}

void* memalign(size_t alignment, size_t size)
{
  CountOne();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size)
{
  CountOne();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size)
{
  CountOne();
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
    return EINVAL;
  void* pointer = __libc_memalign(alignment, size);
  if (!pointer)
    return ENOMEM;
  *result = pointer;
  return 0;
}

} // extern "C"

#endif
