// Content that builds node trees, as often as asked: parsed once from a scene or template file
// (SceneFile), or made in code by a builder function. Scenes and instantiated templates are built from it.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentType.h"
#include "engine/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Node;
class RectTransform;
class Transform;
class World;

// Local values of a plain transform in a file; rotation in Euler degrees.
struct TransformValues {
  Vector3 position;
  Vector3 rotation;
  Vector3 scale = Vector3::One();

  static void DescribeFields(RecordFields<TransformValues>& fields);
  static TransformValues Of(const Transform& transform);
  void ApplyTo(Transform& transform) const;
};

// Local values of a rect transform in a file; z is the depth the anchors leave open.
struct RectValues {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  Vector3 rotation;
  Vector3 scale = Vector3::One();
  float z = 0;

  static void DescribeFields(RecordFields<RectValues>& fields);
  static RectValues Of(const RectTransform& rect);
  void ApplyTo(RectTransform& rect) const;
};

struct TemplateComponent {
  const ComponentType* type = nullptr;
  std::int64_t id = 0;  // 0: nothing refers to it
  bool enabled = true;
  const JsonValue* fields = nullptr;  // into the template's document; null when the file sets none
};

struct TemplateNode {
  std::string name;
  std::int64_t id = 0;
  bool active = true;
  bool isRect = false;
  TransformValues transform;
  RectValues rect;
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
};

class Template {
 public:
  // Code content: makes its nodes under `parent` (a node that is never active, so nothing wakes yet)
  // and returns the roots it made.
  using Builder = std::function<std::vector<Node*>(World& world, Node& parent)>;

  // Data content; the component fields point into `document`.
  Template(std::string name, std::shared_ptr<const rapidjson::Document> document,
           std::vector<TemplateNode> roots);
  Template(std::string name, Builder builder);

  const std::string& Name() const { return name_; }
  // The parsed roots; empty for code content.
  const std::vector<TemplateNode>& Roots() const { return roots_; }
  bool IsCode() const { return static_cast<bool>(builder_); }

  // Builds the content: every node and component first, out of sight and inactive, then every field
  // (references resolved to the new objects), then the roots move under `parent` (into the world's
  // active scene when null) with their local values and the active ones wake, so wake callbacks see
  // their fields set. `rootSuffix` is appended to each root's name before it wakes. Returns the roots
  // that are still there after waking. Problems in the fields are logged by the first build only:
  // later builds of the same content would repeat them word for word.
  std::vector<Node*> Build(World& world, Node* parent, std::string_view rootSuffix = {}) const;

 private:
  std::vector<Ref<Node>> BuildData(Node& holder) const;

  std::string name_;
  std::shared_ptr<const rapidjson::Document> document_;
  std::vector<TemplateNode> roots_;
  Builder builder_;
  mutable bool reported_ = false;
};

}  // namespace engine
