/*
 * On wake, adds one shared empty click listener to the button on the same node, or logs the node's
 * path when there is no button.
 */
#include "client/ui/PlaceholderBtn.h"

#include <functional>

#include "base/Log.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(PlaceholderBtn, "PlaceholderBtn")
KEEL_REGISTER_HOTFIX(PlaceholderBtn, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(PlaceholderBtn, Hotfix0_OnWake);

namespace {

// One listener object shared by every placeholder.
const std::function<void()>& NoAction() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // after the call.
  static const std::function<void()> none = [] {};
  return none;
}

}  // namespace

PlaceholderBtn::PlaceholderBtn() {
  KEEL_HOTFIX_CTOR(PlaceholderBtn, c_Hotfix0_ctor);
}

void PlaceholderBtn::OnWake() {
  KEEL_HOTFIX(PlaceholderBtn, Hotfix0_OnWake);
  auto* button = GetNode().GetComponent<engine::Button>();
  if (!button) {
    base::Log::Error("PlaceholderBtn", "OnWake: there is no button on {0}",
                     ExpandTransform::GetPath(&GetTransform()));
    return;
  }
  button->AddClickListener(NoAction());
}
