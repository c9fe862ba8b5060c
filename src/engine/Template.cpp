/*
 * Turns file content or a builder function into live nodes, and carries placement values between
 * their file form and transforms. Build opens a DormantBuild, lets either the builder or BuildData
 * fill its holder node, and hands the resulting roots to Place, which moves and wakes them.
 * BuildData works in two passes that share a map from file ids to new objects, because a field may
 * refer to an object that comes later in the tree. Apart from the flag that quiets repeated field
 * problems, a build leaves the template unchanged, so the same content can be built again.
 */
#include "engine/Template.h"

#include <unordered_map>

#include "engine/DormantBuild.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

// --- placement values -------------------------------------------------------------------------------

void TransformValues::DescribeFields(RecordFields<TransformValues>& fields) {
  fields.Add("position", &TransformValues::position)
      .Add("rotation", &TransformValues::rotation)
      .Add("scale", &TransformValues::scale);
}

TransformValues TransformValues::Of(const Transform& transform) {
  return {transform.LocalPosition(), transform.LocalEulerAngles(), transform.LocalScale()};
}

void TransformValues::ApplyTo(Transform& transform) const {
  transform.SetLocalPosition(position);
  transform.SetLocalEulerAngles(rotation);
  transform.SetLocalScale(scale);
}

void RectValues::DescribeFields(RecordFields<RectValues>& fields) {
  fields.Add("anchorMin", &RectValues::anchorMin)
      .Add("anchorMax", &RectValues::anchorMax)
      .Add("pivot", &RectValues::pivot)
      .Add("anchoredPosition", &RectValues::anchoredPosition)
      .Add("sizeDelta", &RectValues::sizeDelta)
      .Add("rotation", &RectValues::rotation)
      .Add("scale", &RectValues::scale)
      .Add("z", &RectValues::z);
}

RectValues RectValues::Of(const RectTransform& rect) {
  return {rect.AnchorMin(), rect.AnchorMax(),        rect.Pivot(),      rect.AnchoredPosition(),
          rect.SizeDelta(), rect.LocalEulerAngles(), rect.LocalScale(), rect.LocalPosition().z};
}

void RectValues::ApplyTo(RectTransform& rect) const {
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(sizeDelta);
  rect.SetLocalEulerAngles(rotation);
  rect.SetLocalScale(scale);
  // Setting the local position is the only way to the depth; it also moves anchoredPosition, which is
  // set exactly afterwards.
  rect.SetLocalPosition(Vector3{0, 0, z});
  rect.SetAnchoredPosition(anchoredPosition);
}

// --- template ---------------------------------------------------------------------------------------

Template::Template(std::string name, std::shared_ptr<const rapidjson::Document> document,
                   std::vector<TemplateNode> roots)
    : name_(std::move(name)), document_(std::move(document)), roots_(std::move(roots)) {}

Template::Template(std::string name, Builder builder)
    : name_(std::move(name)), builder_(std::move(builder)) {}

std::vector<Node*> Template::Build(World& world, Node* parent, std::string_view rootSuffix) const {
  DormantBuild build(world);
  std::vector<Ref<Node>> roots;
  if (builder_) {
    for (Node* root : builder_(world, build.Holder())) roots.emplace_back(root);
  } else {
    roots = BuildData(build.Holder());
  }
  return build.Place(roots, parent, rootSuffix);
}

namespace {

// The path from the template's root, as the file names it.
std::string PathBelow(const Node& node, const Node& holder) {
  // Walks up to the holder, which is left out of the path: a node Icon in Row in the root Panel
  // gives "Panel/Row/Icon".
  std::string path = node.Name();
  for (const Node* n = node.Parent(); n && n != &holder; n = n->Parent()) path = n->Name() + "/" + path;
  return path;
}

}  // namespace

// The first pass makes all nodes and components depth first and fills byId and made; the second
// reads the fields. Reading while still creating would resolve a reference to a later sibling or
// child to null.
std::vector<Ref<Node>> Template::BuildData(Node& holder) const {
  World& world = holder.GetWorld();
  std::unordered_map<std::int64_t, Object*> byId;
  struct Made {
    const TemplateComponent* data;
    Component* component;
  };
  std::vector<Made> made;

  std::function<Node&(const TemplateNode&, Node&)> make = [&](const TemplateNode& data,
                                                              Node& parent) -> Node& {
    Node& node = world.CreateNode(data.name, &parent);
    node.SetActive(data.active);
    // MakeRect has to come before the values are applied, since they are set on the RectTransform
    // it returns.
    if (data.isRect) {
      data.rect.ApplyTo(node.MakeRect());
    } else {
      data.transform.ApplyTo(node.GetTransform());
    }
    // Id 0 means that nothing refers to the node, so it stays out of the map. If an id occurs
    // twice, the object made last wins.
    if (data.id) byId[data.id] = &node;
    for (const TemplateComponent& c : data.components) {
      Component* component = node.AddComponent(*c.type);
      // A component that could not be added is skipped along with its id, so references to it
      // resolve to null like those to an unknown id.
      if (!component) continue;
      component->SetEnabled(c.enabled);
      if (c.id) byId[c.id] = component;
      // The pointer to the data stays valid through the second pass because roots_ is not changed
      // during a build.
      made.push_back({&c, component});
    }
    for (const TemplateNode& child : data.children) make(child, node);
    return node;
  };
  std::vector<Ref<Node>> roots;
  for (const TemplateNode& root : roots_) roots.emplace_back(&make(root, holder));

  FieldReader reader(name_, [&byId](std::int64_t id) -> Object* {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
  });
  reader.SetQuiet(reported_);
  for (const Made& m : made) {
    if (!m.data->fields) continue;
    reader.SetOwner(m.data->type->name, [&m, &holder] { return PathBelow(m.component->GetNode(), holder); });
    m.data->type->fields->Read(*m.component, *m.data->fields, reader);
  }
  // Set after the reads, so the first build still logs its field problems. The flag is mutable
  // because Build is const.
  reported_ = true;
  return roots;
}

}  // namespace engine
