// Serialised fields: each component type (and each record struct used in fields) declares once which
// members scene and template files set, and FieldCodec says how each kind of value reads and writes JSON.
//
//   class Launch : public engine::Component {
//     KEEL_COMPONENT(Launch, engine::Component)
//    public:
//     static void DescribeFields(engine::FieldList& fields) { fields.Add("UIInitGO", &Launch::UIInitGO); }
//     engine::Ref<engine::Node> UIInitGO;
//   };
//
// JSON forms: bool; integers (range-checked, no fractions); float and double (any finite number; NaN and
// infinities are written as null); std::string;
// enums as their underlying integer; Vector2/3/4 as [x, y(, z(, w))]; Quaternion written as [x, y, z, w]
// and read from that or from Euler degrees [x, y, z]; Color written as [r, g, b, a] and read from that,
// [r, g, b] (opaque) or "#RRGGBB(AA)"; Rect as [x, y, width, height]; Ref<Node>, Ref<Object> and
// Ref<T> for a component type T as {"ref": id} (the local id of a node or component of the same file)
// or null; std::vector as an array; a record struct as an object of its own fields.
// A reference to a node where a component is expected means that node's first component of the type;
// a reference to a component where a node is expected means the component's node.
#pragma once

#include <rapidjson/document.h>

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

using JsonValue = rapidjson::Value;
using JsonAllocator = rapidjson::Document::AllocatorType;

// Where fields are read or written, for messages: the source (file or template name), the owning
// component type and node path, and the field path below it ("list[2].Name").
class FieldContext {
 public:
  explicit FieldContext(std::string source) : source_(std::move(source)) {}

  // The node path comes from a function, called only when a problem is logged: a path costs as much as
  // the node is deep, which adds up over every node of a deep tree.
  using NodePath = std::function<std::string()>;
  void SetOwner(std::string typeName, NodePath nodePath);
  void SetOwner(std::string typeName, std::string nodePath);
  // Problems are still counted but not logged, so a template built again does not repeat them.
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  size_t ProblemCount() const { return problems_; }
  // Logs "<source>: <Type>.<path> of node '<node>': <problem>".
  void Problem(std::string_view problem, base::LogLevel level = base::LogLevel::Error);

  // Scopes the field path while a nested value is read or written.
  class PathScope {
   public:
    PathScope(FieldContext& context, std::string_view open, std::string_view part, std::string_view close);
    ~PathScope();
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

   private:
    FieldContext& context_;
    size_t previous_;
  };
  PathScope Field(std::string_view name) { return PathScope(*this, ".", name, {}); }
  PathScope Index(size_t index);

 private:
  std::string source_;
  std::string typeName_;
  NodePath nodePath_;
  std::string path_;
  size_t problems_ = 0;
  bool quiet_ = false;
};

// Reads values into fields. References resolve through the builder's map of local ids.
class FieldReader : public FieldContext {
 public:
  using Resolver = std::function<Object*(std::int64_t id)>;
  FieldReader(std::string source, Resolver resolve)
      : FieldContext(std::move(source)), resolve_(std::move(resolve)) {}

  // The object with this local id, or null after logging a broken reference.
  Object* Resolve(std::int64_t id);
  // Logs that `got` is not `expected` and answers false, so codecs can `return reader.Reject(...)`.
  bool Reject(const JsonValue& got, std::string_view expected);

 private:
  Resolver resolve_;
};

// Writes fields as JSON. References are written as the local ids the writer hands out; one that
// points outside the written tree is written as null and logged.
class FieldWriter : public FieldContext {
 public:
  using IdLookup = std::function<std::int64_t(const Object&)>;  // 0 for objects outside the tree
  FieldWriter(std::string source, JsonAllocator& allocator, IdLookup idOf)
      : FieldContext(std::move(source)), allocator_(allocator), idOf_(std::move(idOf)) {}

  JsonAllocator& Allocator() { return allocator_; }
  std::int64_t IdOf(const Object& object) const { return idOf_(object); }

 private:
  JsonAllocator& allocator_;
  IdLookup idOf_;
};

// Copying a tree: maps each original node and component to its copy. Objects outside the copied tree
// map to themselves.
class RefRemap {
 public:
  void Add(const Object& original, Object& copy) { map_[&original] = &copy; }
  Object* Map(Object* object) const {
    auto it = map_.find(object);
    return it == map_.end() ? object : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

// How a value type reads from and writes to JSON. A specialisation provides
//   static bool Read(const JsonValue& json, V& value, FieldReader& reader);  // false: rejected, logged
//   static void Write(const V& value, JsonValue& json, FieldWriter& writer);
// and, for values that hold references, static void Remap(V& value, const RefRemap& remap).
// Later code adds kinds by specialising it.
template <class V>
struct FieldCodec;

template <class V>
concept FieldValue = requires(const JsonValue& json, V& value, const V& constValue, JsonValue& out,
                              FieldReader& reader, FieldWriter& writer) {
  { FieldCodec<V>::Read(json, value, reader) } -> std::same_as<bool>;
  FieldCodec<V>::Write(constValue, out, writer);
};

template <class V>
concept RemappedFieldValue = FieldValue<V> && requires(V& value, const RefRemap& remap) {
  FieldCodec<V>::Remap(value, remap);
};

// A named list of fields of an owner type: component fields (FieldList) and record fields.
template <class Owner>
class FieldSet {
 public:
  struct Entry {
    std::string name;
    std::function<bool(Owner&, const JsonValue&, FieldReader&)> read;
    std::function<void(const Owner&, JsonValue&, FieldWriter&)> write;
    std::function<void(const Owner&, Owner&)> copy;
    std::function<void(Owner&, const RefRemap&)> remap;  // empty when the value holds no references
  };

  const std::vector<Entry>& Entries() const { return entries_; }
  const Entry* Find(std::string_view name) const {
    for (const Entry& entry : entries_) {
      if (entry.name == name) return &entry;
    }
    return nullptr;
  }
  // Sets the fields named in `object`. Missing fields keep their values; an unknown name or a value
  // of the wrong kind is logged and skipped. False (logged) when `object` is not a JSON object.
  bool Read(Owner& owner, const JsonValue& object, FieldReader& reader) const {
    if (!object.IsObject()) return reader.Reject(object, "an object of fields");
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
      const std::string_view name(member->name.GetString(), member->name.GetStringLength());
      auto scope = reader.Field(name);
      if (const Entry* entry = Find(name)) {
        entry->read(owner, member->value, reader);
      } else {
        reader.Problem("unknown field, skipped");
      }
    }
    return true;
  }
  // Makes `object` a JSON object holding every field.
  void Write(const Owner& owner, JsonValue& object, FieldWriter& writer) const {
    object.SetObject();
    for (const Entry& entry : entries_) {
      auto scope = writer.Field(entry.name);
      JsonValue value;
      entry.write(owner, value, writer);
      object.AddMember(JsonValue(entry.name.c_str(), writer.Allocator()), value, writer.Allocator());
    }
  }
  // Copies every field; references into the copied tree then point at the copies.
  void Copy(const Owner& from, Owner& to, const RefRemap& remap) const {
    for (const Entry& entry : entries_) {
      entry.copy(from, to);
      if (entry.remap) entry.remap(to, remap);
    }
  }
  void Remap(Owner& owner, const RefRemap& remap) const {
    for (const Entry& entry : entries_) {
      if (entry.remap) entry.remap(owner, remap);
    }
  }

 protected:
  template <class Target, class V>
  void AddMember(std::string name, V Target::*member) {
    static_assert(FieldValue<V>, "no FieldCodec for this field's value type");
    Entry entry;
    entry.name = std::move(name);
    entry.read = [member](Owner& owner, const JsonValue& json, FieldReader& reader) {
      V& field = static_cast<Target&>(owner).*member;
      V value = field;  // records keep the members the file leaves out
      if (!FieldCodec<V>::Read(json, value, reader)) return false;
      field = std::move(value);
      return true;
    };
    entry.write = [member](const Owner& owner, JsonValue& json, FieldWriter& writer) {
      FieldCodec<V>::Write(static_cast<const Target&>(owner).*member, json, writer);
    };
    entry.copy = [member](const Owner& from, Owner& to) {
      static_cast<Target&>(to).*member = static_cast<const Target&>(from).*member;
    };
    if constexpr (RemappedFieldValue<V>) {
      entry.remap = [member](Owner& owner, const RefRemap& remap) {
        FieldCodec<V>::Remap(static_cast<Target&>(owner).*member, remap);
      };
    }
    for (Entry& existing : entries_) {
      if (existing.name == entry.name) {  // a derived type redeclares a base field: its member wins
        existing = std::move(entry);
        return;
      }
    }
    entries_.push_back(std::move(entry));
  }

  std::vector<Entry> entries_;
};

// The serialised fields of a component type. Starts with the base type's fields.
class FieldList : public FieldSet<Component> {
 public:
  template <class C, class V>
  FieldList& Add(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<Component, C>, "component fields belong to a component type");
    AddMember<C>(std::move(name), member);
    return *this;
  }
};

// The fields of a plain record struct R that declares static void DescribeFields(RecordFields<R>&).
template <class R>
class RecordFields : public FieldSet<R> {
 public:
  template <class V>
  RecordFields& Add(std::string name, V R::*member) {
    this->template AddMember<R>(std::move(name), member);
    return *this;
  }
};

template <class R>
concept FieldRecord = std::is_class_v<R> && std::is_default_constructible_v<R> &&
    requires(RecordFields<R>& fields) {
  R::DescribeFields(fields);
};

template <FieldRecord R>
const RecordFields<R>& RecordFieldsOf() {
  static const RecordFields<R> fields = [] {
    RecordFields<R> f;
    R::DescribeFields(f);
    return f;
  }();
  return fields;
}

// --- codecs -----------------------------------------------------------------------------------------

namespace detail {
// Floats as the shortest decimal that reads back the same (0.1 rather than 0.100000001). JSON has no
// infinities or NaN: those are written as null, which reads back as a rejected value.
void WriteNumber(float value, JsonValue& json);
void WriteNumber(double value, JsonValue& json);
void WriteNumber(long double value, JsonValue& json);
// Reads `count` numbers of a JSON array into `out`; false (not logged) for any other shape.
bool ReadFloats(const JsonValue& json, float* out, size_t count);
void WriteFloats(const float* values, size_t count, JsonValue& json, JsonAllocator& allocator);
bool ReadReferenceId(const JsonValue& json, std::int64_t& id, bool& isNull);
void WriteReference(const Object* object, JsonValue& json, FieldWriter& writer);
std::string DescribeJson(const JsonValue& json);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static bool Read(const JsonValue& json, bool& value, FieldReader& reader) {
    if (!json.IsBool()) return reader.Reject(json, "true or false");
    value = json.GetBool();
    return true;
  }
  static void Write(bool value, JsonValue& json, FieldWriter&) { json.SetBool(value); }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct FieldCodec<I> {
  static bool Read(const JsonValue& json, I& value, FieldReader& reader) {
    if (json.IsInt64() && std::in_range<I>(json.GetInt64())) {
      value = static_cast<I>(json.GetInt64());
      return true;
    }
    if (json.IsUint64() && std::in_range<I>(json.GetUint64())) {
      value = static_cast<I>(json.GetUint64());
      return true;
    }
    return reader.Reject(json, "an integer in [" + std::to_string(std::numeric_limits<I>::min()) + ", " +
                                   std::to_string(std::numeric_limits<I>::max()) + "]");
  }
  static void Write(I value, JsonValue& json, FieldWriter&) {
    if constexpr (std::is_signed_v<I>) {
      json.SetInt64(value);
    } else {
      json.SetUint64(value);
    }
  }
};

template <class F>
requires std::is_floating_point_v<F>
struct FieldCodec<F> {
  static bool Read(const JsonValue& json, F& value, FieldReader& reader) {
    if (!json.IsNumber()) return reader.Reject(json, "a number");
    value = static_cast<F>(json.GetDouble());
    return true;
  }
  static void Write(F value, JsonValue& json, FieldWriter&) { detail::WriteNumber(value, json); }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const JsonValue& json, std::string& value, FieldReader& reader) {
    if (!json.IsString()) return reader.Reject(json, "a string");
    value.assign(json.GetString(), json.GetStringLength());
    return true;
  }
  static void Write(const std::string& value, JsonValue& json, FieldWriter& writer) {
    json.SetString(value.data(), static_cast<rapidjson::SizeType>(value.size()), writer.Allocator());
  }
};

// Enums travel as their underlying integer, so renaming an enumerator never breaks a file.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
  using Underlying = std::underlying_type_t<E>;
  static bool Read(const JsonValue& json, E& value, FieldReader& reader) {
    Underlying raw{};
    if (!FieldCodec<Underlying>::Read(json, raw, reader)) return false;
    value = static_cast<E>(raw);
    return true;
  }
  static void Write(E value, JsonValue& json, FieldWriter& writer) {
    FieldCodec<Underlying>::Write(static_cast<Underlying>(value), json, writer);
  }
};

namespace detail {
// Vectors, quaternions, colours and rects share the shape "array of N numbers".
template <class V, size_t N>
struct FloatArrayCodec {
  static constexpr const char* Expected() {
    if constexpr (N == 2) return "an array of 2 numbers";
    if constexpr (N == 3) return "an array of 3 numbers";
    if constexpr (N == 4) return "an array of 4 numbers";
  }
  static bool Read(const JsonValue& json, V& value, FieldReader& reader) {
    float f[N];
    if (!ReadFloats(json, f, N)) return reader.Reject(json, Expected());
    value = Make(f);
    return true;
  }
  static void Write(const V& value, JsonValue& json, FieldWriter& writer) {
    const auto f = Split(value);
    WriteFloats(f.data(), N, json, writer.Allocator());
  }
  static V Make(const float* f) {
    if constexpr (N == 2) return V{f[0], f[1]};
    if constexpr (N == 3) return V{f[0], f[1], f[2]};
    if constexpr (N == 4) return V{f[0], f[1], f[2], f[3]};
  }
  static std::array<float, N> Split(const V& v) {
    if constexpr (std::is_same_v<V, Rect>) {
      return {v.x, v.y, v.width, v.height};
    } else if constexpr (N == 2) {
      return {v.x, v.y};
    } else if constexpr (N == 3) {
      return {v.x, v.y, v.z};
    } else {
      return {v.x, v.y, v.z, v.w};
    }
  }
};
}  // namespace detail

template <>
struct FieldCodec<Vector2> : detail::FloatArrayCodec<Vector2, 2> {};
template <>
struct FieldCodec<Vector3> : detail::FloatArrayCodec<Vector3, 3> {};
template <>
struct FieldCodec<Vector4> : detail::FloatArrayCodec<Vector4, 4> {};
template <>
struct FieldCodec<Rect> : detail::FloatArrayCodec<Rect, 4> {};

// Written as [x, y, z, w] so a copy is exact; hand-written files may give Euler degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
  static bool Read(const JsonValue& json, Quaternion& value, FieldReader& reader);
  static void Write(const Quaternion& value, JsonValue& json, FieldWriter& writer);
};

template <>
struct FieldCodec<Color> {
  static bool Read(const JsonValue& json, Color& value, FieldReader& reader);
  static void Write(const Color& value, JsonValue& json, FieldWriter& writer);
};

template <class T>
concept TreeObject = std::is_same_v<T, Node> || std::is_same_v<T, Object> || std::is_base_of_v<Component, T>;

// References to nodes and components inside the same tree.
template <TreeObject T>
struct FieldCodec<Ref<T>> {
  static bool Read(const JsonValue& json, Ref<T>& value, FieldReader& reader) {
    std::int64_t id = 0;
    bool isNull = false;
    if (!detail::ReadReferenceId(json, id, isNull))
      return reader.Reject(json, "a reference {\"ref\": id} or null");
    if (isNull) {
      value = nullptr;
      return true;
    }
    Object* object = reader.Resolve(id);
    if (!object) return false;
    T* target = Adapt(object);
    if (!target) {
      reader.Problem("the object with id " + std::to_string(id) + " is not a " + TargetName() + ", skipped");
      return false;
    }
    value = target;
    return true;
  }
  static void Write(const Ref<T>& value, JsonValue& json, FieldWriter& writer) {
    detail::WriteReference(value.Get(), json, writer);
  }
  static void Remap(Ref<T>& value, const RefRemap& remap) {
    Object* original = value.Get();
    if (!original) return;
    Object* mapped = remap.Map(original);
    if (mapped != original) value = dynamic_cast<T*>(mapped);
  }

 private:
  static T* Adapt(Object* object) {
    if constexpr (std::is_same_v<T, Object>) {
      return object;
    } else if constexpr (std::is_same_v<T, Node>) {
      if (auto* node = dynamic_cast<Node*>(object)) return node;
      if (auto* component = dynamic_cast<Component*>(object)) return &component->GetNode();
      return nullptr;
    } else {
      if (auto* node = dynamic_cast<Node*>(object)) return node->GetComponent<T>();
      return dynamic_cast<T*>(object);
    }
  }
  static std::string TargetName() {
    if constexpr (std::is_same_v<T, Object>) {
      return "node or component";
    } else if constexpr (std::is_same_v<T, Node>) {
      return "node";
    } else {
      return T::StaticType().name;
    }
  }
};

template <FieldValue V>
struct FieldCodec<std::vector<V>> {
  static bool Read(const JsonValue& json, std::vector<V>& value, FieldReader& reader) {
    if (!json.IsArray()) return reader.Reject(json, "an array");
    std::vector<V> items;
    items.reserve(json.Size());
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
      auto scope = reader.Index(i);
      V item{};
      if (!FieldCodec<V>::Read(json[i], item, reader)) return false;  // the whole list keeps its value
      items.push_back(std::move(item));
    }
    value = std::move(items);
    return true;
  }
  static void Write(const std::vector<V>& value, JsonValue& json, FieldWriter& writer) {
    json.SetArray();
    json.Reserve(static_cast<rapidjson::SizeType>(value.size()), writer.Allocator());
    for (size_t i = 0; i < value.size(); ++i) {
      auto scope = writer.Index(i);
      JsonValue item;
      FieldCodec<V>::Write(value[i], item, writer);
      json.PushBack(item, writer.Allocator());
    }
  }
  static void Remap(std::vector<V>& value, const RefRemap& remap) requires RemappedFieldValue<V> {
    for (V& item : value) FieldCodec<V>::Remap(item, remap);
  }
};

template <FieldRecord R>
struct FieldCodec<R> {
  static bool Read(const JsonValue& json, R& value, FieldReader& reader) {
    return RecordFieldsOf<R>().Read(value, json, reader);
  }
  static void Write(const R& value, JsonValue& json, FieldWriter& writer) {
    RecordFieldsOf<R>().Write(value, json, writer);
  }
  static void Remap(R& value, const RefRemap& remap) { RecordFieldsOf<R>().Remap(value, remap); }
};

}  // namespace engine
