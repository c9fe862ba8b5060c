// The text form in which the configuration readers take a JSON value: a string without quotes, a
// boolean as "True" or "False", a number in decimal, an object or array as indented JSON, null as
// empty text.
#pragma once

#include <string>

#include "platform/json/Json.h"

std::string JsonTextForm(const platform::Json& value);
