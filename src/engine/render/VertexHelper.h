// Builds a UI mesh: graphics fill it with vertices and triangles, mesh effects then read and rewrite it
// either vertex by vertex or as a triangle stream.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/UIVertex.h"

namespace engine {

class VertexHelper {
 public:
  void Clear();
  int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
  int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
  // Out-of-range indices are refused (logged).
  bool AddTriangle(int a, int b, int c);
  // Four corners in drawing order; two triangles (0, 1, 2) and (2, 3, 0).
  void AddUIVertexQuad(const UIVertex (&quad)[4]);
  // Three vertices per triangle, as GetUIVertexStream gives them.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  // The mesh as a triangle list: three vertices per triangle.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;

  // Out-of-range reads give a default vertex and writes are refused; both are logged.
  UIVertex PopulateUIVertex(int index) const;
  bool SetUIVertex(const UIVertex& vertex, int index);

  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
