# Helper functions shared by the folders' CMakeLists.

# velmora_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library whose headers are included as "<folder>/<file>.h" from src/.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A folder that holds no source yet still gives a library to link against.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp "// nothing yet\n")
    set(ARG_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# velmora_test(<name> SOURCES ... LIBS ... [DISPLAY])
# A GoogleTest binary registered with CTest. Tests without DISPLAY run on Qt's offscreen
# platform; DISPLAY tests need the X server that test.sh starts (xvfb-run around ctest)
# and skip themselves when there is none.
function(velmora_test name)
  cmake_parse_arguments(ARG "DISPLAY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(ARG_DISPLAY)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" LABELS display TIMEOUT 300 RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS headless TIMEOUT 300)
  endif()
endfunction()

# velmora_bench(<name> SOURCES ... LIBS ...): a Google Benchmark binary in build/bench/.
function(velmora_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# velmora_fuzz(<name> SOURCES ... LIBS ...): a libFuzzer target under ASan and UBSan,
# built only in the fuzz build (clang). Its seed corpus is fuzz/corpus/<name>/.
function(velmora_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  # The dual-path target shares its harness with the evaluation tests.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

# velmora_folder_tests(<folder> LIBS ...): every tests/<folder>/*_test.cpp in one headless
# binary <folder>_tests, every *_xtest.cpp (needs the X server) in <folder>_xtests.
function(velmora_folder_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB headless CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB display CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_xtest.cpp)
  if(headless)
    velmora_test(${folder}_tests SOURCES ${headless} LIBS ${ARG_LIBS})
  endif()
  if(display)
    velmora_test(${folder}_xtests DISPLAY SOURCES ${display} LIBS ${ARG_LIBS})
  endif()
endfunction()

# velmora_folder_benches(LIBS ...): one benchmark binary per bench/<folder>/*.cpp.
function(velmora_folder_benches)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(f IN LISTS files)
    get_filename_component(n ${f} NAME_WE)
    velmora_bench(${n} SOURCES ${f} LIBS ${ARG_LIBS})
  endforeach()
endfunction()

# velmora_folder_fuzzers(LIBS ...): one fuzz target per fuzz/<folder>/*.cpp.
function(velmora_folder_fuzzers)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(f IN LISTS files)
    get_filename_component(n ${f} NAME_WE)
    velmora_fuzz(${n} SOURCES ${f} LIBS ${ARG_LIBS})
  endforeach()
endfunction()
