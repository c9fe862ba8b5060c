// The one way Keel reads JSON text, shared by every JSON reader (platform::Json, the scene and template
// files, the scripts' "rapidjson" module): rapidjson's iterative reader, so the C stack stays flat however
// deep the text nests; the text checked as UTF-8, and so are the strings its escapes give (an unpaired
// surrogate escape is refused); numbers handed over as their text and converted by ReadJsonNumber;
// arrays and objects nested at most `maxDepth` levels.
//
// The handler receives rapidjson's events; numbers come as Number(const JsonNumber&, std::string_view
// text) where it has that member, else as Int64, Uint64 or Double.
#pragma once

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/JsonNumber.h"
#include "base/Utf.h"

namespace base {

namespace detail {

// Numbers reach it as text only (kParseNumbersAsStringsFlag); the base's numeric events exist only for
// the reader's code paths that this flag turns off.
template <class Handler>
class CheckedJsonHandler
    : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CheckedJsonHandler<Handler>> {
 public:
  CheckedJsonHandler(Handler& handler, std::size_t maxDepth) : handler_(handler), maxDepth_(maxDepth) {}

  bool Null() { return handler_.Null(); }
  bool Bool(bool value) { return handler_.Bool(value); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    const std::string_view written(text, length);
    const Result<JsonNumber> number = ReadJsonNumber(written);
    if (!number) return Refuse(number.Error());
    if constexpr (requires { handler_.Number(*number, written); }) {
      return handler_.Number(*number, written);
    } else {
      switch (number->type) {
        case JsonNumber::Type::Int:
          return handler_.Int64(number->i);
        case JsonNumber::Type::UInt:
          return handler_.Uint64(number->u);
        case JsonNumber::Type::Double:
          break;
      }
      return handler_.Double(number->d);
    }
  }
  bool String(const char* text, rapidjson::SizeType length, bool copy) {
    return IsValidUtf8(std::string_view(text, length))
               ? handler_.String(text, length, copy)
               : Refuse("a string escape gives an unpaired surrogate");
  }
  bool Key(const char* text, rapidjson::SizeType length, bool copy) {
    return IsValidUtf8(std::string_view(text, length))
               ? handler_.Key(text, length, copy)
               : Refuse("a member name escape gives an unpaired surrogate");
  }
  bool StartObject() { return Open() && handler_.StartObject(); }
  bool EndObject(rapidjson::SizeType members) {
    --depth_;
    return handler_.EndObject(members);
  }
  bool StartArray() { return Open() && handler_.StartArray(); }
  bool EndArray(rapidjson::SizeType items) {
    --depth_;
    return handler_.EndArray(items);
  }

  const std::string& Refusal() const { return refusal_; }

 private:
  bool Open() {
    if (depth_ >= maxDepth_) {
      return Refuse("arrays and objects nest deeper than " + std::to_string(maxDepth_) + " levels");
    }
    ++depth_;
    return true;
  }
  bool Refuse(std::string why) {
    refusal_ = std::move(why);
    return false;
  }

  Handler& handler_;
  std::size_t maxDepth_;
  std::size_t depth_ = 0;
  std::string refusal_;
};

}  // namespace detail

struct JsonReadError {
  std::size_t offset = 0;  // in the text
  std::string what;
};

// Nothing when the whole text was read, else where and why the reading stopped. When the handler ends it
// by answering false, `what` is rapidjson's "Terminate parsing due to Handler error."; the handler knows
// its own reason.
template <class Handler>
std::optional<JsonReadError> ReadJson(std::string_view text, Handler& handler, std::size_t maxDepth) {
  constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag |
                              rapidjson::kParseNumbersAsStringsFlag;
  rapidjson::MemoryStream stream(text.data(), text.size());
  detail::CheckedJsonHandler<Handler> checked(handler, maxDepth);
  rapidjson::Reader reader;
  const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, checked);
  if (result.IsError()) {
    const bool refused = result.Code() == rapidjson::kParseErrorTermination && !checked.Refusal().empty();
    return JsonReadError{result.Offset(), refused ? checked.Refusal()
                                                  : std::string(rapidjson::GetParseError_En(result.Code()))};
  }
  // The reader takes a NUL byte for the end of the text.
  if (stream.Tell() < text.size()) return JsonReadError{stream.Tell(), "a NUL character after the document"};
  return std::nullopt;
}

}  // namespace base
