# The game as a web page. The build folder's web/ holds everything a server needs to serve:
#   index.html      the page: canvas, loading bar, messages (app/web/index.html)
#   firecrew.js     the module's loader, with the data package's table of files
#   firecrew.wasm   the game
#   firecrew.data   the game's data that the menu and the village need: assets/ less what only tests and
#                   tools use and less the city, and fonts for every language cut down to the characters
#                   the game's texts use
#   firecrew-city.data, firecrew-city.js
#                   what only the city needs, which the page fetches after the game's first frame
set(web_out ${CMAKE_BINARY_DIR}/web)
file(MAKE_DIRECTORY ${web_out})

# Scenes and scripts that only tests, the demo and developers open.
set(FIRECREW_WEB_LEFT_OUT scenes/Sandbox.json scenes/LanguageTest.json scenes/OnFootTest.json demo
    sounds/README.md CACHE STRING "Paths under assets/ that the page does not download")
set(FIRECREW_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE STRING "The fonts the page carries, in fallback order")
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(pack_script ${CMAKE_CURRENT_SOURCE_DIR}/web/pack_data.py)
set(data_js ${CMAKE_BINARY_DIR}/firecrew-data.js)
# Worlds reached only from the world select: their own files come in a package fetched after the start.
set(FIRECREW_WEB_LATER_SCENES WorldCity CACHE STRING "Scenes whose own files the page fetches after the start")
# Debian's own Python, which has Debian's fontTools.
find_program(FIRECREW_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_custom_command(
  OUTPUT ${web_out}/firecrew.data ${data_js} ${web_out}/firecrew-city.data ${web_out}/firecrew-city.js
  COMMAND ${FIRECREW_WEB_PYTHON} ${pack_script} --assets ${CMAKE_SOURCE_DIR}/assets
          --stage ${CMAKE_BINARY_DIR}/web-data --leave-out ${FIRECREW_WEB_LEFT_OUT} --fonts ${FIRECREW_WEB_FONTS}
          --file-packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
          --data ${web_out}/firecrew.data --js ${data_js}
          --later-scenes ${FIRECREW_WEB_LATER_SCENES} --later-data ${web_out}/firecrew-city.data
          --later-js ${web_out}/firecrew-city.js
  DEPENDS ${pack_script} ${web_assets} ${FIRECREW_WEB_FONTS}
  COMMENT "Packing the game's data for the page"
  VERBATIM)
add_custom_target(firecrew_web_data DEPENDS ${web_out}/firecrew.data ${data_js} ${web_out}/firecrew-city.data)

add_executable(firecrew web_main.cpp ${FIRECREW_APP_SHARED_SOURCES})
firecrew_target_options(firecrew)
target_link_libraries(firecrew PRIVATE game engine)
add_dependencies(firecrew firecrew_web_data)
set_target_properties(firecrew PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_out} SUFFIX ".js"
                      LINK_DEPENDS ${data_js})
# The linker's JavaScript tools need Debian's node modules (acorn), which a Node.js from elsewhere does not
# look for.
set_property(TARGET firecrew PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
target_link_options(firecrew PRIVATE
  # WebGL 2 is GL ES 3.0, which the renderer speaks; there is no fallback to WebGL 1.
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # The page starts the module itself (createFireCrew), after the download it shows a bar for.
  -sMODULARIZE=1 -sEXPORT_NAME=createFireCrew -sENVIRONMENT=web
  # The data package's loader (file_packager's, prepended) fills the file system through these.
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,FS_createPath,FS_createDataFile,FS_createPreloadedFile,addRunDependency,removeRunDependency]
  --pre-js ${data_js})

# The page itself.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${web_out}/index.html COPYONLY)
