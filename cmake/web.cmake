# The browser build's libraries, under the same target names as the desktop's, so that the engine's
# CMake files read the same for both. They come from the prefix that scripts/setup-web builds from
# Debian's source packages; GL ES 3 (WebGL 2), EGL and OpenAL are the toolchain's own.
set(FIRECREW_WEB_PREFIX "" CACHE PATH "The web libraries built by scripts/setup-web")
if(NOT EXISTS "${FIRECREW_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "FIRECREW_WEB_PREFIX (\"${FIRECREW_WEB_PREFIX}\") holds no web libraries; run scripts/setup-web")
endif()

# The toolchain's C++ library keeps coroutines under std::experimental (engine/core/coroutine.hpp gives
# them their standard names); the compiler's note that those will go is about the library, not our code.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# firecrew_web_library(TARGET INCLUDE_SUBDIR LIB...): an imported library from the prefix.
function(firecrew_web_library target include_subdir)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${FIRECREW_WEB_PREFIX}/include/${include_subdir})
  foreach(lib ${ARGN})
    target_link_libraries(${target} INTERFACE ${FIRECREW_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
endfunction()

firecrew_web_library(PkgConfig::SDL2 SDL2 SDL2)
firecrew_web_library(PkgConfig::BULLET bullet BulletDynamics BulletCollision LinearMath)
firecrew_web_library(PkgConfig::FREETYPE freetype2 freetype)
firecrew_web_library(PkgConfig::SQLITE3 "" sqlite3)
firecrew_web_library(firecrew_stb "" stb)
# The toolchain links GL ES, EGL and OpenAL to the browser's WebGL and Web Audio itself.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::EGL INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)
# No threads: a browser page has one, and pthreads would need cross-origin isolation to serve the game.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Header-only libraries come from Debian's packages on the build machine. Only their own folders are
# put on the include path, never /usr/include, whose C library headers are not the browser's.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir glm nlohmann)
  if(NOT IS_DIRECTORY /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing; run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()
# Every target may precompile GLM and the JSON library (cmake/precompiled.cmake), so every target sees them.
include_directories(SYSTEM ${host_headers})
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm SYSTEM INTERFACE ${host_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})
