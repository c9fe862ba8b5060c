/*
 * Narrows the anchors of the node's rect to the device's safe area, expressed as fractions of the
 * screen. OnWake first stretches the rect over its parent, then calls Refresh, which compares the
 * current area, size and orientation with the Last... fields and goes on to ApplySafeArea only
 * when one differs. A rotation after waking needs another Refresh.
 */
#include "client/ui/SafeArea.h"

#include "base/Log.h"
#include "client/ui/ExpandTransform.h"
#include "client/ui/detail/ScreenSize.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(SafeArea, "SafeArea")
KEEL_REGISTER_HOTFIX(SafeArea, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(SafeArea, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(SafeArea, Hotfix0_Refresh);
KEEL_REGISTER_HOTFIX(SafeArea, Hotfix0_GetSafeArea);
KEEL_REGISTER_HOTFIX(SafeArea, Hotfix0_ApplySafeArea);

SafeArea::SafeArea() {
  KEEL_HOTFIX_CTOR(SafeArea, c_Hotfix0_ctor);
}

void SafeArea::DescribeFields(engine::FieldList& fields) {
  fields.Add("ConformX", &SafeArea::ConformX)
      .Add("ConformY", &SafeArea::ConformY)
      .Add("Logging", &SafeArea::Logging);
}

void SafeArea::OnWake() {
  KEEL_HOTFIX(SafeArea, Hotfix0_OnWake);
  Panel = GetNode().GetRect();
  if (!Panel) {
    base::Log::Error("SafeArea", "{0} has no rect node: the safe area cannot be applied without one",
                     ExpandTransform::GetPath(&GetTransform()));
    // The whole node goes, not just this component; the return keeps the null Panel from being
    // used below.
    GetWorld().Destroy(GetNode());
    return;
  }
  // The offsets must be zero, because ApplySafeArea moves only the anchors and the panel's edges
  // have to land exactly on them.
  Panel->SetAnchorMin({0, 0});
  Panel->SetAnchorMax({1, 1});
  Panel->SetOffsetMin({0, 0});
  Panel->SetOffsetMax({0, 0});
  Refresh();
}

void SafeArea::Refresh() {
  KEEL_HOTFIX(SafeArea, Hotfix0_Refresh);
  const engine::Rect s = GetSafeArea();
  const engine::PlatformFacts& facts = GetWorld().App().Facts();
  if (s == LastSafeArea && facts.screenWidth == LastScreenWidth && facts.screenHeight == LastScreenHeight &&
      facts.orientation == LastOrientation) {
    return;
  }
  LastScreenWidth = facts.screenWidth;
  LastScreenHeight = facts.screenHeight;
  LastOrientation = facts.orientation;
  ApplySafeArea(s);
}

engine::Rect SafeArea::GetSafeArea() {
  KEEL_HOTFIX(SafeArea, Hotfix0_GetSafeArea);
  return GetWorld().App().Facts().SafeArea();
}

void SafeArea::ApplySafeArea(engine::Rect r) {
  KEEL_HOTFIX(SafeArea, Hotfix0_ApplySafeArea, r);
  // Stored before ConformX and ConformY rewrite r, so that Refresh compares one raw area with
  // another.
  LastSafeArea = r;
  const auto screen = screen_size::Of(GetWorld(), "SafeArea");
  if (!screen || !Panel) return;
  // An axis that does not conform takes the full extent, which gives anchors 0 and 1 on it.
  if (!ConformX) {
    r.x = 0;
    r.width = screen->width;
  }
  if (!ConformY) {
    r.y = 0;
    r.height = screen->height;
  }
  // On a screen 2000 wide, an area with x=100 and width 1800 gives anchors 100/2000 = 0.05 and
  // 1900/2000 = 0.95.
  Panel->SetAnchorMin({r.x / screen->width, r.y / screen->height});
  Panel->SetAnchorMax({(r.x + r.width) / screen->width, (r.y + r.height) / screen->height});
  if (Logging) {
    base::Log::Info("",
                    "New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                    GetNode().Name(), r.x, r.y, r.width, r.height, screen->width, screen->height);
  }
}
