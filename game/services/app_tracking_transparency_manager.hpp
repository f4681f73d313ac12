#pragma once

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The start scene's tracking-consent step on platforms other than Android. The game asks for no
// consent: it sends only the four play events of AnalyticsManager, which carry no identifiers, and the
// ad services initialise on their first use. The hook stays so that a platform that needs a prompt has
// one place to put it.
class AppTrackingTransparencyManager {
 public:
  static void Reflect(fc::Reflector<AppTrackingTransparencyManager>& r);

  static void Init();
};

}  // namespace game
