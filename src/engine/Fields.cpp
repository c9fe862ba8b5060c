/*
 * Converts field values to and from JSON and reports what does not fit. A codec tries each
 * accepted shape through the detail helpers, and when none matches, Reject logs the mismatch and
 * returns false with the field unchanged. The context holds the owner's type, node and field path,
 * so that Problem can say where a value went wrong. References travel as ids, which the writer
 * looks up by object and the reader resolves back.
 */
#include "engine/Fields.h"

#include <charconv>
#include <cmath>

#include "base/Log.h"
#include "engine/Transform.h"

namespace engine {

namespace detail {

std::shared_ptr<FieldList> InheritFields(const ComponentType* base) {
  // A copy, so fields a derived type adds do not appear in its base's list.
  if (base && base->fields) return std::make_shared<FieldList>(*base->fields);
  return std::make_shared<FieldList>();
}

void WriteNumber(float value, JsonValue& json) {
  // JSON has no notation for infinity or NaN, so null takes their place.
  if (!std::isfinite(value)) {
    json.SetNull();
    return;
  }
  // Negative zero compares equal to zero, so the assignment drops its sign.
  if (value == 0) value = 0;  // no "-0.0" in files
  char text[32];
  // Goes through the shortest text that identifies the float. Widening 0.1f directly would give
  // 0.10000000149011612; here the text "0.1" is parsed as a double and the file shows 0.1.
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0;
  std::from_chars(text, written.ptr, shortest);
  json.SetDouble(shortest);
}

void WriteNumber(double value, JsonValue& json) {
  if (std::isfinite(value)) {
    json.SetDouble(value);
  } else {
    json.SetNull();
  }
}

void WriteNumber(long double value, JsonValue& json) {
  WriteNumber(static_cast<double>(value), json);
}

// The length must match exactly. On a non-number element the earlier ones are already in `out`, so
// callers read into a temporary array first.
bool ReadFloats(const JsonValue& json, float* out, size_t count) {
  if (!json.IsArray() || json.Size() != count) return false;
  for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
    if (!json[i].IsNumber()) return false;
    out[i] = static_cast<float>(json[i].GetDouble());
  }
  return true;
}

void WriteFloats(const float* values, size_t count, JsonValue& json, JsonAllocator& allocator) {
  json.SetArray();
  json.Reserve(static_cast<rapidjson::SizeType>(count), allocator);
  for (size_t i = 0; i < count; ++i) {
    JsonValue number;
    WriteNumber(values[i], number);
    json.PushBack(number, allocator);
  }
}

// True with isNull set means an explicit null, and `id` is then left untouched. Otherwise the
// shape must be exactly {"ref": 12}: one member, holding a positive integer. False means neither
// form matched.
bool ReadReferenceId(const JsonValue& json, std::int64_t& id, bool& isNull) {
  isNull = json.IsNull();
  if (isNull) return true;
  if (!json.IsObject() || json.MemberCount() != 1) return false;
  auto ref = json.FindMember("ref");
  if (ref == json.MemberEnd() || !ref->value.IsInt64() || ref->value.GetInt64() <= 0) return false;
  id = ref->value.GetInt64();
  return true;
}

void WriteReference(const Object* object, JsonValue& json, FieldWriter& writer) {
  // Null from the start, so both early returns below leave a valid value.
  json.SetNull();
  if (!object) return;
  // A file has no ids for transforms: a node's id stands for its transform.
  if (auto* transform = dynamic_cast<const Transform*>(object)) object = &transform->GetNode();
  const std::int64_t id = writer.IdOf(*object);
  // Zero marks an object without an id in this output; ReadReferenceId likewise accepts only ids
  // above zero.
  if (id == 0) {
    writer.Problem("the reference points outside the written tree and is written as null",
                   base::LogLevel::Warning);
    return;
  }
  json.SetObject();
  json.AddMember("ref", JsonValue(id), writer.Allocator());
}

std::string DescribeJson(const JsonValue& json) {
  switch (json.GetType()) {
    case rapidjson::kNullType:
      return "null";
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
      return "a boolean";
    case rapidjson::kObjectType:
      return "an object";
    case rapidjson::kArrayType:
      return "an array of " + std::to_string(json.Size());
    case rapidjson::kStringType:
      return "a string";
    case rapidjson::kNumberType:
      if (json.IsInt64()) return "the integer " + std::to_string(json.GetInt64());
      // Reached by integers above the signed 64-bit maximum, such as 9223372036854775808.
      if (json.IsUint64()) return "the integer " + std::to_string(json.GetUint64());
      char text[32];
      return "the number " + std::string(text, std::to_chars(text, text + sizeof text, json.GetDouble()).ptr);
  }
  return "a value";
}

}  // namespace detail

// --- context ----------------------------------------------------------------------------------------

void FieldContext::SetOwner(std::string typeName, NodePath nodePath) {
  typeName_ = std::move(typeName);
  nodePath_ = std::move(nodePath);
  // The path belongs to the previous owner's fields, so a new owner starts with an empty one.
  path_.clear();
}

void FieldContext::SetOwner(std::string typeName, std::string nodePath) {
  // Wraps a ready string in the callable that the other overload takes, which lets callers put off
  // building a path until a problem is printed.
  SetOwner(std::move(typeName), [path = std::move(nodePath)] { return path; });
}

void FieldContext::Problem(std::string_view problem, base::LogLevel level) {
  // Counted before the quiet test, so a silent run can still tell that something failed.
  ++problems_;
  if (quiet_) return;
  std::string text = source_ + ": " + typeName_ + path_;
  const std::string nodePath = nodePath_ ? nodePath_() : std::string();
  if (!nodePath.empty()) text += " of node '" + nodePath + "'";
  text += ": ";
  text += problem;
  base::Log::Write(level, "Fields", text);
}

// Remembers the path's length and appends one part. With ".items" in place, Index(3) makes it
// ".items[3]", and the destructor cuts it back to 6 characters. Scopes must therefore end in
// reverse order of their creation.
FieldContext::PathScope::PathScope(FieldContext& context, std::string_view open, std::string_view part,
                                   std::string_view close)
    : context_(context), previous_(context.path_.size()) {
  context_.path_.append(open).append(part).append(close);
}

FieldContext::PathScope FieldContext::Index(size_t index) {
  // Room enough for a 64-bit index, which has at most 20 digits.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  return PathScope(*this, "[", std::string_view(digits, end - digits), "]");
}

FieldContext::PathScope::~PathScope() {
  context_.path_.resize(previous_);
}

Object* FieldReader::Resolve(std::int64_t id) {
  // Without a resolve function each id counts as broken, and the caller gets null.
  Object* object = resolve_ ? resolve_(id) : nullptr;
  if (!object)
    Problem("broken reference: no node or component has the id " + std::to_string(id) + ", skipped");
  return object;
}

// Returns false so that a codec can report and fail in one return statement.
bool FieldReader::Reject(const JsonValue& got, std::string_view expected) {
  Problem("expected " + std::string(expected) + ", got " + detail::DescribeJson(got) + ", skipped");
  return false;
}

// --- codecs -----------------------------------------------------------------------------------------

bool FieldCodec<Quaternion>::Read(const JsonValue& json, Quaternion& value, FieldReader& reader) {
  float f[4];
  if (detail::ReadFloats(json, f, 4)) {
    value = Quaternion{f[0], f[1], f[2], f[3]};
    // Written unit quaternions read back bit for bit; only hand-written ones need normalising.
    if (std::abs(Quaternion::Dot(value, value) - 1) > 1e-6f) value = value.Normalized();
    return true;
  }
  // The element count picks the meaning: [0, 90, 0] is read as Euler degrees, [0, 0, 0, 1] as a
  // quaternion.
  if (detail::ReadFloats(json, f, 3)) {
    value = Quaternion::Euler(Vector3{f[0], f[1], f[2]});
    return true;
  }
  return reader.Reject(json, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
}

void FieldCodec<Quaternion>::Write(const Quaternion& value, JsonValue& json, FieldWriter& writer) {
  const float f[4] = {value.x, value.y, value.z, value.w};
  detail::WriteFloats(f, 4, json, writer.Allocator());
}

bool FieldCodec<Color>::Read(const JsonValue& json, Color& value, FieldReader& reader) {
  float f[4];
  if (detail::ReadFloats(json, f, 4)) {
    value = Color{f[0], f[1], f[2], f[3]};
    return true;
  }
  if (detail::ReadFloats(json, f, 3)) {
    // Three numbers carry no alpha, so the colour becomes opaque.
    value = Color{f[0], f[1], f[2], 1};
    return true;
  }
  if (json.IsString()) {
    // Passed with its length, as a JSON string may contain a null character.
    if (auto parsed = TryParseHtmlColor(std::string_view(json.GetString(), json.GetStringLength()))) {
      value = *parsed;
      return true;
    }
  }
  return reader.Reject(json, "[r, g, b, a], [r, g, b] or \"#RRGGBB(AA)\"");
}

void FieldCodec<Color>::Write(const Color& value, JsonValue& json, FieldWriter& writer) {
  const float f[4] = {value.r, value.g, value.b, value.a};
  detail::WriteFloats(f, 4, json, writer.Allocator());
}

}  // namespace engine
