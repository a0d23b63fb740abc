# One helper per target kind. Libraries are "core" (standard library only, no Qt)
# unless declared QT; a core library that links Qt or a *_ui target, or any library that
# links one of ours its layer does not allow (cmake/QuillLayers.cmake), fails the configure
# step, which keeps the layering honest.

include(${CMAKE_CURRENT_LIST_DIR}/QuillLayers.cmake)

function(_quill_common target)
  target_compile_options(${target} PRIVATE ${QUILL_WARNINGS} ${QUILL_SANITIZER_FLAGS})
  target_link_options(${target} PRIVATE ${QUILL_SANITIZER_FLAGS})
  target_compile_definitions(${target} PRIVATE QUILL_VERSION="${QUILL_VERSION_STRING}")
  if(QUILL_SANITIZE)
    # The checked build also range-checks the standard containers' element access.
    target_compile_definitions(${target} PRIVATE _GLIBCXX_ASSERTIONS)
  endif()
endfunction()

function(_quill_qt_hardening target)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_FOREACH
    QT_NO_KEYWORDS)
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
endfunction()

# quill_library(name [QT] SOURCES ... [DEPS ...])
function(quill_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  quill_check_links(${name} ${ARG_QT} ${ARG_DEPS})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES QUILL_QT ${ARG_QT})
  set_property(GLOBAL APPEND PROPERTY QUILL_LIBRARIES ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  _quill_common(${name})
  if(ARG_QT)
    _quill_qt_hardening(${name})
  endif()
endfunction()

# quill_executable(name [QT] SOURCES ... [DEPS ...])
function(quill_executable name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  _quill_common(${name})
  if(ARG_QT)
    _quill_qt_hardening(${name})
  endif()
endfunction()

# LeakSanitizer's options for a test of a Qt program: the libraries under Qt keep caches for
# the life of the process; the file names only those libraries, so a leak of ours still fails.
set(QUILL_QT_LSAN_OPTIONS
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0")

include(GoogleTest)

# quill_test(name [QT] SOURCES ... [DEPS ...])
# Each test case of the program is one CTest entry named <program>.<Suite>.<Case>, so
# `ctest -R <program>` runs the program's cases and a failure names its case. Qt tests run on
# the offscreen platform.
function(quill_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  _quill_common(${name})
  target_compile_definitions(${name} PRIVATE QUILL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set(env "QT_QPA_PLATFORM=offscreen")
  if(ARG_QT)
    _quill_qt_hardening(${name})
    list(APPEND env "${QUILL_QT_LSAN_OPTIONS}")
  endif()
  # The case list is read from the program after each link. A parameterised case keeps its
  # own name (Suite.Case/name or /0), not its printed parameter, which may hold addresses.
  # The properties cannot carry a list (the environment), so a file read after the list
  # sets that on every case. Cases of one program run side by side and many tests name their
  # scratch files after the test or an address, which repeat between processes, so each case
  # gets a temporary folder of its own (TMPDIR), emptied when ctest starts.
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    TEST_LIST ${name}_CASES
    NO_PRETTY_TYPES NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 300)
  set(env_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${env_file}"
    "set(case_env [==[${env}]==])\n"
    "set(tmp_root [==[${CMAKE_CURRENT_BINARY_DIR}/tmp/${name}]==])\n"
    "file(REMOVE_RECURSE \"\${tmp_root}\")\n"
    "set(index 0)\n"
    "foreach(case IN LISTS ${name}_CASES)\n"
    "  math(EXPR index \"\${index} + 1\")\n"
    "  file(MAKE_DIRECTORY \"\${tmp_root}/\${index}\")\n"
    "  set_tests_properties(\"\${case}\" PROPERTIES ENVIRONMENT\n"
    "    \"\${case_env};TMPDIR=\${tmp_root}/\${index}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${env_file}")
endfunction()

# quill_benchmark(name SOURCES ... [DEPS ...])
function(quill_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  _quill_common(${name})
endfunction()

# quill_fuzz(name SOURCE file CORPUS dir [DEPS ...])
# With QUILL_FUZZ (clang) this is a libFuzzer binary. Otherwise the same entry point is
# linked with a small driver that replays the corpus, and that replay is a test.
function(quill_fuzz name)
  cmake_parse_arguments(ARG "" "SOURCE;CORPUS" "DEPS" ${ARGN})
  if(QUILL_FUZZ)
    add_executable(${name} ${ARG_SOURCE})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  else()
    add_executable(${name} ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    _quill_common(${name})
    add_test(NAME ${name}_replay COMMAND ${name} ${ARG_CORPUS})
    set_tests_properties(${name}_replay PROPERTIES TIMEOUT 900)
  endif()
endfunction()

# Adds every immediate sub-folder of the current folder that has a CMakeLists.txt,
# so a new subsystem needs no edit of a shared list.
function(quill_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
