/*
 * Keeps a mesh as a vertex list and an index list, three indices per triangle. Indices refer to
 * vertices already added, so vertices come first. The stream methods convert between this shared
 * form and a flat one in which each triangle owns its three vertices.
 */
#include "engine/render/VertexHelper.h"

#include "base/Log.h"

namespace engine {

void VertexHelper::Clear() {
  vertices_.clear();
  indices_.clear();
}

// Checks all three indices before inserting, so a refused triangle leaves the index list as it
// was.
bool VertexHelper::AddTriangle(int a, int b, int c) {
  const int count = CurrentVertCount();
  for (int index : {a, b, c}) {
    if (index < 0 || index >= count) {
      base::Log::Error("VertexHelper", "AddTriangle: index {0} is outside the {1} vertices", index, count);
      return false;
    }
  }
  indices_.insert(indices_.end(), {a, b, c});
  return true;
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
  const int start = CurrentVertCount();
  for (const UIVertex& v : quad) vertices_.push_back(v);
  // With four vertices already present, the new indices are 4, 5, 6 and 6, 7, 4.
  indices_.insert(indices_.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
}

// Appends to the mesh, so replacing its contents takes a Clear first. A stream of 7 vertices adds
// two triangles and drops the seventh.
void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  const int start = CurrentVertCount();
  const int whole = static_cast<int>(stream.size()) / 3 * 3;
  for (int i = 0; i < whole; ++i) {
    vertices_.push_back(stream[static_cast<std::size_t>(i)]);
    indices_.push_back(start + i);
  }
}

// Shared vertices are written out once per use: a quad's 4 vertices become 6.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (int index : indices_) stream.push_back(vertices_[static_cast<std::size_t>(index)]);
}

UIVertex VertexHelper::PopulateUIVertex(int index) const {
  if (index < 0 || index >= CurrentVertCount()) {
    base::Log::Error("VertexHelper", "PopulateUIVertex: no vertex {0} among {1}", index, CurrentVertCount());
    return {};
  }
  return vertices_[static_cast<std::size_t>(index)];
}

bool VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
  if (index < 0 || index >= CurrentVertCount()) {
    base::Log::Error("VertexHelper", "SetUIVertex: no vertex {0} among {1}", index, CurrentVertCount());
    return false;
  }
  vertices_[static_cast<std::size_t>(index)] = vertex;
  return true;
}

}  // namespace engine
