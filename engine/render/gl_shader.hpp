#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace fc {

// A linked GL program. Sources are written once, without a #version line: the right header for GL ES 3.0
// or desktop GL 3.3 core is put in front at compile time.
class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Logs the compiler's message with the shader's name and returns false on failure.
  [[nodiscard]] bool Build(std::string_view name, std::string_view vertexSource,
                           std::string_view fragmentSource);
  void Use() const;
  bool valid() const { return program_ != 0; }

  // Uniform locations are looked up once, at build time, by the caller; -1 is ignored by GL.
  int Location(const char* uniform) const;
  void Set(int location, int value) const;
  void Set(int location, float value) const;
  void Set(int location, const glm::vec2& value) const;
  void Set(int location, const glm::vec3& value) const;
  void Set(int location, const glm::vec4& value) const;
  void Set(int location, const glm::mat4& value) const;
  void SetArray(int location, const glm::vec4* values, int count) const;

 private:
  uint32_t program_ = 0;
};

}  // namespace fc
