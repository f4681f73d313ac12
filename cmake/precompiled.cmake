# Precompiled headers for builds that compile the whole tree once and throw it away (the sanitizer build
# of CI, the web build): the standard library, GLM and the JSON library are most of what every unit
# parses. Off in developers' builds, where ccache already makes recompiles cheap and where a header
# that forgot an include must fail to build.
option(FIRECREW_PCH "Precompile the standard, GLM and JSON headers in every target" OFF)
set(FIRECREW_PCH_HEADERS <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <utility> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
    <nlohmann/json.hpp>)

function(firecrew_precompile target)
  if(FIRECREW_PCH)
    foreach(header ${FIRECREW_PCH_HEADERS})
      target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
    endforeach()
  endif()
endfunction()
