# The libraries of the browser build, as the same targets the native build finds: SDL2 and its companions,
# Box2D and nlohmann-json, all from the prefix that scripts/web builds from Debian's source packages.
set(VS_WEB_PREFIX "" CACHE PATH "Prefix holding the wasm libraries (made by scripts/web)")
if(NOT EXISTS "${VS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "VS_WEB_PREFIX (${VS_WEB_PREFIX}) holds no wasm SDL2; build with scripts/web")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${VS_WEB_PREFIX}")

# libc++ 13 of emscripten 3.1.6 lacks a few C++20 pieces the engine uses; web/compat fills them in and must
# come before every other include folder. The prefix comes next so that emscripten's own SDL 1 headers
# (include/SDL/) never shadow SDL2's.
include_directories(BEFORE "${CMAKE_SOURCE_DIR}/web/compat")
include_directories(AFTER SYSTEM "${VS_WEB_PREFIX}/include")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${VS_WEB_PREFIX}/include/SDL2;${VS_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES
    "${VS_WEB_PREFIX}/lib/libSDL2_ttf.a;${VS_WEB_PREFIX}/lib/libSDL2_image.a;${VS_WEB_PREFIX}/lib/libSDL2_mixer.a;${VS_WEB_PREFIX}/lib/libfreetype.a;${VS_WEB_PREFIX}/lib/libSDL2.a")

add_library(box2d::box2d INTERFACE IMPORTED)
set_target_properties(box2d::box2d PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${VS_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES "${VS_WEB_PREFIX}/lib/libbox2d.a")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${VS_WEB_PREFIX}/include")

# No threads in the browser build: std::mutex compiles to a no-op without -pthread, and nothing else needs one.
add_library(Threads::Threads INTERFACE IMPORTED)

# The asset folder is packed into the page's data file and mounted here.
set(VS_ASSET_ROOT /assets)
# JavaScript exceptions: the loaders catch the JSON parser's errors to report their positions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
