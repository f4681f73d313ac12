#pragma once

#include <tuple>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/record_traits.hpp"

namespace fc {

template <class T>
class Reflector;

// What the post-processing pass does to the finished 3D picture, before the UI goes on top.
struct PostProcessProfile {
  // Color grading: exposure in stops, contrast and saturation around 1 (unchanged), and a tint.
  bool colorGrading = true;
  float exposure = 0.0f;
  float contrast = 1.0f;
  float saturation = 1.0f;
  glm::vec4 tint{1.0f};
  // Darkens the corners: 0 none, 1 strong.
  bool vignette = true;
  float vignetteIntensity = 0.3f;
  // Blurs what lies far from the focus distance (world units), up to blurRadius pixels at 1080 lines.
  bool depthOfField = true;
  float focusDistance = 20.0f;
  float focusRange = 40.0f;
  float blurRadius = 3.0f;

  static constexpr auto RecordFields() {
    using P = PostProcessProfile;
    return std::make_tuple(
        RecordField{"colorGrading", &P::colorGrading}, RecordField{"exposure", &P::exposure},
        RecordField{"contrast", &P::contrast}, RecordField{"saturation", &P::saturation},
        RecordField{"tint", &P::tint}, RecordField{"vignette", &P::vignette},
        RecordField{"vignetteIntensity", &P::vignetteIntensity},
        RecordField{"depthOfField", &P::depthOfField}, RecordField{"focusDistance", &P::focusDistance},
        RecordField{"focusRange", &P::focusRange}, RecordField{"blurRadius", &P::blurRadius});
  }
};

// The scene's post-processing stack: the first enabled volume's profile is applied to the screen after
// every camera has drawn. Disabling the volume (or every effect of its profile) skips the pass, which
// is what slow devices want.
class PostProcessVolume final : public Component {
 public:
  static void Reflect(Reflector<PostProcessVolume>& r);

  PostProcessProfile profile;

  void OnEnable();
  void OnDisable();

  // True when the profile has an effect to draw.
  bool HasEffects() const { return profile.colorGrading || profile.vignette || profile.depthOfField; }
};

}  // namespace fc
