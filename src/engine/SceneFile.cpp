/*
 * Turns scene JSON into a Template and live node trees back into the same JSON. Reading parses the
 * text into a document, checks for a "roots" array and walks the nodes with an explicit stack,
 * logging and skipping bad parts; component fields are kept as pointers into the document, so the
 * template takes the document along. Writing goes over the trees twice, once to number nodes and
 * components and once to build the JSON, so that a reference can name an object written later.
 */
#include "engine/SceneFile.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "base/JsonReading.h"
#include "base/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// Deeper than any UI a designer builds (tens of levels); a deeper node's children are skipped.
constexpr std::size_t kMaxNodeDepth = 128;
// Nodes at that depth, with their components and fields, fit well inside; deeper JSON is no scene.
constexpr std::size_t kMaxJsonDepth = 2 * kMaxNodeDepth + 64;

// The explicit length keeps names with embedded zero characters whole. The view points into the
// JSON, which must be a string and outlive it.
std::string_view Text(const JsonValue& json) {
  return {json.GetString(), json.GetStringLength()};
}

// Reads the node trees without recursion: the nodes being read wait on a stack, which also names the
// path of a problem, built only when one is logged.
class Parser {
 public:
  explicit Parser(const std::string& name) : name_(name), values_(name, {}) {}

  // Each turn of the inner loop opens the next child of the top node or, when none is left, closes
  // the top into its parent. For a root A with children B and C: open A, open B, close B, open C,
  // close C, close A into the result, which keeps the file's order.
  std::vector<TemplateNode> ReadRoots(const JsonValue& roots) {
    std::vector<TemplateNode> nodes;
    for (const JsonValue& root : roots.GetArray()) {
      Open(root);
      while (!open_.empty()) {
        OpenNode& top = open_.back();
        if (top.children != nullptr && top.next < top.children->Size()) {
          // Advanced before the child is opened, so a child that Open rejects is passed over and
          // not tried again.
          const JsonValue& child = (*top.children)[top.next++];
          if (open_.size() < kMaxNodeDepth) {
            Open(child);  // `top` may move
            continue;
          }
          // Reached with 128 nodes open. Dropping the children makes the next turn close this
          // node, so the problem is logged once for it.
          Problem("nodes nest deeper than " + std::to_string(kMaxNodeDepth) +
                  " levels; its children are skipped");
          top.children = nullptr;
          continue;
        }
        TemplateNode done = std::move(top.node);
        open_.pop_back();
        (open_.empty() ? nodes : open_.back().node.children).push_back(std::move(done));
      }
    }
    return nodes;
  }

  // Logs the problem with the path of the node being read (none at the top level).
  void Problem(std::string_view problem) {
    std::string text = name_ + ": ";
    if (!open_.empty()) text += "node '" + Path() + "': ";
    text += problem;
    base::Log::Error("SceneFile", text);
  }

 private:
  struct OpenNode {
    TemplateNode node;
    const JsonValue* children = nullptr;
    rapidjson::SizeType next = 0;
  };

  std::string Path() const {
    std::string path;
    for (const OpenNode& open : open_) {
      if (!path.empty()) path += '/';
      path += open.node.name;
    }
    return path;
  }

  // Reads a node's own members and opens it; its children are read while it is open.
  void Open(const JsonValue& json) {
    if (!json.IsObject()) {
      Problem("a node must be an object, skipped");
      return;
    }
    auto name = json.FindMember("name");
    const bool named = name != json.MemberEnd() && name->value.IsString();
    // Logged before the node is pushed, so the path shown is that of its parent.
    if (!named) Problem("a node needs a \"name\" string; named 'Node'");
    // Nothing else is pushed until this call returns, so the references into the stack below stay
    // valid. The name is set before the other members are read, wherever it stands in the JSON,
    // because problem paths use it.
    open_.push_back(OpenNode{});
    OpenNode& open = open_.back();
    TemplateNode& node = open.node;
    node.name = named ? std::string(Text(name->value)) : "Node";
    for (const auto& member : json.GetObject()) {
      const std::string_view key = Text(member.name);
      const JsonValue& value = member.value;
      if (key == "name") continue;
      if (key == "id") {
        node.id = Id(value);
      } else if (key == "active") {
        if (value.IsBool()) {
          node.active = value.GetBool();
        } else {
          Problem("\"active\" must be true or false, skipped");
        }
      } else if (key == "transform" || key == "rect") {
        const bool isRect = key == "rect";
        values_.SetOwner(std::string(key), [this] { return Path(); });
        if (isRect && FieldCodec<RectValues>::Read(value, node.rect, values_)) node.isRect = true;
        if (!isRect) FieldCodec<TransformValues>::Read(value, node.transform, values_);
      } else if (key == "components") {
        if (value.IsArray()) {
          for (const JsonValue& c : value.GetArray()) ReadComponent(c, node.components);
        } else {
          Problem("\"components\" must be an array, skipped");
        }
      } else if (key == "children") {
        if (value.IsArray()) {
          open.children = &value;
        } else {
          Problem("\"children\" must be an array, skipped");
        }
      } else {
        Problem("unknown member '" + std::string(key) + "', skipped");
      }
    }
    // Checked after the loop because the two members may come in either order.
    if (node.isRect && json.HasMember("transform")) Problem("a rect node ignores \"transform\"");
  }

  // Appends a component once its type is known to be registered, concrete and no transform; a bad
  // value in another member costs that member alone.
  void ReadComponent(const JsonValue& json, std::vector<TemplateComponent>& out) {
    if (!json.IsObject()) {
      Problem("a component must be an object, skipped");
      return;
    }
    auto typeName = json.FindMember("type");
    if (typeName == json.MemberEnd() || !typeName->value.IsString()) {
      Problem("a component needs a \"type\" string, skipped");
      return;
    }
    const std::string name(Text(typeName->value));
    const ComponentType* type = TypeRegistry::Instance().Find(name);
    if (!type) {
      Problem("unknown component type '" + name + "', skipped");
      return;
    }
    if (!type->create) {
      Problem("component type '" + name + "' is abstract, skipped");
      return;
    }
    if (type->IsA(Transform::StaticType())) {
      Problem("the transform is set by \"transform\" or \"rect\", not as a component; skipped");
      return;
    }
    TemplateComponent component;
    component.type = type;
    for (const auto& member : json.GetObject()) {
      const std::string_view key = Text(member.name);
      if (key == "type") continue;
      if (key == "id") {
        component.id = Id(member.value);
      } else if (key == "enabled" && member.value.IsBool()) {
        component.enabled = member.value.GetBool();
      } else if (key == "fields" && member.value.IsObject()) {
        // Points into the document and is not decoded here; it stays valid because Parse hands the
        // document to the template.
        component.fields = &member.value;
      } else if (key == "enabled" || key == "fields") {
        Problem(type->name + ": \"" + std::string(key) + "\" has the wrong kind of value, skipped");
      } else {
        Problem(type->name + ": unknown member '" + std::string(key) + "', skipped");
      }
    }
    out.push_back(component);
  }

  // Returns 0 for no usable id. Nodes and components share one set across the file, and the first
  // holder keeps the id: if a node has 3, a later component with 3 gets 0.
  std::int64_t Id(const JsonValue& json) {
    if (!json.IsInt64() || json.GetInt64() <= 0) {
      Problem("an \"id\" must be a positive integer, skipped");
      return 0;
    }
    const std::int64_t id = json.GetInt64();
    if (!ids_.insert(id).second) {
      Problem("the id " + std::to_string(id) + " is taken by an earlier object, skipped");
      return 0;
    }
    return id;
  }

  // Refers to the caller's string, so Parse may move the name away only after the last problem is
  // logged.
  const std::string& name_;
  FieldReader values_;
  std::unordered_set<std::int64_t> ids_;
  std::vector<OpenNode> open_;
};

// Number must have run over all trees before the first WriteNode: ids are looked up with at(),
// which throws for an unnumbered object, while the reference callback gives 0 for one.
class Writer {
 public:
  Writer(std::string_view name, JsonAllocator& allocator)
      : allocator_(allocator), fields_(std::string(name), allocator, [this](const Object& object) {
          auto it = ids_.find(&object);
          return it == ids_.end() ? std::int64_t{0} : it->second;
        }) {}

  // Counts up from 1, parents before children: a root with one extra component and one child gives
  // them 1, 2 and 3 in that order. Component 0 is the placement, which WriteNode writes as "rect"
  // or "transform", so the loop starts at component 1.
  void Number(const Node& node) {
    ids_[&node] = nextId_++;
    for (size_t i = 1; i < node.Components().size(); ++i) ids_[node.Components()[i].get()] = nextId_++;
    for (size_t i = 0; i < node.ChildCount(); ++i) Number(*node.Child(i));
  }

  JsonValue WriteNode(const Node& node, const std::string& parentPath) {
    const std::string path = parentPath.empty() ? node.Name() : parentPath + "/" + node.Name();
    JsonValue json(rapidjson::kObjectType);
    // The allocator argument makes the JSON copy the name; the literal keys are merely referenced.
    json.AddMember("name", JsonValue(node.Name().c_str(), allocator_), allocator_);
    json.AddMember("id", JsonValue(ids_.at(&node)), allocator_);
    // Written just when it differs from the reader's default of true.
    if (!node.ActiveSelf()) json.AddMember("active", false, allocator_);
    JsonValue placement;
    if (const RectTransform* rect = node.GetRect()) {
      FieldCodec<RectValues>::Write(RectValues::Of(*rect), placement, fields_);
      json.AddMember("rect", placement, allocator_);
    } else {
      FieldCodec<TransformValues>::Write(TransformValues::Of(node.GetTransform()), placement, fields_);
      json.AddMember("transform", placement, allocator_);
    }
    if (node.Components().size() > 1) {
      JsonValue components(rapidjson::kArrayType);
      for (size_t i = 1; i < node.Components().size(); ++i)
        components.PushBack(WriteComponent(*node.Components()[i], path), allocator_);
      json.AddMember("components", components, allocator_);
    }
    if (node.ChildCount() > 0) {
      JsonValue children(rapidjson::kArrayType);
      for (size_t i = 0; i < node.ChildCount(); ++i)
        children.PushBack(WriteNode(*node.Child(i), path), allocator_);
      json.AddMember("children", children, allocator_);
    }
    return json;
  }

 private:
  JsonValue WriteComponent(const Component& component, const std::string& path) {
    const ComponentType& type = component.GetType();
    JsonValue json(rapidjson::kObjectType);
    json.AddMember("type", JsonValue(type.fullName.c_str(), allocator_), allocator_);
    json.AddMember("id", JsonValue(ids_.at(&component)), allocator_);
    if (!component.Enabled()) json.AddMember("enabled", false, allocator_);
    // A type without fields gets no "fields" member, which the reader accepts as absent.
    if (!type.fields->Entries().empty()) {
      fields_.SetOwner(type.name, path);
      JsonValue fields;
      type.fields->Write(component, fields, fields_);
      json.AddMember("fields", fields, allocator_);
    }
    return json;
  }

  JsonAllocator& allocator_;
  FieldWriter fields_;
  std::unordered_map<const Object*, std::int64_t> ids_;
  std::int64_t nextId_ = 1;
};

}  // namespace

std::shared_ptr<const Template> SceneFile::Parse(std::string_view text, std::string name) {
  // Shared, since the template's components point into it and it must live as long as they do.
  auto document = std::make_shared<rapidjson::Document>();
  std::optional<base::JsonReadError> error;
  // Populate takes over the parsed value only if this returns true; on an error the document stays
  // null and `error` holds the reason.
  auto read = [&](rapidjson::Document& handler) {
    error = base::ReadJson(text, handler, kMaxJsonDepth);
    return !error;
  };
  document->Populate(read);
  Parser parser(name);
  if (error) {
    parser.Problem("not JSON: " + error->what + " at offset " + std::to_string(error->offset));
    return nullptr;
  }
  const JsonValue& top = *document;
  const JsonValue* roots = nullptr;
  if (top.IsObject()) {
    auto found = top.FindMember("roots");
    if (found != top.MemberEnd() && found->value.IsArray()) roots = &found->value;
  }
  if (!roots) {
    parser.Problem("a scene file is an object with a \"roots\" array");
    return nullptr;
  }
  for (const auto& member : top.GetObject()) {
    if (Text(member.name) != "roots")
      parser.Problem("unknown member '" + std::string(Text(member.name)) + "', skipped");
  }
  std::vector<TemplateNode> nodes = parser.ReadRoots(*roots);
  return std::make_shared<Template>(std::move(name), std::move(document), std::move(nodes));
}

std::shared_ptr<const Template> SceneFile::Load(const std::string& path) {
  // Binary mode keeps the bytes as they are, so the offset in a JSON problem fits the file.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    base::Log::Error("SceneFile", "Cannot read the scene file '" + path + "'");
    return nullptr;
  }
  return Parse(text.str(), path);
}

std::string SceneFile::Write(const std::vector<const Node*>& roots, std::string_view name) {
  rapidjson::Document document(rapidjson::kObjectType);
  Writer writer(name, document.GetAllocator());
  // All roots are numbered first, so a reference from one root into another resolves.
  for (const Node* root : roots) writer.Number(*root);
  JsonValue nodes(rapidjson::kArrayType);
  for (const Node* root : roots) nodes.PushBack(writer.WriteNode(*root, ""), document.GetAllocator());
  document.AddMember("roots", nodes, document.GetAllocator());

  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> out(buffer);
  out.SetIndent(' ', 2);
  // Keeps number arrays such as a position on one line.
  out.SetFormatOptions(rapidjson::kFormatSingleLineArray);
  document.Accept(out);
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine
