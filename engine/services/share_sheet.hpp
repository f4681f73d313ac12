#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {

template <class T>
class Reflector;
class Button;
class GameObject;
class Text;

// The share sheet: a card over the game that offers one link to the player's other apps. This build's
// targets are the ones a desktop has: copy the link to the clipboard, or open it in the browser. The
// card is the resource template "ShareSheet" (a canvas with this component), made on the first share
// and kept through scene loads; a share while it is up shows the new link on the same card.
class ShareSheet final : public Component {
 public:
  static void Reflect(Reflector<ShareSheet>& r);

  // Where the link goes. Each returns whether the platform took it. The window installs the desktop's
  // clipboard and browser; without one (headless) the clipboard is the process's own and nothing opens.
  struct Targets {
    std::function<bool(const std::string& text)> copy;
    std::function<bool(const std::string& url)> open;
  };
  static Targets targets;
  // What the last copy put on the process's own clipboard (headless; tests and scripts read it).
  static std::string clipboard;

  Ref<GameObject> panelShare;
  Ref<Text> labelLink;
  Ref<Button> btnShareCopy;
  Ref<Button> btnShareOpen;
  Ref<Button> btnShareClose;
  // Shown after a copy that the platform took.
  Ref<GameObject> labelCopied;

  // Puts the sheet up with this link. A link that is not a plain web address (http or https, no spaces
  // or control characters) is configuration gone wrong: it is logged and no sheet opens. Records a
  // "share" event with the link either way.
  static bool Share(const std::string& link);
  static bool IsShareableLink(std::string_view link);
  // The sheet on screen, or nullptr.
  static ShareSheet* Current();
  // Puts the desktop's targets back to the headless ones (the window calls it as it closes).
  static void UseProcessTargets();

  void OnFirstFrame();

  void Copy();
  void Open();
  void Close();
  bool isOpen() const;
  const std::string& link() const { return link_; }

 private:
  void Show(const std::string& link);
  void Wire();

  static Ref<ShareSheet> current_;
  std::string link_;
  bool wired_ = false;
};

}  // namespace fc
