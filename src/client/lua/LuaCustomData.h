// A list of integers set in the scene for the scripts of the node. Carries no hot-fix hooks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace script {
class Binder;
}

class LuaCustomData : public engine::Component {
  KEEL_COMPONENT(LuaCustomData, engine::Component)

 public:
  static void DescribeFields(engine::FieldList& fields);

  std::vector<std::int32_t> numberArray;
};

void RegisterLuaCustomDataBindings(script::Binder& binder);
