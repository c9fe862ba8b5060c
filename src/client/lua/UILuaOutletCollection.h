// Several outlet components bound together, in array order, where a node's outlets are spread over
// more than one UILuaOutlet. Carries no hot-fix hooks.
#pragma once

#include <vector>

#include "client/lua/UILuaOutlet.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace script {
class Binder;
}

class UILuaOutletCollection : public engine::Component {
  KEEL_COMPONENT(UILuaOutletCollection, engine::Component)

 public:
  static void DescribeFields(engine::FieldList& fields);

  // Null entries (an outlet destroyed since, or a broken reference in the scene) are skipped.
  std::vector<engine::Ref<UILuaOutlet>> UILuaOutlets;
};

void RegisterUILuaOutletCollectionBindings(script::Binder& binder);
