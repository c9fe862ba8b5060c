// The UI layer manager of the main scene: the layer roots by layer index (where templates are copied
// to and whose canvases give the layers' sorting layers), further named roots and the UI camera.
#pragma once

#include <string>
#include <vector>

#include "client/resources/LayerRoots.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
class Node;
class Transform;
}  // namespace engine
namespace script {
class Binder;
}

class UIManager : public engine::Component, public LayerRootSource {
  KEEL_COMPONENT(UIManager, engine::Component)

 public:
  UIManager();
  static void DescribeFields(engine::FieldList& fields);

  // The manager woken last; it stays set after that manager is gone until another wakes (a destroyed
  // one reads as null).
  static UIManager* Instance();

  // A copy of the template under the root of `layer` (or under `parent`; at the scene top for null),
  // its own UIAssetCom tagged with the template's name. Null (logged) for a missing template or layer.
  engine::Node* InstantiateSceneNodeInID(engine::Node* tmp, int layer);
  engine::Node* InstantiateSceneNodeTrans(engine::Node* tmp, engine::Transform* parent);
  void OnlyLoadUI(const std::string& path);
  // Null (logged) for an index outside the lists.
  engine::Transform* GetRoot(int layer);
  engine::Transform* GetOthers(int index);
  // The first root of otherslist with that name, or null.
  engine::Transform* GetOthersByName(const std::string& name);

  // The root's RenderCollector (when it has one) placed above the layer's canvas; then, when asked,
  // the root becomes its parent's last child.
  static void AdjustRenderOrderRelative(engine::Node* root, int sorting_layer_index, int sorting_order,
                                        bool include_inactive, bool set_aslast_sibling);
  // Moves every canvas and renderer of the subtree into the sorting layer of the layer's canvas,
  // adding `sorting_order` to each order (a negative index is layer 0). Answers the largest resulting
  // order, at least 0; 0 (logged) for a missing root, layer or layer canvas.
  static int AdjustRenderOrder(engine::Node* root, int sorting_layer_index, int sorting_order,
                               bool include_inactive, bool set_aslast_sibling);

  engine::Node* GetLayerRoot(int layer) override;

  // The canvas of each layer root when the manager woke, in layer order (null for a root without one).
  inline static std::vector<engine::Ref<engine::Canvas>> _uirootlist;

  std::vector<engine::Ref<engine::Transform>> uirootlist;
  std::vector<engine::Ref<engine::Transform>> otherslist;
  engine::Ref<engine::Camera> UICamera;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UIManager*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(UIManager*));
  KEEL_HOTFIX_SLOT(Hotfix0_InstantiateSceneNodeInID, engine::Node*(UIManager*, engine::Node*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_InstantiateSceneNodeTrans,
                   engine::Node*(UIManager*, engine::Node*, engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnlyLoadUI, void(UIManager*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetRoot, engine::Transform*(UIManager*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_GetOthers, engine::Transform*(UIManager*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_GetOthersByName, engine::Transform*(UIManager*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_AdjustRenderOrderRelative, void(engine::Node*, int, int, bool, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_AdjustRenderOrder, int(engine::Node*, int, int, bool, bool));

 protected:
  void OnWake() override;

 private:
  inline static engine::Ref<UIManager> _Instance;
};

void RegisterUIManagerBindings(script::Binder& binder);
