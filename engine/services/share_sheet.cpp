/*
 * Puts one link on a card and hands it to a copy or open target when the player presses a button.
 * Share records the event, checks the link, makes the card on first use and keeps it in current_,
 * then Show fills it in. Copy and Open work on the link_ that Show stored, so they do nothing
 * until a link has been shown. The targets are static and replaceable; they start as process-local
 * ones that copy into a string and refuse to open.
 */
#include "engine/services/share_sheet.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace fc {

std::string ShareSheet::clipboard;
Ref<ShareSheet> ShareSheet::current_;

namespace {

ShareSheet::Targets ProcessTargets() {
  return {[](const std::string& text) {
            ShareSheet::clipboard = text;
            return true;
          },
          [](const std::string&) { return false; }};
}

// substr stops at the end of the text, so a text shorter than the prefix just compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

ShareSheet::Targets ShareSheet::targets = ProcessTargets();

void ShareSheet::UseProcessTargets() {
  targets = ProcessTargets();
}

bool ShareSheet::IsShareableLink(std::string_view link) {
  // The link goes to the browser and the clipboard as it is, so only a plain web address may pass: no
  // other scheme (file:, javascript:, an app's own) and nothing a command line could split.
  std::string_view rest;
  if (StartsWith(link, "https://"))
    rest = link.substr(8);
  else if (StartsWith(link, "http://"))
    rest = link.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/' || link.size() > 2048) return false;
  // Read as unsigned, UTF-8 bytes of 0x80 and up pass; as negative signed chars they would fall
  // under the c <= ' ' test.
  for (unsigned char c : link)
    if (c <= ' ' || c == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
  return true;
}

bool ShareSheet::Share(const std::string& link) {
  Runtime& engine = *Runtime::Current();
  engine.events().Record("share", link);
  if (!IsShareableLink(link)) {
    LogError("services", "share: the link \"" + ShortText(link) +
                             "\" is not a web address (http:// or https://); no share sheet opens");
    return false;
  }
  if (!current_) {
    GameObject* sheet = engine.Instantiate(engine.resources().GetTemplate("ShareSheet"));
    ShareSheet* component = sheet ? sheet->GetComponent<ShareSheet>() : nullptr;
    if (!component) {
      // An instance without the component can't serve as the sheet, so it is not left behind in
      // the scene.
      if (sheet) engine.Destroy(sheet);
      LogError("services", "share: the resource ShareSheet is missing or has no ShareSheet component");
      return false;
    }
    engine.DontDestroyOnLoad(sheet);
    current_ = component;
  }
  current_->Show(link);
  return true;
}

ShareSheet* ShareSheet::Current() {
  return current_ && current_->isOpen() ? current_.get() : nullptr;
}

bool ShareSheet::isOpen() const {
  return panelShare && panelShare->activeSelf();
}

void ShareSheet::Wire() {
  // Both OnFirstFrame and Show come here, in either order; a second set of listeners would run
  // each action twice per press.
  if (wired_) return;
  wired_ = true;
  Ref<ShareSheet> self = this;
  const auto on = [&self](Button* button, void (ShareSheet::*action)()) {
    if (button)
      button->onClick.AddListener([self, action] {
        if (self) (self.get()->*action)();
      });
  };
  on(btnShareCopy.get(), &ShareSheet::Copy);
  on(btnShareOpen.get(), &ShareSheet::Open);
  on(btnShareClose.get(), &ShareSheet::Close);
}

void ShareSheet::OnFirstFrame() {
  Wire();
}

void ShareSheet::Show(const std::string& link) {
  Wire();
  link_ = link;
  if (labelLink) labelLink->text = link;
  // The mark may still be up from a copy of the previous link.
  if (labelCopied) labelCopied->SetActive(false);
  if (panelShare) panelShare->SetActive(true);
}

void ShareSheet::Copy() {
  if (link_.empty()) return;
  // Calling an empty std::function throws, so an unset target counts as not taken.
  const bool taken = targets.copy && targets.copy(link_);
  Runtime::Current()->events().Record("share_target", "copy", {{"link", link_}, {"taken", taken}});
  if (labelCopied) labelCopied->SetActive(taken);
}

void ShareSheet::Open() {
  if (link_.empty()) return;
  // When the link is not taken, the sheet stays up and it can still be copied.
  const bool taken = targets.open && targets.open(link_);
  Runtime::Current()->events().Record("share_target", "open", {{"link", link_}, {"taken", taken}});
  // The browser comes to the front; the sheet has done its work.
  if (taken) Close();
}

void ShareSheet::Close() {
  if (panelShare) panelShare->SetActive(false);
}

void ShareSheet::Reflect(Reflector<ShareSheet>& r) {
  r.Static("clipboard", &clipboard)
      .Field("panelShare", &ShareSheet::panelShare)
      .Field("labelLink", &ShareSheet::labelLink)
      .Field("btnShareCopy", &ShareSheet::btnShareCopy)
      .Field("btnShareOpen", &ShareSheet::btnShareOpen)
      .Field("btnShareClose", &ShareSheet::btnShareClose)
      .Field("labelCopied", &ShareSheet::labelCopied)
      .StaticOp("Share", &Share)
      .Op("Copy", &ShareSheet::Copy)
      .Op("Open", &ShareSheet::Open)
      .Op("Close", &ShareSheet::Close);
}

}  // namespace fc
