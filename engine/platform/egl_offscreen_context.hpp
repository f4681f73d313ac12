#pragma once

#include <string>

#include "engine/platform/window_settings.hpp"

namespace fc {

// A GL context with no visible surface, for headless machines. Prefers Mesa's surfaceless platform and
// falls back to the default display with a tiny pbuffer; everything is drawn into framebuffer objects.
class EglOffscreenContext {
 public:
  EglOffscreenContext() = default;
  ~EglOffscreenContext();
  EglOffscreenContext(const EglOffscreenContext&) = delete;
  EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

  // Returns false (with the reason in error) when no context could be made.
  [[nodiscard]] bool Create(std::string& error);
  void Destroy();
  void MakeCurrent();
  GlFlavour flavour() const { return flavour_; }

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
  void* surface_ = nullptr;
  GlFlavour flavour_ = GlFlavour::None;
};

}  // namespace fc
