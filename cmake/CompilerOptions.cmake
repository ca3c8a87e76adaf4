# Warnings and sanitizers for every target of the project.

add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wcast-align -Wnull-dereference
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
  $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>
)

if(GANTRIX_SANITIZE)
  set(GANTRIX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${GANTRIX_SANITIZER_FLAGS})
  add_link_options(${GANTRIX_SANITIZER_FLAGS})
endif()

if(GANTRIX_SANITIZE_THREAD)
  if(GANTRIX_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
  endif()
  set(GANTRIX_THREAD_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${GANTRIX_THREAD_SANITIZER_FLAGS})
  add_link_options(${GANTRIX_THREAD_SANITIZER_FLAGS})
endif()
