// Writes the game's UI pictures: the daily rewards' star, fire engine and helicopter and the minimap's
// edge arrow, drawn from simple shapes with soft edges. The output is the same on every run, so the files in
// the repository only change when this program does.
//
//   make_sprites DIR    writes every picture into DIR (normally assets/sprites)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/bitmap.hpp"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSize = 256;
// Samples per pixel along each axis, for smooth edges.
constexpr int kSuper = 4;

// A shape answers whether a point (0..1 across, 0..1 down) is inside it.
using Shape = std::function<bool(glm::vec2)>;

struct Layer {
  Shape shape;
  glm::vec4 color;
};

Shape Rect(glm::vec2 min, glm::vec2 max, float radius = 0.0f) {
  return [=](glm::vec2 p) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f - radius;
    const glm::vec2 d = glm::max(glm::abs(p - centre) - half, glm::vec2(0.0f));
    return glm::length(d) <= radius && glm::all(glm::lessThanEqual(glm::abs(p - centre), half + radius));
  };
}

Shape Circle(glm::vec2 centre, float radius) {
  return [=](glm::vec2 p) { return glm::distance(p, centre) <= radius; };
}

Shape Ellipse(glm::vec2 centre, glm::vec2 radii) {
  return [=](glm::vec2 p) {
    const glm::vec2 d = (p - centre) / radii;
    return glm::dot(d, d) <= 1.0f;
  };
}

// A convex or star-shaped polygon, by the even-odd rule.
Shape Polygon(std::vector<glm::vec2> points) {
  return [points](glm::vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const glm::vec2 a = points[i], b = points[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
}

Shape Star(glm::vec2 centre, float outer, float inner) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return Polygon(points);
}

// Later layers paint over earlier ones; each sample takes the color of the topmost layer that holds it.
fc::Bitmap Draw(const std::vector<Layer>& layers) {
  fc::Bitmap image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      glm::vec4 sum(0.0f);
      for (int sy = 0; sy < kSuper; ++sy)
        for (int sx = 0; sx < kSuper; ++sx) {
          const glm::vec2 p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSuper) / kSize,
                            (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSuper) / kSize);
          glm::vec4 color(0.0f);
          for (const Layer& layer : layers)
            if (layer.shape(p)) color = layer.color;
          // Premultiplied while summing, so that transparent samples do not darken the edge.
          sum += glm::vec4(glm::vec3(color) * color.a, color.a);
        }
      sum /= static_cast<float>(kSuper * kSuper);
      const glm::vec3 rgb = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
      image.Set(x, y, glm::u8vec4(glm::round(glm::clamp(glm::vec4(rgb, sum.a), 0.0f, 1.0f) * 255.0f)));
    }
  return image;
}

const glm::vec4 kOutline{0.12f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kRed{0.86f, 0.16f, 0.11f, 1.0f};
const glm::vec4 kDarkRed{0.62f, 0.09f, 0.07f, 1.0f};
const glm::vec4 kWhite{0.96f, 0.95f, 0.92f, 1.0f};
const glm::vec4 kGlass{0.55f, 0.78f, 0.95f, 1.0f};
const glm::vec4 kTyre{0.13f, 0.13f, 0.15f, 1.0f};
const glm::vec4 kHub{0.7f, 0.72f, 0.76f, 1.0f};
const glm::vec4 kChrome{0.78f, 0.8f, 0.84f, 1.0f};
const glm::vec4 kBlue{0.25f, 0.45f, 1.0f, 1.0f};

fc::Bitmap RewardStar() {
  const glm::vec2 c(0.5f, 0.53f);
  return Draw({{Star(c, 0.47f, 0.21f), {0.72f, 0.42f, 0.05f, 1.0f}},
               {Star(c, 0.41f, 0.18f), {1.0f, 0.78f, 0.16f, 1.0f}},
               {Star(c + glm::vec2(-0.03f, -0.04f), 0.22f, 0.1f), {1.0f, 0.9f, 0.5f, 1.0f}}});
}

fc::Bitmap RewardFireEngine() {
  return Draw({
      {Rect({0.04f, 0.36f}, {0.96f, 0.76f}, 0.05f), kOutline},
      {Rect({0.06f, 0.38f}, {0.94f, 0.74f}, 0.04f), kRed},
      // Cab at the front (right), with its window.
      {Rect({0.7f, 0.3f}, {0.95f, 0.76f}, 0.05f), kOutline},
      {Rect({0.72f, 0.32f}, {0.93f, 0.74f}, 0.04f), kRed},
      {Rect({0.76f, 0.37f}, {0.9f, 0.5f}, 0.02f), kGlass},
      // Lockers, the white stripe and the ladder on the roof.
      {Rect({0.1f, 0.44f}, {0.3f, 0.58f}, 0.015f), kDarkRed},
      {Rect({0.34f, 0.44f}, {0.54f, 0.58f}, 0.015f), kDarkRed},
      {Rect({0.06f, 0.62f}, {0.94f, 0.66f}), kWhite},
      {Rect({0.08f, 0.27f}, {0.68f, 0.3f}), kChrome},
      {Rect({0.08f, 0.34f}, {0.68f, 0.37f}), kChrome},
      {Rect({0.12f, 0.27f}, {0.14f, 0.37f}), kChrome},
      {Rect({0.26f, 0.27f}, {0.28f, 0.37f}), kChrome},
      {Rect({0.4f, 0.27f}, {0.42f, 0.37f}), kChrome},
      {Rect({0.54f, 0.27f}, {0.56f, 0.37f}), kChrome},
      {Rect({0.76f, 0.25f}, {0.88f, 0.3f}, 0.02f), kBlue},
      // Wheels.
      {Circle({0.24f, 0.76f}, 0.11f), kTyre},
      {Circle({0.24f, 0.76f}, 0.045f), kHub},
      {Circle({0.78f, 0.76f}, 0.11f), kTyre},
      {Circle({0.78f, 0.76f}, 0.045f), kHub},
  });
}

fc::Bitmap RewardHelicopter() {
  return Draw({
      // Tail boom and fin to the left, the body to the right.
      {Rect({0.06f, 0.45f}, {0.5f, 0.53f}, 0.03f), kRed},
      {Polygon({{0.04f, 0.3f}, {0.13f, 0.3f}, {0.16f, 0.52f}, {0.06f, 0.52f}}), kRed},
      {Circle({0.09f, 0.36f}, 0.07f), kChrome},
      {Ellipse({0.62f, 0.52f}, {0.26f, 0.17f}), kOutline},
      {Ellipse({0.62f, 0.52f}, {0.245f, 0.155f}), kRed},
      {Ellipse({0.74f, 0.48f}, {0.11f, 0.09f}), kGlass},
      {Rect({0.4f, 0.56f}, {0.86f, 0.6f}), kWhite},
      // Mast and rotor above, skids below.
      {Rect({0.6f, 0.27f}, {0.64f, 0.37f}), kTyre},
      {Rect({0.2f, 0.24f}, {1.0f, 0.28f}, 0.02f), kTyre},
      {Rect({0.5f, 0.68f}, {0.53f, 0.78f}), kTyre},
      {Rect({0.72f, 0.68f}, {0.75f, 0.78f}), kTyre},
      {Rect({0.4f, 0.77f}, {0.9f, 0.8f}, 0.015f), kTyre},
  });
}

// The minimap's edge arrow, pointing up: it is turned towards the mission on the HUD.
fc::Bitmap MapArrow() {
  const glm::vec4 yellow{1.0f, 0.82f, 0.16f, 1.0f};
  return Draw({
      {Polygon({{0.5f, 0.0f},
                {0.98f, 0.56f},
                {0.72f, 0.56f},
                {0.72f, 1.0f},
                {0.28f, 1.0f},
                {0.28f, 0.56f},
                {0.02f, 0.56f}}),
       kOutline},
      {Polygon({{0.5f, 0.08f},
                {0.88f, 0.5f},
                {0.65f, 0.5f},
                {0.65f, 0.93f},
                {0.35f, 0.93f},
                {0.35f, 0.5f},
                {0.12f, 0.5f}}),
       yellow},
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sprites DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  const struct {
    const char* name;
    fc::Bitmap (*draw)();
  } sprites[] = {{"reward_star", RewardStar},
                 {"reward_fire_engine", RewardFireEngine},
                 {"reward_helicopter", RewardHelicopter},
                 {"map_arrow", MapArrow}};
  for (const auto& sprite : sprites) {
    const std::string path = (dir / (std::string(sprite.name) + ".png")).string();
    if (!sprite.draw().SavePng(path)) return 1;
    std::printf("wrote %s\n", path.c_str());
  }
  return 0;
}
