# The browser build's outputs, in the build folder:
#   kestrova.js / .wasm / .data   the game and its content, for the page
#   index.html, manifest.webmanifest, sw.js, icon-*.png   the page around it
#   kestrova-node.js / .wasm   the same game for Node (headless runs)
set(_page "${PROJECT_SOURCE_DIR}/src/engine/web/page")
set(_content "${PROJECT_SOURCE_DIR}/content@/content")

set(_common_link
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1)

# The menus' pictures are rendered by the desktop build (make web builds it
# first when they are missing): a page without them would show empty cards.
set(KESTROVA_WEB_PICTURES "${PROJECT_SOURCE_DIR}/build/pictures" CACHE PATH "pictures to pack into the page's data")
if(NOT EXISTS "${KESTROVA_WEB_PICTURES}/made")
  message(FATAL_ERROR "the menu pictures are not in ${KESTROVA_WEB_PICTURES}: render them with the desktop "
                      "build (make build), or build the page with make web, which does")
endif()

# The page's content at the sizes a phone needs (tools/pack_web_content.py):
# models as the desktop build's model caches, sounds as Ogg Vorbis, fonts
# without what our rasteriser never reads, pictures on a palette. Node's
# build below keeps the content as it is.
set(KESTROVA_WEB_MODEL_CACHE "${PROJECT_SOURCE_DIR}/build/content-cache" CACHE PATH
    "the desktop build's model caches, packed in place of the OBJ files")
set(_packed "${CMAKE_BINARY_DIR}/web-content")
file(GLOB_RECURSE _content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
file(GLOB_RECURSE _picture_files CONFIGURE_DEPENDS ${KESTROVA_WEB_PICTURES}/*.png)
file(GLOB_RECURSE _cache_files CONFIGURE_DEPENDS ${KESTROVA_WEB_MODEL_CACHE}/*.mesh)
add_custom_command(OUTPUT ${_packed}/packed
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/pack_web_content.py ${PROJECT_SOURCE_DIR}/content
          ${KESTROVA_WEB_MODEL_CACHE} ${KESTROVA_WEB_PICTURES} ${_packed}
  COMMAND ${CMAKE_COMMAND} -E touch ${_packed}/packed
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/pack_web_content.py ${_content_files} ${_picture_files} ${_cache_files}
          ${KESTROVA_WEB_PICTURES}/made
  COMMENT "Packing the page's content" VERBATIM)
add_custom_target(web_content DEPENDS ${_packed}/packed)
add_dependencies(kestrova web_content)

target_link_options(kestrova PRIVATE ${_common_link}
  "SHELL:--preload-file ${_packed}/content@/content" "SHELL:--preload-file ${_packed}/pictures@/pictures"
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0 -lidbfs.js "-sEXPORTED_FUNCTIONS=['_main','_kestrova_set_quality','_kestrova_set_render_scale','_kestrova_set_pixel_budget','_kestrova_restore_gpu','_kestrova_element_box','_kestrova_element_at']" "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  "SHELL:--pre-js ${_page}/profile-store.js")
set_target_properties(kestrova PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${_page}/profile-store.js;${_packed}/packed")

add_executable(kestrova_node ${PROJECT_SOURCE_DIR}/src/main.cpp)
target_link_libraries(kestrova_node PRIVATE game)
# Node: the content inside the wasm, so the two files run from anywhere
# (node --no-experimental-fetch kestrova-node.js --headless ...).
target_link_options(kestrova_node PRIVATE ${_common_link} "SHELL:--embed-file ${_content}"
  -sENVIRONMENT=node -sEXIT_RUNTIME=1)
set_target_properties(kestrova_node PROPERTIES OUTPUT_NAME "kestrova-node" SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
kestrova_warnings(kestrova_node)

# The page: static files, an icon drawn by tools/gen_web_icon.py, and a
# service worker whose cache name changes whenever the game's files do.
set(_page_files index.html page.js manifest.webmanifest)
set(_page_outputs "")
foreach(f ${_page_files})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${_page}/${f} ${CMAKE_BINARY_DIR}/${f}
    DEPENDS ${_page}/${f})
  list(APPEND _page_outputs ${CMAKE_BINARY_DIR}/${f})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/gen_web_icon.py ${CMAKE_BINARY_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_web_icon.py)
list(APPEND _page_outputs ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${_page}/sw.js -DOUT=${CMAKE_BINARY_DIR}/sw.js
          -DDIR=${CMAKE_BINARY_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  DEPENDS kestrova ${_page}/sw.js ${_page_outputs} ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake)
add_custom_target(web_page ALL DEPENDS ${_page_outputs} ${CMAKE_BINARY_DIR}/sw.js)
