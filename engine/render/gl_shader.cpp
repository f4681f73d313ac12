/*
 * Compiles a vertex and a fragment source, links them into one program and sends uniform values to
 * it. Build runs both sources through CompileStage and swaps the new program in only once it has
 * linked, so a failed rebuild leaves the previous one usable. The Set calls write to whichever
 * program is current in GL, so Use has to come before them. Every call that reaches GL, the
 * destructor's included, needs the context to be current.
 */
#include "engine/render/gl_shader.hpp"

#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl.hpp"
#include "engine/render/render_log.hpp"

namespace fc {

namespace {

// GLSL ES gives fragment shaders no default precision for float or sampler2DShadow, so the ES
// header declares them; desktop GLSL needs neither. The #version line has to come before
// everything else in the shader.
std::string Header() {
  if (GlIsDesktop()) return "#version 330 core\n";
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
         "precision highp sampler2DShadow;\n";
}

GLuint CompileStage(std::string_view name, GLenum stage, std::string_view source) {
  // The copy supplies the terminating zero that a string_view may lack and that glShaderSource
  // relies on when its lengths are null.
  const std::string full = Header() + std::string(source);
  const char* text = full.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    LogRenderError(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex: " : " fragment: ") + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlShader::~GlShader() {
  if (program_ != 0) glDeleteProgram(program_);
}

bool GlShader::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  // Both stages are compiled before either result is checked, so one call logs the errors of both.
  GLuint vertex = CompileStage(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only marked here; GL frees it when the program goes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    LogRenderError(std::string(name) + " link: " + log);
    glDeleteProgram(program);
    return false;
  }
  // Uniform locations taken from the old program don't carry over; look them up again after a
  // rebuild.
  if (program_ != 0) glDeleteProgram(program_);
  program_ = program;
  return true;
}

void GlShader::Use() const {
  glUseProgram(program_);
}

int GlShader::Location(const char* uniform) const {
  return glGetUniformLocation(program_, uniform);
}

void GlShader::Set(int location, int value) const {
  glUniform1i(location, value);
}
void GlShader::Set(int location, float value) const {
  glUniform1f(location, value);
}
void GlShader::Set(int location, const glm::vec2& value) const {
  glUniform2fv(location, 1, glm::value_ptr(value));
}
void GlShader::Set(int location, const glm::vec3& value) const {
  glUniform3fv(location, 1, glm::value_ptr(value));
}
void GlShader::Set(int location, const glm::vec4& value) const {
  glUniform4fv(location, 1, glm::value_ptr(value));
}
void GlShader::Set(int location, const glm::mat4& value) const {
  // No transpose: glm stores matrices by column, as GL reads them.
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlShader::SetArray(int location, const glm::vec4* values, int count) const {
  // The count is in vec4 elements. With none, values[0] must not be touched.
  if (count > 0) glUniform4fv(location, count, glm::value_ptr(values[0]));
}

}  // namespace fc
