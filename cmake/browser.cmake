# The browser build: emscripten compiles the layers common, services and editor and the browser
# host into tabrxed.js and tabrxed.wasm, which src/host/browser/index.html loads. Included by
# the top-level CMakeLists.txt instead of the native build.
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
