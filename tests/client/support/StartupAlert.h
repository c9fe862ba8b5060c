// The first scene's start-up alert as a scene file builds it: a dialog root with a cancel and a confirm
// button, the "single" (confirm only) and "double" layouts, and a message text.
#pragma once

#include "client/boot/LaunchTipsAlert.h"
#include "client/ui/ExcludeActiveGO.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace keel::test {

struct StartupAlert {
  explicit StartupAlert(engine::World& world) {
    engine::Node& node = world.CreateRectNode("LaunchTipsAlert");
    root = &world.CreateRectNode("root", &node);
    cancelNode = &world.CreateRectNode("cancel", root);
    engine::Node& confirmNode = world.CreateRectNode("confirm", root);
    root->SetActive(false);
    node.SetActive(false);  // fields first, then the wake
    auto* layouts = node.AddComponent<ExcludeActiveGO>();
    layouts->statusList = {
        {"single", {engine::Ref<engine::Node>(&confirmNode)}},
        {"double", {engine::Ref<engine::Node>(cancelNode), engine::Ref<engine::Node>(&confirmNode)}}};
    cancel = cancelNode->AddComponent<engine::Button>();
    confirm = confirmNode.AddComponent<engine::Button>();
    alert = node.AddComponent<LaunchTipsAlert>();
    alert->root = root;
    alert->cancelBtn = cancel;
    alert->confirmBtn = confirm;
    alert->tipsText = world.CreateRectNode("tips", root).AddComponent<engine::Text>();
    alert->titleText = world.CreateRectNode("title", root).AddComponent<engine::Text>();
    alert->cancelBtnTitle = world.CreateRectNode("cancelTitle", cancelNode).AddComponent<engine::Text>();
    alert->confirmBtnTitle = world.CreateRectNode("confirmTitle", &confirmNode).AddComponent<engine::Text>();
    node.SetActive(true);
  }

  bool Shown() const { return root->ActiveSelf(); }
  bool TwoButtons() const { return cancelNode->ActiveSelf(); }
  const std::string& Message() const { return alert->tipsText->GetText(); }

  LaunchTipsAlert* alert = nullptr;
  engine::Node* root = nullptr;
  engine::Node* cancelNode = nullptr;
  engine::Button* cancel = nullptr;
  engine::Button* confirm = nullptr;
};

}  // namespace keel::test
