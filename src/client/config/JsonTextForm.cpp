/*
 * Turns one JSON value into plain text by its kind; scalars return from the switch, while arrays
 * and objects leave it to be serialised.
 */
#include "client/config/JsonTextForm.h"

std::string JsonTextForm(const platform::Json& value) {
  switch (value.GetKind()) {
    case platform::Json::Kind::Null:
      return {};
    case platform::Json::Kind::Bool:
      // Dereferenced without a check because the kind is already known to be Bool.
      return *value.AsBool() ? "True" : "False";
    case platform::Json::Kind::Number:
      return value.NumberText();
    case platform::Json::Kind::String:
      return value.StringValue();
    case platform::Json::Kind::Array:
    case platform::Json::Kind::Object:
      break;
  }
  return value.ToJson(platform::Json::Style::Pretty);
}
