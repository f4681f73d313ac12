#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// Fills the UI text on its object from the localization table each time it is enabled, so a language
// change shows on the next enable. "^" in a text is a line break. An id without a text keeps the text
// the element was designed with.
class LocalizationText : public fc::Component {
 public:
  static void Reflect(fc::Reflector<LocalizationText>& r);

  int cId = 0;
  bool toUpper = false;

  void OnEnable();

  // Capitals of the letters of the table's languages (Latin with its accents, Polish, Cyrillic); other
  // characters stay as they are.
  static std::string ToUpper(const std::string& utf8);
};

}  // namespace game
