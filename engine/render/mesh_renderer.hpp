#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/draw_item.hpp"
#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;

// Draws one mesh at its object's transform in its own color; objects built from several parts (a fire
// engine, a house) are templates with one of these per part. Drawn on its object's layer.
class MeshRenderer final : public Component {
 public:
  static void Reflect(Reflector<MeshRenderer>& r);

  // A built-in primitive ("Box", "Sphere", "Cylinder", "Cone", "Capsule", "Prism", "Plane", "Quad") or a mesh
  // added to the renderer by name.
  std::string mesh = "Box";
  glm::vec4 color{1.0f};
  glm::vec3 emission{0.0f};
  bool lit = true;
  bool castShadows = true;
  // 0..1: the color's variation over the world on a lit surface (Material::grain).
  float grain = 0.0f;

  void OnEnable();
  void OnDisable();

  // Whether some enabled camera may see it: inside the view of a camera that draws its layer, tested
  // conservatively on a box that holds the built-in primitive, on the widest phone screen (2.2:1)
  // for screen cameras. Works headless, where nothing is drawn.
  bool isVisible() const;

  // The renderer's id for mesh, looked up again only when the name changes.
  MeshId resolvedMesh = kNoMesh;
  std::string resolvedName;
};

}  // namespace fc
