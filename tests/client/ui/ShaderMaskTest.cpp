/*
 * Checks that masking a panel gives the particle materials below it the clip shader and the
 * panel's world bounds. The tests go through UIUtil::AddEffectMask, which adds a ShaderMask where
 * there is none; its Init finds the shader by name and writes the bounds into the materials. The
 * fixture holds the same materials as the renderers, so the results are read straight from its
 * list. The bounds are a snapshot, and a moved panel needs another Init.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ClientStatics.h"
#include "client/ui/ShaderMask.h"
#include "client/ui/UIUtil.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/render/Renderer.h"

namespace keel::test {
namespace {

// A 200 x 100 rect centred on (50, 20) holding two particle renderers, the second inactive, with their own
// materials (two on the first).
class ShaderMaskTest : public ClientTest {
 protected:
  ShaderMaskTest() {
    panel = &world().CreateRectNode("panel");
    panel->GetRect()->SetSizeDelta({200, 100});
    panel->GetTransform().SetPosition({50, 20, 0});
    for (int i = 0; i < 3; ++i) {
      materials.push_back(engine::Material::Create("fx" + std::to_string(i)));
      // The red tint is there to show that changing the shader does not reset the material's
      // colour.
      materials.back()->SetColor(engine::Color::Red());
    }
    world()
        .CreateNode("a", panel)
        .AddComponent<engine::ParticleSystemRenderer>()
        ->SetMaterials({materials[0], materials[1]});
    engine::Node& hidden = world().CreateNode("b", panel);
    // Hidden before the renderer is added, so the tests also show that the search reaches inactive
    // nodes.
    hidden.SetActive(false);
    hidden.AddComponent<engine::ParticleSystemRenderer>()->SetMaterials({materials[2]});
  }
  engine::Ref<engine::Shader> LoadClipShader() {
    auto shader = engine::AdoptAsset(std::make_unique<engine::Shader>("clip"));
    // The lookup goes by the shader's own name, so the shader takes the name ShaderMask asks for,
    // whatever the asset was called.
    shader->SetName(ShaderMask::kClipShader);
    return shader;
  }

  engine::Node* panel = nullptr;
  std::vector<engine::Ref<engine::Material>> materials;
};

TEST_F(ShaderMaskTest, EveryMaterialOfTheSubtreeTakesTheClipShaderAndTheRectsWorldBounds) {
  // Loaded before the mask is added, because the mask looks for the shader at that point.
  const engine::Ref<engine::Shader> clip = LoadClipShader();
  UIUtil::AddEffectMask(&panel->GetTransform());
  auto* mask = panel->GetComponent<ShaderMask>();
  ASSERT_NE(mask, nullptr) << "added when missing";
  EXPECT_EQ(mask->newShader.Get(), clip.Get()) << "found by its name";
  for (const engine::Ref<engine::Material>& m : materials) {
    EXPECT_EQ(m->GetShader().Get(), clip.Get()) << m->Name();
    EXPECT_EQ(m->GetColor(), engine::Color::Red()) << "the tint survives";
    // The bounds are the centre plus or minus half the size: x is 50 - 100 = -50 to 150, and y is
    // 20 - 50 = -30 to 70.
    EXPECT_EQ(m->GetFloat("_MinX"), -50) << m->Name();
    EXPECT_EQ(m->GetFloat("_MinY"), -30) << m->Name();
    EXPECT_EQ(m->GetFloat("_MaxX"), 150) << m->Name();
    EXPECT_EQ(m->GetFloat("_MaxY"), 70) << m->Name();
  }
  EXPECT_EQ(ErrorCount(), 0u);

  panel->GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(materials[0]->GetFloat("_MinX"), -50) << "a moved rect keeps the old clip until Init";
  mask->Init();
  // Around the new centre 0 the left edge is -100.
  EXPECT_EQ(materials[0]->GetFloat("_MinX"), -100);
}

TEST_F(ShaderMaskTest, WithoutTheClipShaderLoadedTheShadersStayAndTheCallIsLogged) {
  UIUtil::AddEffectMask(&panel->GetTransform());
  EXPECT_TRUE(
      Logged(base::LogLevel::Error,
             "ShaderMask: Init: no shader \"Particles/NewAdditive\" is loaded, so panel clips nothing"));
  // The materials were made without a shader and stay so, but the bounds are written all the same.
  EXPECT_EQ(materials[0]->GetShader().Get(), nullptr);
  EXPECT_EQ(materials[0]->GetFloat("_MaxX"), 150);
  // A null transform is reported and the call returns without adding anything.
  UIUtil::AddEffectMask(nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "UIUtil.GetComponent transform is null, Component:ShaderMask"));
}

}  // namespace
}  // namespace keel::test
