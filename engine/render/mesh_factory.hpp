#pragma once

#include "engine/render/mesh_data.hpp"

namespace fc {

// The procedural primitives every scene can name. Sizes follow the usual editor primitives so that data
// written for them looks right: a unit box, a sphere of diameter 1, a cylinder and a capsule of height 2
// and diameter 1, a cone of height 1 and base diameter 1, a 10 x 10 plane facing +Y, and a prism (a gable
// roof) that fills the unit box with its ridge along Z at the top. All are centred on the origin except the
// plane, which lies in y = 0.
class MeshFactory {
 public:
  static MeshData Box();
  static MeshData Sphere(int slices = 16, int stacks = 10);
  static MeshData Cylinder(int slices = 16);
  static MeshData Cone(int slices = 16);
  static MeshData Capsule(int slices = 16, int capStacks = 5);
  // Base 1 x 1 at y = -0.5, ridge along Z at y = 0.5, x = 0: a gable roof or a wedge.
  static MeshData Prism();
  static MeshData Plane();
  // A quad of side 1 in the XY plane facing -Z (towards a camera that looks along +Z).
  static MeshData Quad();
};

}  // namespace fc
