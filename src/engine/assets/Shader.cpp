/*
 * Looks a shader up by kind and name in the current world's store; a miss gives a null Ref.
 */
#include "engine/assets/Shader.h"

#include "engine/assets/AssetStore.h"

namespace engine {

Ref<Shader> Shader::Find(std::string_view name) {
  Asset* found = World::Current().Assets().FindNamed(kKind, name);
  return found ? Ref<Shader>(static_cast<Shader&>(*found)) : Ref<Shader>();
}

}  // namespace engine
