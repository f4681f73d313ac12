/*
 * Gives rendering enumerations their text names through EnumNames specialisations. An array holds
 * strings only, so position is the sole link to a value: World is 0 in ParticleSpace and entry 0
 * here, and both orders must change together.
 */
#pragma once

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/particle_settings.hpp"
#include "engine/scene/field_traits.hpp"

namespace fc {

// The names rendering enumerations have in scene data and scripts.
template <>
struct EnumNames<CameraClearFlags> {
  static constexpr const char* names[] = {"Skybox", "SolidColor", "Depth", "Nothing"};
};

template <>
struct EnumNames<LightType> {
  static constexpr const char* names[] = {"Directional", "Point", "Spot"};
};

template <>
struct EnumNames<ParticleSpace> {
  static constexpr const char* names[] = {"World", "Local"};
};

template <>
struct EnumNames<ParticleBlend> {
  static constexpr const char* names[] = {"Alpha", "Additive"};
};

}  // namespace fc
