// A material of a bundle: the shader it draws with, a main texture and a colour. Its shader and texture
// are asset references, resolved when the material is loaded.
#pragma once

#include "engine/Fields.h"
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
  AssetKind Kind() const override { return kKind; }

  explicit Material(MaterialValues values) : values_(std::move(values)) {}
  const Ref<Shader>& GetShader() const { return values_.shader; }
  const Ref<Texture>& MainTexture() const { return values_.mainTexture; }
  const Color& GetColor() const { return values_.color; }
  void SetColor(const Color& color) { values_.color = color; }

 private:
  MaterialValues values_;
};

}  // namespace engine
