/*
 * Keeps recent frame times and, on each Draw, walks the object tree to rebuild the tree lines and
 * the chosen object's field lines, then paints them as a panel down the left side. Collect yields
 * both the text and a matching list of objects, so one index picks the same entry in each.
 * MoveSelection may run past the end of the tree; Draw brings the index back in range before using
 * it. The lines are rebuilt even while the overlay is hidden.
 */
#include "engine/render/dev_overlay.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/render/text_renderer.hpp"
#include "engine/render/ui_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_info.hpp"

namespace fc {

namespace {

constexpr int kMaxTreeLines = 40;
constexpr int kMaxFieldLines = 40;

}  // namespace

// A ring: the newest value overwrites the oldest, so afterwards nextFrame_ points at the oldest of
// the 120, and slot 119 is followed by slot 0.
void DevOverlay::AddFrameTime(float seconds) {
  frameTimes_[nextFrame_] = seconds;
  nextFrame_ = (nextFrame_ + 1) % frameTimes_.size();
}

void DevOverlay::MoveSelection(int step) {
  selected_ = std::max(0, selected_ + step);
}

// Depth first, parents before their children. Each call adds one entry to order and one to
// treeLines_, which must stay in step because selected_ indexes both.
void DevOverlay::Collect(GameObject& object, int depth, std::vector<GameObject*>& order) {
  order.push_back(&object);
  treeLines_.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + object.name +
                       (object.activeInHierarchy() ? "" : " (inactive)"));
  for (Transform* child : object.transform().children()) Collect(child->gameObject(), depth + 1, order);
}

void DevOverlay::Draw(UiRenderer& ui, TextRenderer& text, const std::vector<GameObject*>& roots,
                      const RenderStats& stats, int uiDrawCalls, int screenWidth, int screenHeight) {
  treeLines_.clear();
  fieldLines_.clear();
  std::vector<GameObject*> order;
  for (GameObject* root : roots) {
    if (root != nullptr) Collect(*root, 0, order);
  }
  // The tree may have shrunk since the last call. With no objects the index is left alone, since
  // clamping to size - 1 would make it -1.
  if (!order.empty()) selected_ = std::min(selected_, static_cast<int>(order.size()) - 1);
  if (!order.empty()) {
    GameObject& chosen = *order[static_cast<size_t>(selected_)];
    for (const auto& component : chosen.components()) {
      fieldLines_.push_back(component->typeName());
      // Goes from the component's own type up through its bases, so inherited fields follow its
      // own.
      for (const TypeInfo* info = component->typeInfo(); info != nullptr; info = info->base) {
        for (const FieldInfo& field : info->fields) {
          if (field.get)
            fieldLines_.push_back("  " + field.name + " = " + field.get(component.get()).ToString());
        }
      }
    }
  }
  if (!visible) return;

  // Screen pixels: the overlay keeps its size whatever the canvas scale.
  ui.Begin(screenWidth, screenHeight, 1.0f);
  const float panelWidth = 420.0f;
  ui.DrawRect({0, 0, panelWidth, static_cast<float>(screenHeight)}, {0, 0, 0, 0.7f});

  // Frame times, newest on the right; the line marks 33 ms (30 frames per second).
  const float graphHeight = 80.0f;
  const float barWidth = (panelWidth - 20.0f) / static_cast<float>(frameTimes_.size());
  float worst = 0.0f;
  float sum = 0.0f;
  for (size_t i = 0; i < frameTimes_.size(); ++i) {
    const float t = frameTimes_[(nextFrame_ + i) % frameTimes_.size()];
    worst = std::max(worst, t);
    sum += t;
    // Full height stands for 66 ms, so a 33 ms frame gives 33 / 66 * 80 = 40 pixels and just
    // reaches the line; longer frames are cut off at 80.
    const float h = std::min(graphHeight, t / 0.066f * graphHeight);
    // The limit sits slightly above 33.3 ms, so a steady 30 frames per second stays green.
    const glm::vec4 color = t > 0.034f ? glm::vec4(1, 0.3f, 0.2f, 1) : glm::vec4(0.3f, 1, 0.4f, 1);
    ui.DrawRect({10.0f + static_cast<float>(i) * barWidth, 10.0f + graphHeight - h,
                 std::max(barWidth - 1.0f, 1.0f), h},
                color);
  }
  ui.DrawRect({10, 10 + graphHeight * 0.5f, panelWidth - 20, 1}, {1, 1, 1, 0.5f});

  TextStyle style;
  style.fontSize = 14.0f;
  style.wrap = false;
  char line[256];
  const float mean = sum / static_cast<float>(frameTimes_.size());
  std::snprintf(line, sizeof(line),
                "frame %.1f ms (worst %.1f)  %.0f fps\ndraws %d (ui %d)  tris %d  particles %d",
                mean * 1000.0f, worst * 1000.0f, mean > 0.0f ? 1.0f / mean : 0.0f, stats.drawCalls,
                uiDrawCalls, stats.triangles, stats.particles);
  float y = 20.0f + graphHeight;
  text.Draw(ui, line, {10, y, panelWidth - 20, 40}, style);
  y += 44.0f;

  const int first = std::max(0, selected_ - kMaxTreeLines / 2);
  const int last = std::min(static_cast<int>(treeLines_.size()), first + kMaxTreeLines);
  // The tree stops at 55% of the screen height to leave room for the fields below it.
  for (int i = first; i < last && y < static_cast<float>(screenHeight) * 0.55f; ++i) {
    style.color = i == selected_ ? glm::vec4(1, 0.85f, 0.2f, 1) : glm::vec4(1.0f);
    text.Draw(ui, treeLines_[static_cast<size_t>(i)], {10, y, panelWidth - 20, 18}, style);
    y += 17.0f;
  }
  y += 8.0f;
  style.color = glm::vec4(0.7f, 0.9f, 1.0f, 1.0f);
  for (size_t i = 0; i < fieldLines_.size() && static_cast<int>(i) < kMaxFieldLines; ++i) {
    if (y > static_cast<float>(screenHeight) - 18.0f) break;
    text.Draw(ui, fieldLines_[i], {10, y, panelWidth - 20, 18}, style);
    y += 17.0f;
  }
  ui.End();
}

}  // namespace fc
