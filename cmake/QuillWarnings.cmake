# The warning set every target of ours is built with.
set(QUILL_WARNINGS
  -Wall -Wextra -Wpedantic
  -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast -Wcast-qual
  -Woverloaded-virtual -Wnull-dereference -Wnon-virtual-dtor
  -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND QUILL_WARNINGS -Wduplicated-cond -Wlogical-op -Wuseless-cast)
endif()
if(QUILL_WERROR)
  list(APPEND QUILL_WARNINGS -Werror)
endif()

set(QUILL_SANITIZER_FLAGS)
if(QUILL_SANITIZE)
  set(QUILL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
endif()
