#pragma once
// The vertex stream a graphic builds for drawing: triangles as loose vertices, six per quad (two
// triangles: 0 1 2, 2 3 0). Mesh effects read and rewrite it before it is drawn.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct UiVertex {
  Vector3 position;
  Color color = Color::white();
  Vector2 uv;
};

class MeshBuilder {
 public:
  void clear() { vertices_.clear(); }
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  std::vector<UiVertex>& vertices() { return vertices_; }
  void addVert(const UiVertex& v) { vertices_.push_back(v); }
  // A quad from its bottom-left to top-right corner, as six vertices.
  void addQuad(Vector2 min, Vector2 max, Color color) {
    const UiVertex corners[4] = {{Vector3(min.x, min.y, 0.f), color, Vector2(0.f, 0.f)},
                                 {Vector3(min.x, max.y, 0.f), color, Vector2(0.f, 1.f)},
                                 {Vector3(max.x, max.y, 0.f), color, Vector2(1.f, 1.f)},
                                 {Vector3(max.x, min.y, 0.f), color, Vector2(1.f, 0.f)}};
    for (int i : {0, 1, 2, 2, 3, 0}) vertices_.push_back(corners[i]);
  }

 private:
  std::vector<UiVertex> vertices_;
};

}  // namespace engine
