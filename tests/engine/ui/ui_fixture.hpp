#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/input/touch_controls.hpp"
#include "engine/input/touch_controls_system.hpp"
#include "engine/register_engine_types.hpp"
#include "engine/scene/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_layout.hpp"
#include "support/engine_fixture.hpp"

namespace fc::test {

// A headless engine with the event system and one full-screen canvas; widgets are placed by their
// centre in screen coordinates (top left, y down) to keep the cases readable.
class UiTest : public EngineTest {
 protected:
  UiTest() {
    RegisterEngineTypes();
    UiLayout::SetScreenSize({1920.0f, 1080.0f});
    InstallInputSystems(engine);
    events = &EventSystem::Of(engine);
    canvas = MakeCanvas("Canvas", 0);
  }
  ~UiTest() override { UiLayout::SetScreenSize({1920.0f, 1080.0f}); }

  GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = engine.CreateObject(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
  }

  // A widget centred at `centre` (screen coordinates) with that size, under `parent` (the canvas when
  // null), anchored at the parent's top left.
  GameObject* Widget(const std::string& name, glm::vec2 centre, glm::vec2 size, GameObject* parent = nullptr,
                     bool image = true) {
    GameObject* go = engine.CreateObject(name);
    go->transform().SetParent(&(parent ? parent : canvas)->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
    rt->sizeDelta = size;
    if (parent) {
      UiScreenRect p = UiLayout::ScreenRect(*parent);
      centre -= p.min();
    }
    rt->SetAnchoredPosition({centre.x, -centre.y});
    if (image) go->AddComponent<Image>();
    return go;
  }

  // A button that counts its clicks.
  Button* CountingButton(const std::string& name, glm::vec2 centre, glm::vec2 size, int* clicks,
                         GameObject* parent = nullptr) {
    Button* b = Widget(name, centre, size, parent)->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  EventSystem* events = nullptr;
  GameObject* canvas = nullptr;
};

}  // namespace fc::test
