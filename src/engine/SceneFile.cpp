#include "engine/SceneFile.h"

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "base/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {

namespace {

constexpr unsigned kParseFlags = rapidjson::kParseFullPrecisionFlag;

std::string_view Text(const JsonValue& json) {
  return {json.GetString(), json.GetStringLength()};
}

class Parser {
 public:
  explicit Parser(const std::string& name) : name_(name), values_(name, {}) {}

  void ReadNode(const JsonValue& json, const std::string& parentPath, std::vector<TemplateNode>& out) {
    if (!json.IsObject()) {
      Problem(parentPath, "a node must be an object, skipped");
      return;
    }
    TemplateNode node;
    auto name = json.FindMember("name");
    if (name != json.MemberEnd() && name->value.IsString()) {
      node.name = std::string(Text(name->value));
    } else {
      node.name = "Node";
      Problem(parentPath, "a node needs a \"name\" string; named 'Node'");
    }
    const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    const JsonValue* children = nullptr;
    for (auto m = json.MemberBegin(); m != json.MemberEnd(); ++m) {
      const std::string_view key = Text(m->name);
      const JsonValue& value = m->value;
      if (key == "name") continue;
      if (key == "id") {
        node.id = Id(value, path);
      } else if (key == "active") {
        if (value.IsBool()) {
          node.active = value.GetBool();
        } else {
          Problem(path, "\"active\" must be true or false, skipped");
        }
      } else if (key == "transform" || key == "rect") {
        const bool isRect = key == "rect";
        values_.SetOwner(std::string(key), path);
        if (isRect && FieldCodec<RectValues>::Read(value, node.rect, values_)) node.isRect = true;
        if (!isRect) FieldCodec<TransformValues>::Read(value, node.transform, values_);
      } else if (key == "components") {
        if (value.IsArray()) {
          for (const JsonValue& c : value.GetArray()) ReadComponent(c, path, node.components);
        } else {
          Problem(path, "\"components\" must be an array, skipped");
        }
      } else if (key == "children") {
        if (value.IsArray()) {
          children = &value;
        } else {
          Problem(path, "\"children\" must be an array, skipped");
        }
      } else {
        Problem(path, "unknown member '" + std::string(key) + "', skipped");
      }
    }
    if (node.isRect && json.HasMember("transform")) Problem(path, "a rect node ignores \"transform\"");
    if (children) {
      for (const JsonValue& child : children->GetArray()) ReadNode(child, path, node.children);
    }
    out.push_back(std::move(node));
  }

  void Problem(const std::string& path, std::string_view problem) {
    std::string text = name_ + ": ";
    if (!path.empty()) text += "node '" + path + "': ";
    text += problem;
    base::Log::Error("SceneFile", text);
  }

 private:
  void ReadComponent(const JsonValue& json, const std::string& path, std::vector<TemplateComponent>& out) {
    if (!json.IsObject()) {
      Problem(path, "a component must be an object, skipped");
      return;
    }
    auto typeName = json.FindMember("type");
    if (typeName == json.MemberEnd() || !typeName->value.IsString()) {
      Problem(path, "a component needs a \"type\" string, skipped");
      return;
    }
    const std::string name(Text(typeName->value));
    const ComponentType* type = TypeRegistry::Instance().Find(name);
    if (!type) {
      Problem(path, "unknown component type '" + name + "', skipped");
      return;
    }
    if (!type->create) {
      Problem(path, "component type '" + name + "' is abstract, skipped");
      return;
    }
    if (type->IsA(Transform::StaticType())) {
      Problem(path, "the transform is set by \"transform\" or \"rect\", not as a component; skipped");
      return;
    }
    TemplateComponent component;
    component.type = type;
    for (auto m = json.MemberBegin(); m != json.MemberEnd(); ++m) {
      const std::string_view key = Text(m->name);
      if (key == "type") continue;
      if (key == "id") {
        component.id = Id(m->value, path);
      } else if (key == "enabled" && m->value.IsBool()) {
        component.enabled = m->value.GetBool();
      } else if (key == "fields" && m->value.IsObject()) {
        component.fields = &m->value;
      } else if (key == "enabled" || key == "fields") {
        Problem(path, type->name + ": \"" + std::string(key) + "\" has the wrong kind of value, skipped");
      } else {
        Problem(path, type->name + ": unknown member '" + std::string(key) + "', skipped");
      }
    }
    out.push_back(component);
  }

  std::int64_t Id(const JsonValue& json, const std::string& path) {
    if (!json.IsInt64() || json.GetInt64() <= 0) {
      Problem(path, "an \"id\" must be a positive integer, skipped");
      return 0;
    }
    const std::int64_t id = json.GetInt64();
    if (!ids_.insert(id).second) {
      Problem(path, "the id " + std::to_string(id) + " is taken by an earlier object, skipped");
      return 0;
    }
    return id;
  }

  const std::string& name_;
  FieldReader values_;
  std::unordered_set<std::int64_t> ids_;
};

class Writer {
 public:
  Writer(std::string_view name, JsonAllocator& allocator)
      : allocator_(allocator), fields_(std::string(name), allocator, [this](const Object& object) {
          auto it = ids_.find(&object);
          return it == ids_.end() ? std::int64_t{0} : it->second;
        }) {}

  void Number(const Node& node) {
    ids_[&node] = nextId_++;
    for (size_t i = 1; i < node.Components().size(); ++i) ids_[node.Components()[i].get()] = nextId_++;
    for (size_t i = 0; i < node.ChildCount(); ++i) Number(*node.Child(i));
  }

  JsonValue WriteNode(const Node& node, const std::string& parentPath) {
    const std::string path = parentPath.empty() ? node.Name() : parentPath + "/" + node.Name();
    JsonValue json(rapidjson::kObjectType);
    json.AddMember("name", JsonValue(node.Name().c_str(), allocator_), allocator_);
    json.AddMember("id", JsonValue(ids_.at(&node)), allocator_);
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
  auto document = std::make_shared<rapidjson::Document>();
  document->Parse<kParseFlags>(text.data(), text.size());
  Parser parser(name);
  if (document->HasParseError()) {
    parser.Problem("", std::string("not JSON: ") + rapidjson::GetParseError_En(document->GetParseError()) +
                           " at offset " + std::to_string(document->GetErrorOffset()));
    return nullptr;
  }
  const JsonValue* roots = nullptr;
  if (document->IsObject()) {
    auto found = document->FindMember("roots");
    if (found != document->MemberEnd() && found->value.IsArray()) roots = &found->value;
  }
  if (!roots) {
    parser.Problem("", "a scene file is an object with a \"roots\" array");
    return nullptr;
  }
  for (auto m = document->MemberBegin(); m != document->MemberEnd(); ++m) {
    if (Text(m->name) != "roots")
      parser.Problem("", "unknown member '" + std::string(Text(m->name)) + "', skipped");
  }
  std::vector<TemplateNode> nodes;
  for (const JsonValue& root : roots->GetArray()) parser.ReadNode(root, "", nodes);
  return std::make_shared<Template>(std::move(name), std::move(document), std::move(nodes));
}

std::shared_ptr<const Template> SceneFile::Load(const std::string& path) {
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
  for (const Node* root : roots) writer.Number(*root);
  JsonValue nodes(rapidjson::kArrayType);
  for (const Node* root : roots) nodes.PushBack(writer.WriteNode(*root, ""), document.GetAllocator());
  document.AddMember("roots", nodes, document.GetAllocator());

  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> out(buffer);
  out.SetIndent(' ', 2);
  out.SetFormatOptions(rapidjson::kFormatSingleLineArray);
  document.Accept(out);
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine
