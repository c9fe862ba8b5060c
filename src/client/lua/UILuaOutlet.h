// The outlets of a node, set in the scene: named references to scene objects, components and assets
// that LuaModuleUtil binds into a script table. Carries no hot-fix hooks.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace script {
class Binder;
}

class UILuaOutlet : public engine::Component {
  KEEL_COMPONENT(UILuaOutlet, engine::Component)

 public:
  // One outlet: the key in the script table, the full type name of what to bind, and the object
  // (usually a scene node, whose component of that type is bound).
  struct OutletInfo {
    std::string Name;
    std::string ComponentType;
    engine::Ref<engine::Object> Object;

    static void DescribeFields(engine::RecordFields<OutletInfo>& fields);
  };

  static void DescribeFields(engine::FieldList& fields);

  // Set in the scene; the client does not read it.
  bool FillByObjectName = false;
  // When set, the outlets go into a sub-table of this name.
  std::string OutletTagName;
  std::vector<OutletInfo> OutletInfos;
};

void RegisterUILuaOutletBindings(script::Binder& binder);
