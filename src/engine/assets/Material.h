// A material: the shader it draws with, a main texture, a colour and the shader's named float properties
// (a cut-off, a strength). Graphics without one draw with the default material. In a bundle its shader
// and texture are asset references, resolved when the material is loaded.
#pragma once

#include <map>
#include <string>

#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Texture.h"
#include "engine/bundles/AssetReference.h"
#include "engine/math/Color.h"

namespace engine {

struct MaterialValues {
  Ref<Shader> shader;
  Ref<Texture> mainTexture;
  Color color = Color::White();

  static void DescribeFields(RecordFields<MaterialValues>& fields) {
    fields.Add("shader", &MaterialValues::shader)
        .Add("mainTexture", &MaterialValues::mainTexture)
        .Add("color", &MaterialValues::color);
  }
};

class Material : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Material;

  // A material of the current world's asset store.
  static Ref<Material> Create(std::string name);

  Material() = default;
  explicit Material(MaterialValues values) : values_(std::move(values)) {}

  AssetKind Kind() const override { return kKind; }

  const Ref<Shader>& GetShader() const { return values_.shader; }
  // The main texture, the colour and the properties stay as they are.
  void SetShader(Ref<Shader> shader) { values_.shader = std::move(shader); }
  const Ref<Texture>& MainTexture() const { return values_.mainTexture; }
  const Color& GetColor() const { return values_.color; }
  void SetColor(const Color& color) { values_.color = color; }

  bool HasProperty(const std::string& property) const { return floats_.contains(property); }
  // 0 for a property never set.
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }

 private:
  MaterialValues values_;
  std::map<std::string, float> floats_;
};

}  // namespace engine
