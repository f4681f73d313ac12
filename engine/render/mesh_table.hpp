#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_item.hpp"
#include "engine/render/mesh_data.hpp"

namespace fc {

// Meshes on the GPU, by name. Each has its vertex array with the per-instance attributes already
// enabled; the renderer points them into its instance buffer per batch.
class MeshTable {
 public:
  struct Entry {
    std::string name;
    uint32_t vertexArray = 0;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    int indexCount = 0;
    Bounds bounds;
  };

  MeshTable() = default;
  ~MeshTable();
  MeshTable(const MeshTable&) = delete;
  MeshTable& operator=(const MeshTable&) = delete;

  // Uploads a mesh; a name already present is replaced in place and keeps its id.
  MeshId Add(const std::string& name, const MeshData& mesh);
  MeshId Find(std::string_view name) const;
  const Entry* Get(MeshId id) const;
  void Clear();

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, MeshId> byName_;
};

}  // namespace fc
