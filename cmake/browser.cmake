# The browser build: emscripten compiles the layers common, files, screen, program and editor
# and the browser host into tabrxed.js and tabrxed.wasm, which src/host/browser/index.html
# loads. Included by the top-level CMakeLists.txt instead of the native build.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "TABRXED_BROWSER builds with emscripten: configure with "
    "emcmake cmake -DTABRXED_BROWSER=ON (scripts/web does this).")
endif()

# The 8x8 font is only the data of SDL2_gfx's header. Emscripten's sysroot must not see the
# machine's /usr/include, so the header alone is copied into the generated folder.
find_path(TABRXED_FONT_INCLUDE_DIR SDL2/SDL2_gfxPrimitives_font.h PATHS /usr/include
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT TABRXED_FONT_INCLUDE_DIR)
  message(FATAL_ERROR "The 8x8 font comes from SDL2_gfx's header SDL2/SDL2_gfxPrimitives_font.h, "
    "which was not found. On Debian: apt-get install libsdl2-gfx-dev (scripts/setup does this).")
endif()
file(COPY ${TABRXED_FONT_INCLUDE_DIR}/SDL2/SDL2_gfxPrimitives_font.h
  DESTINATION ${TABRXED_GENERATED_INCLUDE}/SDL2)
set(TABRXED_FONT_INCLUDE_DIR ${TABRXED_GENERATED_INCLUDE})

# The program's errors travel as exceptions, which emscripten leaves out unless asked.
target_compile_options(tabrxed_options INTERFACE -fexceptions)
target_link_options(tabrxed_options INTERFACE -fexceptions)
# What emscripten's C and C++ libraries lack, for every file of the browser build only.
set(TABRXED_SHIMS ${PROJECT_SOURCE_DIR}/src/host/browser/shims)
target_include_directories(tabrxed_options INTERFACE ${TABRXED_SHIMS})
target_compile_options(tabrxed_options INTERFACE "SHELL:-include ${TABRXED_SHIMS}/browser_shims.h")

# Emscripten's optimiser needs Debian's node-acorn, which a Node.js from elsewhere (NodeSource's)
# does not look for; every link is told where it is.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

include(cmake/layers.cmake)
add_subdirectory(src)

# The page's tests: each tests/browser/*.e2e.js drives the page in Debian's headless chromium
# (playwright-core, which scripts/setup --test installs with npm); the files' test compares
# with the native program's bytes for the same keys.
if(TABRXED_TESTS)
  enable_testing()
  set(TABRXED_NATIVE_PROGRAM ${PROJECT_SOURCE_DIR}/build/tabrxed CACHE FILEPATH
    "The native program whose files the browser tests compare with")
  find_program(TABRXED_NODE node REQUIRED)
  file(GLOB browser_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/browser/*.e2e.js)
  foreach(script ${browser_tests})
    get_filename_component(name ${script} NAME)
    string(REGEX REPLACE "\\.e2e\\.js$" "" name ${name})
    add_test(NAME browser.${name} COMMAND ${TABRXED_NODE} ${script} ${PROJECT_BINARY_DIR}/web
      ${TABRXED_NATIVE_PROGRAM})
    set_tests_properties(browser.${name} PROPERTIES LABELS browser TIMEOUT 300)
  endforeach()
endif()

# The browser host's functions within the limits of .clang-tidy too (the normal build checks
# the rest): clang-tidy reads em++'s commands with the target, sysroot and definitions that
# em++ gives its clang.
if(TABRXED_TESTS)
  find_program(TABRXED_CLANG_TIDY NAMES clang-tidy-14 clang-tidy NO_CMAKE_FIND_ROOT_PATH)
  if(NOT TABRXED_CLANG_TIDY)
    message(FATAL_ERROR "The tests check the program's functions with clang-tidy, which was "
      "not found. On Debian: apt-get install clang-tidy-14 (scripts/setup --test does this).")
  endif()
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} --cflags OUTPUT_VARIABLE em_cflags
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(em_cflags UNIX_COMMAND "${em_cflags}")
  add_test(NAME layers.tidy COMMAND bash ${PROJECT_SOURCE_DIR}/tests/layers/tidy.sh
    ${TABRXED_CLANG_TIDY} ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} src/host/browser ${em_cflags})
  set_tests_properties(layers.tidy PROPERTIES LABELS layers TIMEOUT 300)
endif()

# The portable unit tests of common, files, screen, program and editor, compiled as the page is
# and run under node on emscripten's files in memory (as the page's), less those that need what
# a page lacks, which tests/browser/node_skips.txt names; with them the browser host's own unit
# tests.
if(TABRXED_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # The tests expect failures as exceptions, as the program does.
  foreach(library gtest gtest_main)
    target_compile_options(${library} PRIVATE -fexceptions)
  endforeach()
  set(node_test_sources)
  foreach(folder unit/common unit/files unit/screen unit/program unit/editor unit/browser
      support)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    list(APPEND node_test_sources ${found})
  endforeach()
  add_executable(unit_tests ${node_test_sources} ${PROJECT_SOURCE_DIR}/src/host/browser/browser_keys.cpp)
  tabrxed_sees(unit_tests common files screen program editor host/host.h host/browser)
  target_include_directories(unit_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(unit_tests PRIVATE tabrxed_editor gtest gtest_main tabrxed_options)
  target_link_options(unit_tests PRIVATE -lnodefs.js -sALLOW_MEMORY_GROWTH -sENVIRONMENT=node
    --pre-js ${PROJECT_SOURCE_DIR}/tests/browser/node_env.js)
  file(STRINGS ${PROJECT_SOURCE_DIR}/tests/browser/node_skips.txt skip_lines REGEX "^[^#]")
  # A name added to the list takes effect at the next build, without configuring by hand.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/tests/browser/node_skips.txt)
  list(JOIN skip_lines ":" skipped)
  # Emscripten 3.1.6 would fetch the wasm with node's fetch, which takes no file names.
  add_test(NAME unit.node COMMAND ${TABRXED_NODE} --no-experimental-fetch $<TARGET_FILE:unit_tests>
    "--gtest_filter=-${skipped}")
  set_tests_properties(unit.node PROPERTIES LABELS unit TIMEOUT 300
    ENVIRONMENT "TABRXED_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
endif()
