#pragma once

#include <algorithm>
#include <vector>

namespace fc {

class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;
class PostProcessVolume;
class RenderEnvironment;

// The rendering components that are enabled right now, kept by the components themselves (they join in
// OnEnable and leave in OnDisable) so that a frame never walks the whole scene tree to find them.
class RenderRegistry {
 public:
  static RenderRegistry& Instance();

  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<MeshRenderer*> meshRenderers;
  std::vector<ParticleEmitter*> emitters;
  std::vector<RenderEnvironment*> environments;
  std::vector<PostProcessVolume*> postProcessVolumes;

  template <class T>
  static void Join(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  // Keeps the order of the rest: cameras of equal depth draw in the order they were enabled.
  template <class T>
  static void Leave(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }
};

}  // namespace fc
