# The browser build: the SDL backend and platform/web compiled to WebAssembly, linked by hand
# against the libraries that web/build-deps.sh built into BP_WEB_DEPS. Output: blockpuzzle.js,
# blockpuzzle.wasm and blockpuzzle.data (the fonts, packed from BP_WEB_FONTS).
set(BP_WEB_DEPS "" CACHE PATH "Install prefix of the browser build's libraries")
set(BP_WEB_FONTS "" CACHE PATH "Folder of the (subset) fonts to pack")
if(NOT BP_WEB_DEPS OR NOT BP_WEB_FONTS)
  message(FATAL_ERROR "The browser build needs -DBP_WEB_DEPS=<prefix> and -DBP_WEB_FONTS=<folder> (make web sets them)")
endif()

foreach(lib SDL2_ttf freetype SDL2_mixer SDL2)
  find_library(BP_WEB_LIB_${lib} NAMES ${lib} lib${lib}.a PATHS ${BP_WEB_DEPS}/lib NO_DEFAULT_PATH REQUIRED)
  list(APPEND BP_WEB_LIBS ${BP_WEB_LIB_${lib}})
endforeach()

file(GLOB SDL_SRC CONFIGURE_DEPENDS platform/sdl/*.cpp platform/web/*.cpp)
add_library(sdlbackend STATIC ${SDL_SRC})
target_include_directories(sdlbackend PUBLIC ${BP_WEB_DEPS}/include/SDL2 ${BP_WEB_DEPS}/include)
target_link_libraries(sdlbackend PUBLIC engine)

add_executable(blockpuzzle app/web_main.cpp)
target_link_libraries(blockpuzzle PRIVATE game sdlbackend ${BP_WEB_LIBS})
set(BP_WEB_PRE_JS ${CMAKE_SOURCE_DIR}/platform/web/page.pre.js)
target_link_options(blockpuzzle PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  # SDL's renderer draws with WebGL 1's core alone; enabling each of the browser's forty-odd
  # extensions at the context's creation costs more than making the context.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  # Smaller glue: the renderer never reads GL's error state, and every browser we run in decodes
  # UTF-8 itself.
  -sGL_TRACK_ERRORS=0
  -sTEXTDECODER=2
  -sMALLOC=emmalloc
  -lidbfs.js
  # SDL's audio and input code call these from JavaScript; linked by hand they must be named
  # (in a file: a "$" does not survive the generated build files).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/platform/web/library-funcs.json
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
  --pre-js ${BP_WEB_PRE_JS}
  --preload-file ${BP_WEB_FONTS}@/fonts)
set_target_properties(blockpuzzle PROPERTIES SUFFIX ".js" LINK_DEPENDS "${BP_WEB_PRE_JS}")
