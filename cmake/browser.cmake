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

include(cmake/layers.cmake)
add_subdirectory(src)
