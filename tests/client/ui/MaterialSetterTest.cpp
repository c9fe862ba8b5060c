/*
 * Builds a small panel and checks how MaterialSetter swaps materials over a subtree and puts them
 * back. The setter takes its fallback materials from static members of UIUtil, which the fixture
 * fills before activating the panel and clears afterwards. Apply and Revert run in that order on
 * the same panel, so the second half of the test depends on the first.
 */
#include <gtest/gtest.h>

#include "ClientStatics.h"
#include "client/ui/MaterialSetter.h"
#include "client/ui/UIUtil.h"
#include "engine/Node.h"
#include "engine/assets/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

// A panel with an image, an outlined text, an ignored branch and a hidden branch, each with a graphic.
class MaterialSetterTest : public ClientTest {
 protected:
  MaterialSetterTest() {
    dark = engine::Material::Create("dark");
    outlineDark = engine::Material::Create("outline_dark");
    outline = engine::Material::Create("outline");
    UIUtil::mat_dark = dark;
    UIUtil::mat_outline_dark = outlineDark;
    UIUtil::mat_outline = outline;
    panel = &world().CreateRectNode("panel");
    // Stays inactive until the children exist and both transform lists are filled, so the setter
    // is not enabled on a half-built panel.
    panel->SetActive(false);
    setter = panel->AddComponent<MaterialSetter>();
    image = world().CreateRectNode("icon", panel).AddComponent<engine::Image>();
    engine::Node& label = world().CreateRectNode("label", panel);
    text = label.AddComponent<engine::Text>();
    label.AddComponent<engine::Outline>();
    engine::Node& ignored = world().CreateRectNode("ignored", panel);
    ignoredChild = world().CreateRectNode("deep", &ignored).AddComponent<engine::Image>();
    hidden = &world().CreateRectNode("lock", panel);
    hiddenImage = hidden->AddComponent<engine::Image>();
    setter->IgnoreTransforms.emplace_back(&ignored.GetTransform());
    setter->ApplyHideTransforms.emplace_back(&hidden->GetTransform());
    panel->SetActive(true);
  }
  // The statics outlive the fixture, so they are reset to keep these materials from leaking into
  // later tests.
  ~MaterialSetterTest() override {
    UIUtil::mat_dark = nullptr;
    UIUtil::mat_outline_dark = nullptr;
    UIUtil::mat_outline = nullptr;
  }

  engine::Ref<engine::Material> dark, outlineDark, outline;
  engine::Node* panel = nullptr;
  MaterialSetter* setter = nullptr;
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;
  engine::Image* ignoredChild = nullptr;
  engine::Node* hidden = nullptr;
  engine::Image* hiddenImage = nullptr;
};

TEST_F(MaterialSetterTest, ApplyDarkensTheSubtreeAndRevertGivesTheDefaultsBack) {
  setter->Apply();
  EXPECT_EQ(image->GetMaterial(), dark) << "the scripts' dark material when none was set";
  EXPECT_EQ(text->GetMaterial(), outlineDark) << "outlined graphics take the outline's dark material";
  EXPECT_EQ(ignoredChild->GetMaterial(), nullptr) << "an ignored node keeps its subtree as it was";
  // A node in ApplyHideTransforms is deactivated rather than darkened, so its image keeps its null
  // material.
  EXPECT_EQ(hiddenImage->GetMaterial(), nullptr);
  EXPECT_FALSE(hidden->ActiveSelf());

  // The test sets no material on either graphic, yet the two differ after Revert: the plain image
  // goes back to null, while the outlined text gets UIUtil::mat_outline.
  setter->Revert();
  EXPECT_EQ(image->GetMaterial(), nullptr);
  EXPECT_EQ(text->GetMaterial(), outline);
  EXPECT_TRUE(hidden->ActiveSelf());
}

}  // namespace
}  // namespace keel::test
