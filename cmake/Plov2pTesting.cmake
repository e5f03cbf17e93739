# Test helpers.
#
#   plov2p_add_test(<name> SOURCES <files...> [LIBS <targets...>] [ISOLATED])
#
# builds one GoogleTest executable. Without ISOLATED, CTest runs it once.
# With ISOLATED, every TEST/TEST_F of its sources becomes a CTest entry of its
# own (a process of its own), for tests of process-wide state: the session
# counter, the text-folder flag and the host callbacks live as long as the
# process does. Test names are read from the sources, so that nothing has to
# be run at configure or build time (the target leg runs under Wine); editing
# such a source configures again, so that new tests are picked up.
#
# Register every test through plov2p_add_test (or give a hand-made add_test
# the same properties with plov2p_test_properties): on the Windows leg it is
# what points Wine at the build folder's own headless prefix.

# GoogleTest: an installed package when there is one (for a cross build, one
# built for the target), else built here from the system's source folder.
# PLOV2P_GTEST names the target the test programs link.
find_package(GTest QUIET)
if(TARGET GTest::gtest)
  set(PLOV2P_GTEST GTest::gtest)
elseif(EXISTS /usr/src/googletest/CMakeLists.txt)
  if(NOT TARGET gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(t gtest gtest_main)
      target_compile_options(${t} PRIVATE -w)
    endforeach()
  endif()
  set(PLOV2P_GTEST gtest)
else()
  message(FATAL_ERROR "GoogleTest not found: install the package (Debian: googletest) "
                      "or configure with -DPLOV2P_TESTS=OFF")
endif()

# The test programs' own main (see tests/main.cpp).
add_library(plov2p_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/main.cpp)
target_link_libraries(plov2p_test_main PUBLIC ${PLOV2P_GTEST})

# On the Windows leg ctest sets the Wine prefix up once before the first test
# starts (Wine processes that create one prefix at the same time race and
# fail). scripts/test.sh does so too, and keeps one wineserver for the run.
if(CMAKE_CROSSCOMPILING AND WIN32)
  file(WRITE ${CMAKE_BINARY_DIR}/plov2p-wineprefix.cmake [=[
# Written by cmake/Plov2pTesting.cmake: prepares the tests' Wine prefix.
set(ENV{WINEPREFIX} "${PREFIX}")
set(ENV{WINEARCH} win32)
set(ENV{WINEDEBUG} -all)
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=;winemenubuilder.exe=d")
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
if(NOT EXISTS "${PREFIX}/system.reg")
  # Output to a file: Wine's services outlive wineboot and must not hold
  # ctest's pipes open.
  execute_process(COMMAND wineboot -i
                  INPUT_FILE /dev/null
                  OUTPUT_FILE "${PREFIX}.log" ERROR_FILE "${PREFIX}.log"
                  TIMEOUT 300 RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "wineboot -i failed (${rc}); see ${PREFIX}.log")
  endif()
endif()
]=])
  file(WRITE ${CMAKE_BINARY_DIR}/CTestCustom.cmake
    "set(CTEST_CUSTOM_PRE_TEST \"\\\"${CMAKE_COMMAND}\\\" \\\"-DPREFIX=${CMAKE_BINARY_DIR}/wineprefix\\\" -P \\\"${CMAKE_BINARY_DIR}/plov2p-wineprefix.cmake\\\"\")\n")
endif()

# plov2p_test_properties(<test>...) : the run environment of our tests. On the
# Windows leg ctest starts each program through Wine
# (CMAKE_CROSSCOMPILING_EMULATOR) in a prefix of the build folder's own, with
# no display and without Wine's offers to download Mono or Gecko, so that a
# plain `ctest` there behaves as scripts/test.sh does.
function(plov2p_test_properties)
  foreach(t ${ARGN})
    set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "WINEDEBUG=-all")
    if(CMAKE_CROSSCOMPILING AND WIN32)
      # One quoted value each: the escaped ';' stays inside its entry.
      set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix")
      set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "WINEARCH=win32")
      set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT
                   "WINEDLLOVERRIDES=mscoree,mshtml=\\;winemenubuilder.exe=d")
      set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT_MODIFICATION
                   "DISPLAY=unset:" "WAYLAND_DISPLAY=unset:")
    endif()
  endforeach()
endfunction()

function(plov2p_add_test name)
  cmake_parse_arguments(T "ISOLATED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} kit ${PLOV2P_GTEST} plov2p_test_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # The simulated Creo finds the library's entry points by name, also when
  # the layers are linked into the test program itself.
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  if(T_ISOLATED)
    foreach(src ${T_SOURCES})
      get_filename_component(src_path ${src} ABSOLUTE)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src_path})
      file(READ ${src_path} text)
      string(REGEX MATCHALL "\nTEST(_F)?\\([ \t]*[A-Za-z0-9_]+[ \t]*,[ \t]*[A-Za-z0-9_]+[ \t]*\\)" found "${text}")
      foreach(m ${found})
        string(REGEX REPLACE ".*\\([ \t]*([A-Za-z0-9_]+)[ \t]*,[ \t]*([A-Za-z0-9_]+)[ \t]*\\)" "\\1.\\2" tname "${m}")
        add_test(NAME ${name}.${tname} COMMAND ${name} --gtest_filter=${tname})
        plov2p_test_properties(${name}.${tname})
      endforeach()
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    plov2p_test_properties(${name})
  endif()
endfunction()
