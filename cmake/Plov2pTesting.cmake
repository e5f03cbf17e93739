# Test helpers.
#
#   plov2p_add_test(<name> SOURCES <files...> [LIBS <targets...>] [ISOLATED])
#
# builds one GoogleTest executable. Without ISOLATED, CTest runs it once.
# With ISOLATED, every TEST/TEST_F of its sources becomes a CTest entry of its
# own (a process of its own), for tests of process-wide state: the session
# counter, the text-folder flag and the host callbacks live as long as the
# process does. Test names are read from the sources, so that nothing has to
# be run at configure or build time (the target leg runs under Wine).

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

function(plov2p_add_test name)
  cmake_parse_arguments(T "ISOLATED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} kit gtest gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # The simulated Creo finds the library's entry points by name, also when
  # the layers are linked into the test program itself.
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  if(T_ISOLATED)
    foreach(src ${T_SOURCES})
      file(READ ${src} text)
      string(REGEX MATCHALL "\nTEST(_F)?\\([ \t]*[A-Za-z0-9_]+[ \t]*,[ \t]*[A-Za-z0-9_]+[ \t]*\\)" found "${text}")
      foreach(m ${found})
        string(REGEX REPLACE ".*\\([ \t]*([A-Za-z0-9_]+)[ \t]*,[ \t]*([A-Za-z0-9_]+)[ \t]*\\)" "\\1.\\2" tname "${m}")
        add_test(NAME ${name}.${tname} COMMAND ${name} --gtest_filter=${tname})
        set_tests_properties(${name}.${tname} PROPERTIES ENVIRONMENT "WINEDEBUG=-all")
      endforeach()
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "WINEDEBUG=-all")
  endif()
endfunction()
