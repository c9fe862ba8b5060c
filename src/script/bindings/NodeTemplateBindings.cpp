#include "engine/assets/Asset.h"
#include "engine/assets/NodeTemplate.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterNodeTemplateBindings(Binder& binder) {
  // A template is copied with engine.Object.Instantiate(template, parent).
  Class<engine::NodeTemplate>(binder, "engine.NodeTemplate").Base<engine::Asset>();
}

}  // namespace script
