/*
 * Registers Material with the script binder as engine.Material on top of Asset, with its shader,
 * main texture, colour and float properties.
 */
#include "engine/assets/Asset.h"
#include "engine/assets/Material.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

void RegisterMaterialBindings(Binder& binder) {
  // Shader and main texture have getters and no setters, so of the three properties scripts can
  // assign just the colour.
  Class<engine::Material>(binder, "engine.Material")
      .Base<engine::Asset>()
      .Property("shader", &engine::Material::GetShader)
      .Property("mainTexture", &engine::Material::MainTexture)
      .Property("color", &engine::Material::GetColor, &engine::Material::SetColor)
      .Method("HasProperty", &engine::Material::HasProperty)
      .Method("GetFloat", &engine::Material::GetFloat)
      .Method("SetFloat", &engine::Material::SetFloat);
}

}  // namespace script
