#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/render_stats.hpp"

namespace fc {

class GameObject;
class TextRenderer;
class UiRenderer;

// The developer overlay: a graph of recent frame times, the frame's draw calls, triangles and
// particles, the object tree, and the reflected fields of the selected object's components. Drawn over
// everything in screen pixels; the game never sees it.
class DevOverlay {
 public:
  bool visible = false;

  // Remembers one frame's real duration (seconds) for the graph.
  void AddFrameTime(float seconds);
  // Moves the selection through the object tree (negative: up).
  void MoveSelection(int step);
  void Draw(UiRenderer& ui, TextRenderer& text, const std::vector<GameObject*>& roots,
            const RenderStats& stats, int uiDrawCalls, int screenWidth, int screenHeight);

  // The tree as drawn, one line per object ("  Child"), and the selected object's field lines.
  const std::vector<std::string>& treeLines() const { return treeLines_; }
  const std::vector<std::string>& fieldLines() const { return fieldLines_; }

 private:
  void Collect(GameObject& object, int depth, std::vector<GameObject*>& order);

  std::array<float, 120> frameTimes_{};
  size_t nextFrame_ = 0;
  int selected_ = 0;
  std::vector<std::string> treeLines_;
  std::vector<std::string> fieldLines_;
};

}  // namespace fc
