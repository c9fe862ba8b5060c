// The project's JSON value: an owning tree whose objects keep their members in document (or insertion)
// order, parsed and written through rapidjson.
//
// Numbers keep rapidjson's distinction: an integer that fits a signed 64-bit value is Int64 (and UInt64
// when not negative), a larger one UInt64 only, anything with a fraction or exponent (or beyond 64 bits)
// a double. A parsed number also keeps its text exactly as written.
//
// Conversions of the As readers (every other case is an error result naming the kinds involved):
//   AsString  a string as is; a number as its NumberText
//   AsBool    a boolean; a number: true when non-zero; a string "true" or "false" in any letter case
//   AsInt64   an integer in range; a double without fraction in range; a string of decimal digits with an
//             optional leading '-'
//   AsDouble  any number; a string in JSON number or decimal form that gives a finite double
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Bytes.h"
#include "base/Result.h"

namespace platform {

class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  enum class Style {
    Compact,
    Pretty,  // two blanks per level, one member or item per line
  };
  struct Member;

  // Parses one JSON document; a leading UTF-8 byte-order mark is skipped. Strings must be valid UTF-8;
  // nesting is limited to 512 levels. A repeated member name keeps its first place and takes the last
  // value. The error says what was wrong and at which byte offset.
  static base::Result<Json> Parse(std::string_view text);

  // Built in place: moving a temporary variant into the result trips GCC's maybe-uninitialized check.
  static Json Array() {
    Json json;
    json.value_.emplace<ItemList>();
    return json;
  }
  static Json Object() {
    Json json;
    json.value_.emplace<MemberList>();
    return json;
  }

  Json() = default;        // null
  Json(std::nullptr_t) {}  // NOLINT: implicit on purpose, as are the scalar constructors
  Json(bool value) : value_(value) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) Json(T value) {
    if constexpr (std::signed_integral<T>) {
      value_ = Number::OfInt(value);
    } else {
      value_ = Number::OfUInt(value);
    }
  }
  Json(double value);  // a non-finite value, which JSON cannot carry, becomes null
  Json(std::string value) : value_(std::move(value)) {}
  Json(std::string_view value) : value_(std::string(value)) {}
  Json(const char* value) : value_(std::string(value == nullptr ? "" : value)) {}
  template <class T>
  Json(const T*) = delete;  // a pointer would otherwise become a boolean

  Kind GetKind() const { return static_cast<Kind>(value_.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsBool() const { return GetKind() == Kind::Bool; }
  bool IsNumber() const { return GetKind() == Kind::Number; }
  bool IsInt64() const;
  bool IsUInt64() const;
  bool IsDouble() const;
  bool IsString() const { return GetKind() == Kind::String; }
  bool IsArray() const { return GetKind() == Kind::Array; }
  bool IsObject() const { return GetKind() == Kind::Object; }

  // The raw text of a string value (no quotes, escapes resolved); empty for other kinds.
  const std::string& StringValue() const;
  // The decimal text of a number: as written when parsed; else integers exactly and doubles as the shortest
  // text that reads back the same, with ".0" when that text would read as an integer. Empty for other kinds.
  std::string NumberText() const;

  base::Result<std::string> AsString() const;
  base::Result<bool> AsBool() const;
  base::Result<std::int64_t> AsInt64() const;
  base::Result<double> AsDouble() const;

  // Items of an array, members of an object; 0 for other kinds.
  std::size_t Size() const;
  // Empty unless this is an array.
  std::span<const Json> Items() const;
  // Empty unless this is an object. Members have `name` and `value`, in order.
  std::span<const Member> Members() const;
  // The value of the named member, or null when absent or when this is not an object. Lookup is linear:
  // iterate Members() to read many.
  const Json* Find(std::string_view name) const;

  // Building. Push appends to an array; Set adds a member at the end of an object, or replaces the value of
  // an existing one in place. Used on another kind, both log an error and change nothing.
  Json& Push(Json value) &;
  Json&& Push(Json value) && { return std::move(Push(std::move(value))); }
  Json& Set(std::string_view name, Json value) &;
  Json&& Set(std::string_view name, Json value) && { return std::move(Set(name, std::move(value))); }

  std::string ToJson(Style style = Style::Compact) const;

  // Same kind and content; members compare in order, numbers by kind and value (not by text).
  friend bool operator==(const Json& a, const Json& b);

 private:
  struct Number {
    enum class Type { Int, UInt, Double };
    static Number OfInt(std::int64_t value) { return Number{Type::Int, value, 0, 0.0, {}}; }
    static Number OfUInt(std::uint64_t value) {
      return value <= static_cast<std::uint64_t>(INT64_MAX) ? OfInt(static_cast<std::int64_t>(value))
                                                            : Number{Type::UInt, 0, value, 0.0, {}};
    }
    Type type = Type::Int;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0.0;
    std::string text;  // as written, when parsed

    friend bool operator==(const Number& a, const Number& b) {
      return a.type == b.type && a.i == b.i && a.u == b.u && a.d == b.d;
    }
  };
  using ItemList = std::vector<Json>;
  using MemberList = std::vector<Member>;
  // The alternatives follow the order of Kind.
  using Value = std::variant<std::monostate, bool, Number, std::string, ItemList, MemberList>;

  explicit Json(Value value) : value_(std::move(value)) {}
  const Number* GetNumber() const { return std::get_if<Number>(&value_); }

  friend class JsonBuilder;
  friend class JsonWriter;

  Value value_;
};

struct Json::Member {
  std::string name;
  Json value;

  friend bool operator==(const Member& a, const Member& b) = default;
};

}  // namespace platform
