/*
 * Creates named materials in the current world's store and reads their float properties.
 */
#include "engine/assets/Material.h"

#include <memory>

#include "engine/assets/AssetStore.h"

namespace engine {

Ref<Material> Material::Create(std::string name) {
  auto material = std::make_unique<Material>();
  material->SetName(std::move(name));
  return AdoptAsset(std::move(material));
}

float Material::GetFloat(const std::string& property) const {
  // Looks up with find because operator[] would insert a missing property, and HasProperty would
  // then report it.
  const auto found = floats_.find(property);
  return found == floats_.end() ? 0 : found->second;
}

}  // namespace engine
