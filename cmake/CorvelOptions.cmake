# Every build warns; only the test, fuzz and CI builds make warnings errors (through
# CMAKE_COMPILE_WARNING_AS_ERROR in their presets), so a user's build never fails on a
# newer compiler's new warning.
add_compile_options(-Wall -Wextra)
# GCC 12 reports -Wrestrict on ordinary std::string concatenation at -O2 and above (a known false
# positive of that release), which would fail the optimised CI build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

if(CORVEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

if(CORVEL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The programs a user starts (the workbench and the oscilloscope it opens) share one folder in
# the build tree, as they do when installed into CMAKE_INSTALL_BINDIR.
include(GNUInstallDirs)
set(CORVEL_PROGRAM_DIR ${CMAKE_BINARY_DIR}/bin)

# The windows' subdirectories (Qt Widgets), left out of a build without Qt.
function(corvel_add_gui_subdirectories)
  if(CORVEL_GUI)
    foreach(dir IN LISTS ARGN)
      add_subdirectory(${dir})
    endforeach()
  endif()
endfunction()

# Adds the subdirectories in order; a folder named but missing stops the configuration.
function(corvel_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir} has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# A GoogleTest executable registered with CTest; test names come from the gtest cases.
# WINDOWS: the tests need a QApplication, which the window tests' own main starts (instead of
# GoogleTest's); such tests are left out of a build without Qt.
function(corvel_add_gtest name)
  cmake_parse_arguments(ARG "WINDOWS" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_WINDOWS AND NOT CORVEL_GUI)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_WINDOWS)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} corvel_test_support_ui)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} corvel_test_support GTest::gtest
      GTest::gtest_main)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
endfunction()

# A libFuzzer target, built only in the fuzz build (clang).
function(corvel_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(CORVEL_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY CORVEL_FUZZERS ${name})
  endif()
endfunction()
