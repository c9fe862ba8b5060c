/*
 * Clicks on a rich text label and checks which link RichTextLinkEventHandler reports. The handler
 * holds the canvas camera in m_Camera, keeps the index of the link under the last click in
 * m_SelectedLinkIdx, with -1 for none, and passes the link's id to the action. The tests set up
 * the canvas, the camera and the label before they add the handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PointerScene.h"
#include "client/ui/RichTextLinkEventHandler.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichTextLabel.h"

namespace keel::test {
namespace {

using RichTextLinkTest = PointerSceneTest;

// A label whose only link spans the whole of its first line, centred on the screen.
engine::Node& LinkLabel(engine::World& world, engine::Node& canvas) {
  engine::Node& node = world.CreateRectNode("label", &canvas);
  auto* label = node.AddComponent<engine::RichTextLabel>();
  node.GetRect()->SetSizeDelta({300, 40});
  label->SetFontSize(24);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  // The link is the label's whole text and is centred, so a click on the middle of the label hits
  // it.
  label->SetText(R"(<link="hero_7">WWWWWWWW</link>)");
  return node;
}

TEST_F(RichTextLinkTest, AClickOnALinkOfACameraCanvasHandsItsId) {
  engine::Node& cameraNode = world().CreateNode("camera");
  cameraNode.GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraNode.AddComponent<engine::Camera>();
  engine::Node& canvas = Canvas();
  auto* c = canvas.GetComponent<engine::Canvas>();
  c->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
  // The camera is assigned before the handler is added, because the handler must already hold it
  // right after AddComponent.
  c->SetWorldCamera(camera);
  engine::Node& node = LinkLabel(world(), canvas);
  auto* handler = node.AddComponent<RichTextLinkEventHandler>();
  EXPECT_EQ(handler->m_Camera.Get(), camera);
  std::vector<std::string> ids;
  handler->SetLinkClickAction([&](const std::string& id) { ids.push_back(id); });
  Step();
  pointer.Click({640, 360}, kFrameDelta);
  EXPECT_EQ(ids, (std::vector<std::string>{"hero_7"}));
  EXPECT_EQ(handler->m_SelectedLinkIdx, 0);
  pointer.Click({640 + 140, 360 + 15}, kFrameDelta);  // inside the rect, beside the glyphs
  // The offset (140, 15) is within the half size of 150 x 20, so the label gets the click. Missing
  // the glyphs resets the index from 0 to -1 and makes no second call.
  EXPECT_EQ(handler->m_SelectedLinkIdx, -1);
  EXPECT_EQ(ids.size(), 1u);
}

TEST_F(RichTextLinkTest, OnACanvasWithoutACameraNoLinkIsEverReported) {
  engine::Node& node = LinkLabel(world(), Canvas());
  // The label is placed on the click point by hand, so that the missing camera and not a missed
  // label is why nothing is reported.
  node.GetTransform().SetPosition({640, 360, 0});
  auto* handler = node.AddComponent<RichTextLinkEventHandler>();
  int clicks = 0;
  handler->SetLinkClickAction([&](const std::string&) { ++clicks; });
  Step();
  pointer.Click({640, 360}, kFrameDelta);
  EXPECT_EQ(handler->m_SelectedLinkIdx, -1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(RichTextLinkTest, WithoutARichTextNothingIsLookedUp) {
  engine::Node& node = Image("image", {100, 100});
  auto* handler = node.AddComponent<RichTextLinkEventHandler>();
  // Any call of the action fails the test at once; an image has no links to report.
  handler->SetLinkClickAction([](const std::string&) { FAIL(); });
  pointer.Click({100, 100}, kFrameDelta);
  EXPECT_FALSE(handler->m_TextComponent);
}

}  // namespace
}  // namespace keel::test
