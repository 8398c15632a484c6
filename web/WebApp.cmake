# Links veggie-sling as the page: index.html (from web/shell.html), index.js, index.wasm and index.data.
set(VS_WEB_DATA "" CACHE PATH "Asset folder packed for the browser (scripts/web makes it)")
if(NOT IS_DIRECTORY "${VS_WEB_DATA}/assets" OR NOT IS_DIRECTORY "${VS_WEB_DATA}/fonts")
  message(FATAL_ERROR "VS_WEB_DATA (${VS_WEB_DATA}) holds no packed assets and fonts; build with scripts/web")
endif()
# clang knows no -Wshadow=local; the coroutines are the experimental ones (web/compat/coroutine).
target_compile_options(vs_warnings INTERFACE -Wno-unknown-warning-option -Wno-deprecated-experimental-coroutine)
set_target_properties(veggie-sling PROPERTIES OUTPUT_NAME index SUFFIX .html)
set(VS_WEB_SHELL "${CMAKE_SOURCE_DIR}/web/shell.html")
set_property(TARGET veggie-sling APPEND PROPERTY LINK_DEPENDS "${VS_WEB_SHELL}" "${CMAKE_SOURCE_DIR}/web/pre.js" "${VS_WEB_DATA}/stamp"
             "${CMAKE_SOURCE_DIR}/web/sw.js" "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest")
target_link_options(veggie-sling PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -lidbfs.js -sMINIFY_HTML=0
  # SDL2's audio needs these two helpers, which emscripten's own SDL port would otherwise bring.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json"
  "-sEXPORTED_RUNTIME_METHODS=@${CMAKE_SOURCE_DIR}/web/runtime_methods.json"
  # SHELL: keeps CMake from merging the repeated option names.
  "SHELL:--shell-file \"${VS_WEB_SHELL}\""
  "SHELL:--pre-js \"${CMAKE_SOURCE_DIR}/web/pre.js\""
  "SHELL:--preload-file \"${VS_WEB_DATA}/assets@/assets\""
  # The fonts at their Debian paths, so the font code is the same on every platform.
  "SHELL:--preload-file \"${VS_WEB_DATA}/fonts/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\""
  "SHELL:--preload-file \"${VS_WEB_DATA}/fonts/wqy-microhei.ttc@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc\"")
add_custom_command(TARGET veggie-sling POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DOUT=$<TARGET_FILE_DIR:veggie-sling> -DSOURCE=${CMAKE_SOURCE_DIR}/web
          -P "${CMAKE_SOURCE_DIR}/web/StampPage.cmake"
  VERBATIM)

# The C++20 stand-ins of web/compat, checked under node (scripts/web --test).
add_executable(web_compat_test ${CMAKE_SOURCE_DIR}/web/CompatTest.cpp)
target_link_libraries(web_compat_test PRIVATE vs_warnings)
# One file: emscripten 3.1.6 would fetch a separate .wasm through node's fetch, which takes no file paths.
target_link_options(web_compat_test PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1)
