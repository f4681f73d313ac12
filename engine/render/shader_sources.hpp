#pragma once

#include <string_view>

namespace fc {

// GLSL for the renderer's programs, in the subset GL ES 3.00 and GL 3.30 core share; GlShader puts the
// #version line in front.
struct ShaderSources {
  static const std::string_view kMeshVertex;
  static const std::string_view kMeshFragment;
  static const std::string_view kDepthVertex;
  static const std::string_view kDepthFragment;
  static const std::string_view kSkyVertex;
  static const std::string_view kSkyFragment;
  static const std::string_view kParticleVertex;
  static const std::string_view kParticleFragment;
  static const std::string_view kPostVertex;
  static const std::string_view kPostFragment;
  static const std::string_view kUiVertex;
  static const std::string_view kUiFragment;
};

}  // namespace fc
