/*
 * Shows a logo at the start and takes it away when told. OnStart hides both pictures and then
 * either runs IE_Show or closes the splash at once. PlayHideAnim ends in Hide, which also sends
 * the after-splash event that pairs with the before event from OnStart.
 */
#include "client/boot/UISplash.h"

#include "client/config/GameConst.h"
#include "client/net/OpsBush.h"
#include "client/net/OpsBushManager.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"

KEEL_REGISTER_COMPONENT(UISplash, "UISplash")

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kLogoHoldSeconds = 0.7f;
constexpr float kLogoShowSeconds = 1.0f;

}  // namespace

void UISplash::DescribeFields(engine::FieldList& fields) {
  fields.Add("logo", &UISplash::logo);
  fields.Add("flash", &UISplash::flash);
}

void UISplash::OnStart() {
  OpsBushManager::Get()->OnBeforeSpashLogoEvent();
  if (logo) logo->GetNode().SetActive(false);
  if (flash) flash->GetNode().SetActive(false);
  isShowing = false;
  if (GameConst::isShowFlash || GameConst::isShowLogo) {
    StartRoutine(IE_Show());
  } else {
    Hide();
  }
}

engine::Routine UISplash::IE_Show() {
  if (!GameConst::isShowLogo || !logo) co_return;
  isShowing = true;
  logo->GetNode().SetActive(true);
  logo->SetAlpha(0);
  engine::Tweens::Sequence()
      .Append(engine::Tweens::Fade(*logo, 1, kFadeSeconds))
      .AppendInterval(kLogoHoldSeconds);
  // Covers the whole sequence, 0.3 s of fade and 0.7 s of hold, so isShowing drops as it ends.
  co_await engine::WaitSeconds(kLogoShowSeconds);
  isShowing = false;
}

void UISplash::PlayHideAnim() {
  if (GetNode().ActiveInHierarchy()) StartRoutine(IE_Hide());
}

engine::Routine UISplash::IE_Hide() {
  if (!GameConst::isShowLogo || !logo) {
    Hide();
    co_return;
  }
  engine::Tweens::Fade(*logo, 0, kFadeSeconds);
  // The tween runs by itself; without this wait the node would be switched off before the fade
  // could be seen.
  co_await engine::WaitSeconds(kFadeSeconds);
  Hide();
}

void UISplash::Hide() {
  isShowing = false;
  OpsBushManager::Get()->OnAfterSpashLogoEvent();
  GetNode().SetActive(false);
}
