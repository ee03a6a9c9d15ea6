# Helpers shared by every subsystem and filter directory.

set(KVR_FILTER_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/kvr)

# kvr_add_subsystem(NAME SOURCES ... [LINKS ...])
# A shared subsystem: a static library with position-independent code whose
# headers live in include/ beside its sources.
function(kvr_add_subsystem name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# kvr_add_filter(NAME SOURCES ... [LINKS ...] [NO_INSTALL])
# A deliverable: a shared library named exactly NAME.so whose only visible
# symbols are the entries marked KVR_EXPORT. Every filter carries its own
# copy of the subsystems it links, globals included. NO_INSTALL builds a
# filter library the same way for the tests only: it is neither installed
# nor counted among the deliverables.
function(kvr_add_filter name)
  cmake_parse_arguments(ARG "NO_INSTALL" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  if(NOT ARG_NO_INSTALL)
    install(TARGETS ${name} LIBRARY DESTINATION ${KVR_FILTER_INSTALL_DIR})
    set_property(GLOBAL APPEND PROPERTY KVR_FILTER_TARGETS ${name})
  endif()
endfunction()

# kvr_add_test(NAME SOURCES ... [LINKS ...] [LABELS ...] [DEPENDS ...])
# A GoogleTest executable registered with CTest. Tests find the build's
# folders through KVR_BIN_DIR and KVR_LIB_DIR, their fixtures through
# KVR_SOURCE_DIR. Parameterised cases are listed under the names their
# suites give them (no printed values), so `ctest -R` can pick one.
function(kvr_add_test name)
  if(NOT KVR_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;LABELS;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} kvr_testing_harness GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KVR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KVR_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    KVR_LIB_DIR="${CMAKE_BINARY_DIR}/lib"
    KVR_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  set(fixtures "")
  if("peer" IN_LIST labels)
    # The peers these tests run are installed first (testing/CMakeLists.txt).
    set(fixtures peer_packages)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    PROPERTIES LABELS "${labels}" TIMEOUT 600 FIXTURES_REQUIRED "${fixtures}")
endfunction()
