/*
 * Uploads meshes into GL buffers and hands out ids that are indices into entries_, with byName_
 * leading from a name to its id. Add creates or refills an entry, and Get turns an id back into
 * its entry for drawing. Clear and the destructor delete GL objects, so the context must still be
 * current then.
 */
#include "engine/render/mesh_table.hpp"

#include "engine/render/gl.hpp"

namespace fc {

namespace {

// Zeroing the names makes a second call harmless, and lets Add call this on a brand new entry.
void Release(MeshTable::Entry& entry) {
  GLuint id = entry.vertexArray;
  if (id != 0) glDeleteVertexArrays(1, &id);
  id = entry.vertexBuffer;
  if (id != 0) glDeleteBuffers(1, &id);
  id = entry.indexBuffer;
  if (id != 0) glDeleteBuffers(1, &id);
  entry.vertexArray = entry.vertexBuffer = entry.indexBuffer = 0;
}

}  // namespace

MeshTable::~MeshTable() {
  Clear();
}

MeshId MeshTable::Add(const std::string& name, const MeshData& mesh) {
  MeshId id = Find(name);
  if (id == kNoMesh) {
    id = static_cast<MeshId>(entries_.size());
    entries_.push_back({});
    byName_[name] = id;
  }
  // Taken after the push_back, which may move the entries. For the same reason a pointer from Get
  // must not be kept across an Add.
  Entry& entry = entries_[static_cast<size_t>(id)];
  Release(entry);
  entry.name = name;
  entry.indexCount = static_cast<int>(mesh.indices.size());
  entry.bounds = mesh.ComputeBounds();

  GLuint names[2] = {};
  glGenVertexArrays(1, names);
  entry.vertexArray = names[0];
  glBindVertexArray(entry.vertexArray);
  glGenBuffers(2, names);
  entry.vertexBuffer = names[0];
  entry.indexBuffer = names[1];
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound here and unbound before another
  // index buffer is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  // Divisor 1 advances these six attributes once per instance, not per vertex.
  for (GLuint location = 2; location <= 7; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  return id;
}

MeshId MeshTable::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? kNoMesh : it->second;
}

const MeshTable::Entry* MeshTable::Get(MeshId id) const {
  if (id < 0 || static_cast<size_t>(id) >= entries_.size()) return nullptr;
  const Entry& entry = entries_[static_cast<size_t>(id)];
  return entry.vertexArray == 0 ? nullptr : &entry;
}

// Ids start from 0 again afterwards, so an old id may come to name a different mesh.
void MeshTable::Clear() {
  for (Entry& entry : entries_) Release(entry);
  entries_.clear();
  byName_.clear();
}

}  // namespace fc
