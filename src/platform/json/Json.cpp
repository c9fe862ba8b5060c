/*
 * Turns JSON text into a tree of Json values and back, and converts single values between kinds.
 * Json::Parse runs the text through base::ReadJson, whose events reach JsonBuilder; the builder
 * keeps unfinished containers on a stack and gives up the finished root at the end. ToJson goes
 * the other way, with JsonWriter visiting the tree recursively and passing events to a rapidjson
 * writer. The As readers report a mismatch as an error result through CannotRead, whereas Push and
 * Set log it and carry on.
 */
#include "platform/json/Json.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JsonReading.h"
#include "base/Log.h"

namespace platform {
namespace {

// Besides limiting the reader, this bounds the recursion of JsonWriter on a parsed tree, since
// Write calls itself once per nesting level.
constexpr std::size_t kMaxDepth = 512;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The names carry their article so that they fit straight into messages such as "cannot read an
// array as a boolean".
const char* KindName(Json::Kind kind) {
  switch (kind) {
    case Json::Kind::Null:
      return "null";
    case Json::Kind::Bool:
      return "a boolean";
    case Json::Kind::Number:
      return "a number";
    case Json::Kind::String:
      return "a string";
    case Json::Kind::Array:
      return "an array";
    case Json::Kind::Object:
      return "an object";
  }
  // Reached only by a value outside the enumerators, as each of those returns above.
  return "?";
}

// Builds the error of the As readers. Strings and numbers are quoted in it, so AsInt64 on the
// string "abc" gives: cannot read a string "abc" as a 64-bit integer. Other kinds are only named.
template <class T>
base::Result<T> CannotRead(const Json& value, const char* target) {
  std::string error = std::string("cannot read ") + KindName(value.GetKind());
  if (value.IsString()) error += " \"" + value.StringValue() + "\"";
  if (value.IsNumber()) error += " " + value.NumberText();
  return base::Result<T>::Fail(error + " as " + target);
}

// Folds ASCII A to Z in text alone, so lowerCase must already be in lower case or a match fails.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
  if (text.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lowerCase[i]) return false;
  }
  return true;
}

// Succeeds only if from_chars uses up the whole text: "12" parses, "12px" stops at the p, and "
// 12", "+12" and empty text fail at the start. A number out of range for T fails as well.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// Receives the reader's events and grows the tree; containers under construction wait on a stack.
class JsonBuilder {
 public:
  bool Null() { return Add(Json()); }
  bool Bool(bool value) { return Add(Json(value)); }
  bool Number(const base::JsonNumber& read, std::string_view text) {
    Json::Number number;
    switch (read.type) {
      case base::JsonNumber::Type::Int:
        number = Json::Number::OfInt(read.i);
        break;
      case base::JsonNumber::Type::UInt:
        number = Json::Number::OfUInt(read.u);
        break;
      case base::JsonNumber::Type::Double:
        number.type = Json::Number::Type::Double;
        number.d = read.d;
        break;
    }
    number.text = text;
    return Add(Json(Json::Value(std::move(number))));
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return Add(Json(std::string(text, length)));
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    // The name waits in the enclosing object's frame until its value is complete. If that value is
    // a container, Open pushes a frame with its own key, so this one is still intact when Close
    // adds the result.
    stack_.back().key.assign(text, length);
    return true;
  }
  bool StartObject() { return Open(Json::Object()); }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool StartArray() { return Open(Json::Array()); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  Json& Root() { return root_; }

 private:
  struct Frame {
    Json container;
    std::string key;
    std::unordered_map<std::string, std::size_t> places;  // member name -> index, for repeated names
  };

  // Puts a finished value where it belongs: at the root when no container is open, else into the
  // innermost one.
  bool Add(Json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return true;
    }
    Frame& top = stack_.back();
    if (auto* items = std::get_if<Json::ItemList>(&top.container.value_)) {
      items->push_back(std::move(value));
      return true;
    }
    auto& members = std::get<Json::MemberList>(top.container.value_);
    // try_emplace copies the key, which leaves top.key free to be moved into the new member. For
    // {"a":1,"b":2,"a":3} the third name finds index 0 already taken, so the members end as a=3,
    // b=2.
    const auto [place, added] = top.places.try_emplace(top.key, members.size());
    if (added) {
      members.push_back(Json::Member{std::move(top.key), std::move(value)});
    } else {
      members[place->second].value = std::move(value);
    }
    return true;
  }

  bool Open(Json container) {
    stack_.push_back(Frame{std::move(container), {}, {}});
    return true;
  }

  bool Close() {
    // The container must leave the frame before pop_back destroys it, and the pop must precede
    // Add, so that Add sees the parent on top, or an empty stack for the root.
    Json container = std::move(stack_.back().container);
    stack_.pop_back();
    return Add(std::move(container));
  }

  std::vector<Frame> stack_;
  Json root_;
};

// Walks the tree into a rapidjson writer; numbers go out as their NumberText so parsed text survives.
class JsonWriter {
 public:
  template <class Writer>
  static void Write(const Json& json, Writer& writer) {
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            writer.Null();
          } else if constexpr (std::is_same_v<T, bool>) {
            writer.Bool(value);
          } else if constexpr (std::is_same_v<T, Json::Number>) {
            const std::string text = json.NumberText();
            writer.RawValue(text.data(), text.size(), rapidjson::kNumberType);
          } else if constexpr (std::is_same_v<T, std::string>) {
            writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
          } else if constexpr (std::is_same_v<T, Json::ItemList>) {
            writer.StartArray();
            for (const Json& item : value) Write(item, writer);
            writer.EndArray();
          } else {
            // MemberList is the one alternative left here; a new one in Json::Value would need its
            // own branch above.
            writer.StartObject();
            for (const Json::Member& member : value) {
              writer.Key(member.name.data(), static_cast<rapidjson::SizeType>(member.name.size()));
              Write(member.value, writer);
            }
            writer.EndObject();
          }
        },
        json.value_);
  }
};

base::Result<Json> Json::Parse(std::string_view text) {
  // The reader's offsets start after the mark, so its three bytes are added back in the error:
  // offset 5 of the stripped text is reported as 8.
  const std::size_t skipped = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  text.remove_prefix(skipped);
  JsonBuilder builder;
  if (const std::optional<base::JsonReadError> error = base::ReadJson(text, builder, kMaxDepth)) {
    return base::Result<Json>::Fail("JSON parse error at offset " + std::to_string(error->offset + skipped) +
                                    ": " + error->what);
  }
  return std::move(builder.Root());
}

Json::Json(double value) {
  // Returning early leaves value_ at its default alternative, which is null.
  if (!std::isfinite(value)) return;
  Number number;
  number.type = Number::Type::Double;
  number.d = value;
  value_ = std::move(number);
}

bool Json::IsInt64() const {
  const Number* number = GetNumber();
  return number != nullptr && number->type == Number::Type::Int;
}

// OfUInt stores values up to INT64_MAX as Int, so a non-negative Int has to count too: 5 passes
// both IsInt64 and IsUInt64, -1 only the former.
bool Json::IsUInt64() const {
  const Number* number = GetNumber();
  return number != nullptr &&
         (number->type == Number::Type::UInt || (number->type == Number::Type::Int && number->i >= 0));
}

bool Json::IsDouble() const {
  const Number* number = GetNumber();
  return number != nullptr && number->type == Number::Type::Double;
}

const std::string& Json::StringValue() const {
  // The result is a reference, so the other kinds need an empty string that outlives the call.
  static const std::string empty;
  const auto* text = std::get_if<std::string>(&value_);
  return text != nullptr ? *text : empty;
}

std::string Json::NumberText() const {
  const Number* number = GetNumber();
  if (number == nullptr) return {};
  // Parsed numbers stop here; the rest serves numbers built in code, whose text is empty.
  if (!number->text.empty()) return number->text;
  switch (number->type) {
    case Number::Type::Int:
      return std::to_string(number->i);
    case Number::Type::UInt:
      return std::to_string(number->u);
    case Number::Type::Double:
      break;
  }
  char buffer[64];
  // Without a precision, to_chars gives the shortest text that reads back as the same double,
  // which fits the buffer easily. 2.0 comes out as "2" and gets ".0" below; 1e22 comes out as
  // "1e+22" and stays.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number->d);
  std::string text(buffer, result.ptr);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

base::Result<std::string> Json::AsString() const {
  if (IsString()) return StringValue();
  if (IsNumber()) return NumberText();
  return CannotRead<std::string>(*this, "a string");
}

base::Result<bool> Json::AsBool() const {
  if (const bool* value = std::get_if<bool>(&value_)) return *value;
  if (const Number* number = GetNumber()) {
    // Int leaves u at 0 and UInt leaves i at 0, so testing both fields covers either type.
    return number->type == Number::Type::Double ? number->d != 0.0 : (number->i != 0 || number->u != 0);
  }
  if (IsString()) {
    if (EqualsIgnoringCase(StringValue(), "true")) return true;
    if (EqualsIgnoringCase(StringValue(), "false")) return false;
  }
  return CannotRead<bool>(*this, "a boolean");
}

base::Result<std::int64_t> Json::AsInt64() const {
  if (const Number* number = GetNumber()) {
    if (number->type == Number::Type::Int) return number->i;
    // 2^63 is exact as a double, so the range test has no rounding edge.
    constexpr double kLimit = 9223372036854775808.0;
    // The trunc test rejects fractions and NaN, the range test infinities: 3.0 becomes 3, 2.5 is
    // an error. Both must come before the cast, which is undefined for values that do not fit.
    if (number->type == Number::Type::Double && std::trunc(number->d) == number->d && number->d >= -kLimit &&
        number->d < kLimit) {
      return static_cast<std::int64_t>(number->d);
    }
  }
  std::int64_t value = 0;
  // A UInt number also arrives here, being above INT64_MAX by construction, and goes on to the
  // error because it is no string.
  if (IsString() && ParseWhole(StringValue(), value)) return value;
  return CannotRead<std::int64_t>(*this, "a 64-bit integer");
}

base::Result<double> Json::AsDouble() const {
  if (const Number* number = GetNumber()) {
    switch (number->type) {
      case Number::Type::Int:
        // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
        return static_cast<double>(number->i);
      case Number::Type::UInt:
        return static_cast<double>(number->u);
      case Number::Type::Double:
        return number->d;
    }
  }
  double value = 0.0;
  // from_chars also accepts "inf" and "nan", which isfinite turns away.
  if (IsString() && ParseWhole(StringValue(), value) && std::isfinite(value)) return value;
  return CannotRead<double>(*this, "a double");
}

std::size_t Json::Size() const {
  if (const auto* items = std::get_if<ItemList>(&value_)) return items->size();
  if (const auto* members = std::get_if<MemberList>(&value_)) return members->size();
  return 0;
}

std::span<const Json> Json::Items() const {
  const auto* items = std::get_if<Json::ItemList>(&value_);
  return items != nullptr ? std::span<const Json>(*items) : std::span<const Json>();
}

std::span<const Json::Member> Json::Members() const {
  const auto* members = std::get_if<Json::MemberList>(&value_);
  return members != nullptr ? std::span<const Member>(*members) : std::span<const Member>();
}

// The pointer leads into this object's member vector, so a later Set that adds a member can
// invalidate it.
const Json* Json::Find(std::string_view name) const {
  for (const Member& member : Members()) {
    if (member.name == name) return &member.value;
  }
  return nullptr;
}

Json& Json::Push(Json value) & {
  auto* items = std::get_if<Json::ItemList>(&value_);
  if (items == nullptr) {
    base::Log::Error("Json", std::string("Push on ") + KindName(GetKind()) + ", which is not an array");
    return *this;
  }
  items->push_back(std::move(value));
  return *this;
}

Json& Json::Set(std::string_view name, Json value) & {
  auto* members = std::get_if<Json::MemberList>(&value_);
  if (members == nullptr) {
    base::Log::Error(
        "Json", "Set \"" + std::string(name) + "\" on " + KindName(GetKind()) + ", which is not an object");
    return *this;
  }
  // Looking for the name first keeps names unique, which Find relies on when it stops at the first
  // match. Each call scans the members, so building a large object this way takes quadratic time.
  for (Member& member : *members) {
    if (member.name == name) {
      member.value = std::move(value);
      return *this;
    }
  }
  members->push_back(Member{std::string(name), std::move(value)});
  return *this;
}

std::string Json::ToJson(Style style) const {
  rapidjson::StringBuffer buffer;
  if (style == Style::Pretty) {
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    // PrettyWriter hides the methods of Writer instead of overriding them, so each branch has to
    // pass its exact type; through a Writer reference the indentation would be lost.
    JsonWriter::Write(*this, writer);
  } else {
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    JsonWriter::Write(*this, writer);
  }
  return std::string(buffer.GetString(), buffer.GetSize());
}

// Numbers compare their type first, so 1 and 1.0 differ, while 1.0 and 1.00 are equal.
bool operator==(const Json& a, const Json& b) {
  return a.value_ == b.value_;
}

}  // namespace platform
