// The type check's slow path, wrapped in a span of the sanitizer's own work. Compiled into a
// program built with UndefinedBehaviorSanitizer's type check (GX_SANITIZER_TYPE_CHECK), whose
// link exports these functions, so that the plug-in libraries it opens come here too; the
// runtime's own functions are called through.

#include "SanitizerOwnCalls.h"

#if defined(GX_SANITIZER_TYPE_CHECK)

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using TypeCacheMiss = void (*)(void* data, std::uintptr_t pointer, std::uintptr_t hash);

// Found at start-up (dlsym may allocate, which a counted thread must not see), or on first
// use by a type check that runs before start-up reaches this file.
struct RuntimeFunction
{
  const char* mName;
  std::atomic<TypeCacheMiss> mFunction{nullptr};

  TypeCacheMiss Get()
  {
    TypeCacheMiss function = mFunction.load(std::memory_order_acquire);
    if (!function)
    {
      function = reinterpret_cast<TypeCacheMiss>(dlsym(RTLD_NEXT, mName));
      if (!function)
      {
        std::fprintf(stderr, "SanitizerOwnCalls: the sanitizer runtime has no %s\n", mName);
        std::abort();
      }
      mFunction.store(function, std::memory_order_release);
    }
    return function;
  }
};

constinit RuntimeFunction gCacheMiss{"__ubsan_handle_dynamic_type_cache_miss"};
constinit RuntimeFunction gCacheMissAbort{"__ubsan_handle_dynamic_type_cache_miss_abort"};

[[maybe_unused]] const bool gFound = gCacheMiss.Get() && gCacheMissAbort.Get();

} // namespace

// Default visibility: the project hides its symbols, and these must take the runtime's place.
extern "C" [[gnu::visibility("default")]] void __ubsan_handle_dynamic_type_cache_miss(void* data,
                                                                                     std::uintptr_t pointer,
                                                                                     std::uintptr_t hash)
{
  SanitizerOwnCalls::Enter();
  gCacheMiss.Get()(data, pointer, hash);
  SanitizerOwnCalls::Leave();
}

extern "C" [[gnu::visibility("default")]] void __ubsan_handle_dynamic_type_cache_miss_abort(void* data,
                                                                                           std::uintptr_t pointer,
                                                                                           std::uintptr_t hash)
{
  SanitizerOwnCalls::Enter();
  gCacheMissAbort.Get()(data, pointer, hash);
  SanitizerOwnCalls::Leave();
}

#endif
