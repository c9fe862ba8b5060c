#include <stdexcept>
#include <string_view>

#include "client/core/StringTool.h"
#include "script/Class.h"

void RegisterStringToolBindings(script::Binder& binder) {
  binder.AddHotfixType<std::string_view>();
  // Scripts have no character type: the separator is a string of one character.
  script::Class<StringTool>(binder, "StringTool")
      .StaticFunction("Split",
                      [](std::string_view str, std::string_view c) {
                        if (c.size() != 1) throw std::invalid_argument("the separator must be one character");
                        return StringTool::Split(str, c.front());
                      })
      .StaticFunction("PathCorrect", &StringTool::PathCorrect);
}
