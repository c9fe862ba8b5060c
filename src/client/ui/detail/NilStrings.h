// Scripts pass nil for a text they leave out (a path, a content); the bound form of a function takes each
// of its text arguments as an optional text and hands the function the empty text for nil.
#pragma once

#include <optional>
#include <string>

namespace ui_detail {

template <class T>
struct NilArgument {
  using type = T;
  static T From(T value) { return value; }
};

template <>
struct NilArgument<const std::string&> {
  using type = const std::optional<std::string>&;
  static const std::string& From(const std::optional<std::string>& value) {
    static const std::string kEmpty;
    return value ? *value : kEmpty;
  }
};

template <auto F>
struct NilStrings;

template <class R, class... A, R (*F)(A...)>
struct NilStrings<F> {
  static R Call(typename NilArgument<A>::type... args) { return F(NilArgument<A>::From(args)...); }
};

}  // namespace ui_detail
