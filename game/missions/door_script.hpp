#pragma once

#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/template.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// A door the axe breaks: each hit knocks, the last one breaks it into pieces and removes it.
class DoorScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<DoorScript>& r);

  // Hits the door still takes.
  int doorHealth = 3;
  // Optional: the broken door's pieces, created where the door stood when it gives way.
  fc::Asset<fc::Template> piecesPrefab;
  // Seconds the pieces lie about before they go, and how fast they fly in along the door's forward axis
  // (which points into the room).
  float piecesLife = 6.0f;
  float piecesSpeed = 3.0f;

  // One axe hit.
  void GetDamage();
};

}  // namespace game
