# Shared build rules for the project's own code.

set(SKARVEL_WARNINGS -Wall -Wextra -Werror)
# g++ 12 reports false -Wrestrict overlaps inside std::string concatenation at -O3 (a known compiler bug).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND SKARVEL_WARNINGS -Wno-restrict)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # typeid(*pointer) of a polymorphic object is meant to look at the object; operators that
  # exist only for a concept to find are meant never to be emitted.
  list(APPEND SKARVEL_WARNINGS -Wno-potentially-evaluated-expression -Wno-unneeded-internal-declaration)
  # RTTR's header needs a vector of a type it has not yet defined; see the header.
  add_compile_options(-include ${CMAKE_CURRENT_LIST_DIR}/RttrClangCompat.h)
endif()
# The dev preset optimises with -Og: with g++ it compiles as fast as -O0 (a third faster than
# -O2) and the tests run as fast as at -O2. The sanitizer presets build with clang at -O0, its
# fastest compile; their suites are short.
# Line tables are enough for stack traces and sanitizer reports; full debug info of the
# reflection templates would take several times the disk of the whole build.
set(SKARVEL_DEBUG_INFO "-g1" CACHE STRING "Debug-info flag that replaces -g in Debug and RelWithDebInfo builds")
foreach(config DEBUG RELWITHDEBINFO)
  string(REGEX REPLACE "(^| )-g( |$)" "\\1${SKARVEL_DEBUG_INFO}\\2" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
endforeach()
# Exact single-precision arithmetic: never let the compiler contract or reassociate.
set(SKARVEL_FLOAT_FLAGS -ffp-contract=off -fno-fast-math)

# Coverage for libFuzzer in everything the fuzz targets reach; tests/fuzz links the driver.
if(SKARVEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets build with clang (the fuzz preset).")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Assembly goes through pipes, not files in a temporary folder that may be small.
add_compile_options(-pipe)

if(SKARVEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(SKARVEL_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The test builds link our libraries shared: linked whole into each of the twenty-odd test
# executables, their code would fill gigabytes of disk and take a long link each.
option(SKARVEL_SHARED_LIBS "Build the project's own libraries as shared libraries" OFF)
if(SKARVEL_SHARED_LIBS)
  set(SKARVEL_LIBRARY_KIND SHARED)
  # Registrations run when a library loads: keep every library the executables name.
  add_link_options(-Wl,--no-as-needed)
else()
  set(SKARVEL_LIBRARY_KIND STATIC)
endif()

# Most of a source's compile time goes to the library templates it instantiates, the same in
# every source: a unity build compiles a batch of sources as one, which takes about a third of
# the time. Names at file scope must then differ between the sources of a folder.
option(SKARVEL_UNITY "Compile the libraries and the tests in batches (unity build)" OFF)
function(skarvel_unity target)
  if(SKARVEL_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    # A batch includes its sources by absolute path: registrations find their file's place from the root.
    target_compile_definitions(${target} PRIVATE SKARVEL_SOURCE_ROOT="${PROJECT_SOURCE_DIR}/")
  endif()
endfunction()

# Packed relative relocations: the sanitizer builds' libraries hold tens of millions of them,
# which every test process otherwise reads and applies one by one.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" SKARVEL_HAS_RELR)
if(SKARVEL_HAS_RELR)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()

# Type registrations live in static initialisers: a static library of ours links whole.
function(skarvel_whole_library out lib)
  if(SKARVEL_SHARED_LIBS)
    set(${out} ${lib} PARENT_SCOPE)
  else()
    set(${out} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>" PARENT_SCOPE)
  endif()
endfunction()

# A library of our own from the given sources.
function(skarvel_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} ${SKARVEL_LIBRARY_KIND} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${SKARVEL_WARNINGS} ${SKARVEL_FLOAT_FLAGS})
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "^skarvel_")
      skarvel_whole_library(linked ${dep})
      target_link_libraries(${name} PUBLIC ${linked})
    else()
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

# One static library per folder, built from every source below it.
function(skarvel_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  skarvel_add_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# The game's subsystems call each other freely, so their folders build into one library
# (made once the first folder has a source).
function(skarvel_game_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    skarvel_add_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
    skarvel_unity(${name})
  endif()
endfunction()

function(skarvel_link_whole target)
  foreach(lib ${ARGN})
    skarvel_whole_library(linked ${lib})
    target_link_libraries(${target} PUBLIC ${linked})
  endforeach()
endfunction()

# Nearly every test source parses GoogleTest, and parsing is most of what its headers cost,
# so a test executable precompiles them once. The other heavy headers (RTTR's registration,
# Bullet, nlohmann/json) cost their time in code generation, which a precompiled header
# does not save, and each reaches only a part of its library: loading them everywhere
# would slow the build, so they are left out.
function(skarvel_precompile_test_headers target)
  if(NOT SKARVEL_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Lets the compiler cache see which precompiled header a source used.
    target_compile_options(${target} PRIVATE -fpch-preprocess)
    # With the header precompiled, g++ 12 inlines std::string concatenation differently and
    # reports false out-of-bounds copies inside it (the bug behind -Wno-restrict above).
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
    endif()
  endif()
endfunction()

# One test executable per folder, from every *Test.cpp in it.
function(skarvel_tests folder)
  cmake_parse_arguments(ARG "UNITY" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  set(target tests_${folder})
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${SKARVEL_WARNINGS} ${SKARVEL_FLOAT_FLAGS})
  target_link_libraries(${target} PRIVATE skarvel_test_support GTest::gtest GTest::gmock)
  skarvel_link_whole(${target} ${ARG_LIBS})
  skarvel_precompile_test_headers(${target})
  if(ARG_UNITY)
    skarvel_unity(${target})
  endif()
  skarvel_add_test_shards(${target})
endfunction()

# An executable's tests run as a few shards, each one process: starting a process per test
# costs seconds under the sanitizers (the libraries' relocations and registered globals),
# far more than most tests take. GoogleTest deals the tests to the shards in turn.
set(SKARVEL_TEST_SHARDS 4 CACHE STRING "Processes that share each test executable's tests")
function(skarvel_add_test_shards target)
  math(EXPR last "${SKARVEL_TEST_SHARDS} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${target}.shard${index} COMMAND ${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${target}.shard${index} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${SKARVEL_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()
