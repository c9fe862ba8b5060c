/*
 * Checks that a click effect is sorted with its canvas and that a press moves it to the pointer
 * and plays it once. Build makes the canvas, with or without a camera, and the effect below it;
 * the tests then press through the pointer and step frames. The fields point into the scene built
 * last, so Build has to run before a test uses them.
 */
#include <gtest/gtest.h>

#include "ClientStatics.h"
#include "client/ui/ClickEffect.h"
#include "engine/Node.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/PointerDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SortingLayers.h"

namespace keel::test {
namespace {

// A canvas on its own sorting layer holding a ClickEffect whose effect has a particle system and two
// particle renderers, one of them inactive. The screen is 1280 x 720.
class ClickEffectTest : public ClientTest {
 protected:
  void Build(bool throughCamera) {
    layer = *engine::SortingLayers::Add("Effects");
    engine::Node& root = world().CreateRectNode("canvas");
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetSortingLayerId(layer);
    if (throughCamera) {
      engine::Node& eye = world().CreateNode("camera");
      eye.GetTransform().SetPosition({0, 0, -10});
      canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
      canvas->SetWorldCamera(eye.AddComponent<engine::Camera>());  // 10 units tall: 72 pixels a unit
    }
    engine::Node& host = world().CreateRectNode("touch", &root);
    // The host stays inactive until effect and orderInLayer are set, because ClickEffect reads
    // them as it wakes. On an active node it would wake inside AddComponent and find no effect.
    host.SetActive(false);
    clickEffect = host.AddComponent<ClickEffect>();
    engine::Node& fx = world().CreateNode("fx", &host);
    particles = fx.AddComponent<engine::ParticleSystem>();
    glow = fx.AddComponent<engine::ParticleSystemRenderer>();
    engine::Node& spark = world().CreateNode("spark", &fx);
    // A search that skips inactive nodes would miss this renderer and leave it on its old layer.
    spark.SetActive(false);
    sparkRenderer = spark.AddComponent<engine::ParticleSystemRenderer>();
    clickEffect->effect = &fx.GetTransform();
    clickEffect->orderInLayer = 30;
    host.SetActive(true);
  }

  int layer = 0;
  ClickEffect* clickEffect = nullptr;
  engine::ParticleSystem* particles = nullptr;
  engine::ParticleSystemRenderer* glow = nullptr;
  engine::ParticleSystemRenderer* sparkRenderer = nullptr;
  engine::PointerDriver pointer{world()};
};

TEST_F(ClickEffectTest, TheEffectDrawsInItsCanvasLayerAtItsOrderInactivePartsIncluded) {
  Build(true);
  for (const engine::Renderer* renderer :
       {static_cast<engine::Renderer*>(glow), static_cast<engine::Renderer*>(sparkRenderer)}) {
    EXPECT_EQ(renderer->SortingLayerId(), layer);
    EXPECT_EQ(renderer->SortingOrder(), 30);
  }
}

TEST_F(ClickEffectTest, EachPressMovesTheEffectToThePointerAndPlaysItOnce) {
  struct Case {
    const char* name;
    bool throughCamera;
    engine::Vector2 press;
    // Where the effect should stand in world space. For the camera canvas, (712, 432) is 72 pixels
    // right of and above the screen centre (640, 360), which is one unit each way; z is that of
    // the camera.
    engine::Vector3 at;
  };
  for (const Case& c :
       {Case{"camera canvas", true, {712, 432}, {1, 1, -10}},
        Case{"overlay canvas: screen points are world points", false, {100, 200}, {100, 200, 0}}}) {
    Build(c.throughCamera);
    Step(2);
    const int played = particles->PlayCount();  // its own play on wake included
    pointer.Press(c.press);
    Step();
    const engine::Vector3 got = clickEffect->effect->Position();
    EXPECT_NEAR(got.x, c.at.x, 1e-4f) << c.name;
    EXPECT_NEAR(got.y, c.at.y, 1e-4f) << c.name;
    EXPECT_NEAR(got.z, c.at.z, 1e-4f) << c.name;
    // The pointer moves while held. On the camera canvas 50 pixels are about 0.69 units, so an
    // effect that followed it would fail the x check below.
    pointer.MoveTo(c.press + engine::Vector2{50, 0});
    Step(3);
    EXPECT_EQ(particles->PlayCount(), played + 1) << c.name << ": once per press, not while held";
    EXPECT_NEAR(clickEffect->effect->Position().x, c.at.x, 1e-4f) << c.name;
    // Both cases share one pointer, so it is let go before the next case presses again.
    pointer.Release();
    Step();
  }
}

// The error comes as the component wakes on the active node. The press afterwards has no check of
// its own: the test passes if the frame runs through without an effect to move.
TEST_F(ClickEffectTest, WithoutAnEffectItLogsAndIgnoresPresses) {
  engine::Node& host = world().CreateRectNode("bare");
  host.AddComponent<ClickEffect>();
  EXPECT_TRUE(Logged(base::LogLevel::Error, "ClickEffect: bare has no effect to show"));
  pointer.Press({10, 10});
  Step();
}

}  // namespace
}  // namespace keel::test
