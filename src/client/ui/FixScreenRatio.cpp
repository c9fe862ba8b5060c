/*
 * Compares the screen with the design size and makes the canvas scaler follow the tighter axis.
 * Waking finds the scaler and scales at once; starting launches a routine that scales again if the
 * screen size has changed by then.
 */
#include "client/ui/FixScreenRatio.h"

#include "client/ui/detail/ScreenSize.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(FixScreenRatio, "FixScreenRatio")
KEEL_REGISTER_HOTFIX(FixScreenRatio, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(FixScreenRatio, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(FixScreenRatio, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(FixScreenRatio, Hotfix0_Scale);

namespace {
constexpr double kRecheckSeconds = 1;
}

FixScreenRatio::FixScreenRatio() {
  KEEL_HOTFIX_CTOR(FixScreenRatio, c_Hotfix0_ctor);
}

void FixScreenRatio::DescribeFields(engine::FieldList& fields) {
  fields.Add("canvasScaler", &FixScreenRatio::canvasScaler);
}

void FixScreenRatio::OnWake() {
  KEEL_HOTFIX(FixScreenRatio, Hotfix0_OnWake);
  canvasScaler = GetNode().GetComponent<engine::CanvasScaler>();
  // The ratio of the design, not of the screen: 1280 / 720 is about 1.78.
  screenRate = width / height;
  Scale();
}

void FixScreenRatio::OnStart() {
  KEEL_HOTFIX(FixScreenRatio, Hotfix0_OnStart);
  StartRoutine(CheckAgain());
}

engine::Routine FixScreenRatio::CheckAgain() {
  co_await engine::WaitSeconds(kRecheckSeconds);
  const engine::PlatformFacts& facts = GetWorld().App().Facts();
  // If the first Scale got no screen size, the stored sizes are still 0, so a real size differs
  // and scaling is tried again.
  if (facts.screenWidth != _screenWidth || facts.screenHeight != _screenHeight) Scale();
}

void FixScreenRatio::Scale() {
  KEEL_HOTFIX(FixScreenRatio, Hotfix0_Scale);
  const auto screen = screen_size::Of(GetWorld(), "FixScreenRatio");
  if (!screen) return;
  rateW = screen->width / width;
  rateH = screen->height / height;
  // The smaller ratio wins: a 1920 x 720 screen gives rateW 1.5 and rateH 1, so height is matched
  // and windowRate is 1. Equal ratios, as at 1920 x 1080, go to width.
  const bool followHeight = rateW > rateH;
  windowRate = followHeight ? rateH : rateW;
  if (canvasScaler) canvasScaler->SetMatchWidthOrHeight(followHeight ? 1.0f : 0.0f);
  _screenWidth = static_cast<int>(screen->width);
  _screenHeight = static_cast<int>(screen->height);
}
