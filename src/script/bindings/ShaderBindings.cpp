/*
 * Registers Shader with the script binder as a named Asset type without members of its own.
 */
#include "engine/assets/Asset.h"
#include "engine/assets/Shader.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterShaderBindings(Binder& binder) {
  Class<engine::Shader>(binder, "engine.Shader").Base<engine::Asset>();
}

}  // namespace script
