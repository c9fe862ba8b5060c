/*
 * Moves the button with the pointer, tells clicks from drags and times its opacity. OnStart looks
 * up the parts on the node and hooks the click; a drag's start raises IsDrage, which the next
 * click clears instead of opening the panel. ShowSomeTime refills LeaveTime, and the FadeBack
 * routine counts it down.
 */
#include "client/devtools/GM.h"

#include "base/Log.h"
#include "client/lua/GameLua.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"

KEEL_REGISTER_COMPONENT(GM, "GM")

namespace {

constexpr const char* kDomain = "GM";

}  // namespace

void GM::DescribeFields(engine::FieldList& fields) {
  fields.Add("alpha", &GM::alpha);
  fields.Add("MemText", &GM::MemText);
  fields.Add("addTime", &GM::addTime);
}

void GM::OnStart() {
  canvas = GetNode().GetComponent<engine::CanvasGroup>();
  target = GetNode().GetRect();
  engine::Node* parent = GetNode().Parent();
  targetParent = parent ? parent->GetRect() : nullptr;
  // Missing parts are logged but do not stop the start: later uses check their reference, so a
  // button that cannot fade or move can still be clicked.
  if (!canvas)
    base::Log::Error(kDomain, "Start: {0} has no canvas group to fade",
                     ExpandTransform::GetPath(&GetTransform()));
  if (!target || !targetParent)
    base::Log::Error(kDomain, "Start: {0} and its parent must be rect nodes to drag",
                     ExpandTransform::GetPath(&GetTransform()));
  if (engine::Text* text = MemText.Get()) text->SetText("");
  // The button may outlive this component on the node.
  if (auto* button = GetNode().GetComponent<engine::Button>())
    button->AddClickListener([self = engine::Ref<GM>(this)] {
      if (GM* gm = self.Get()) gm->OnClick();
    });
  else
    base::Log::Error(kDomain, "Start: {0} has no button to click", ExpandTransform::GetPath(&GetTransform()));
}

void GM::OnDisable() {
  // A disabled component's routines are stopped: let the next drag start the fade again, and rest now.
  if (!isOnShow) return;
  isOnShow = false;
  SetAlpha(alpha);
}

void GM::OnClick() {
  if (IsDrage) {
    IsDrage = false;
    return;
  }
  GameLua::CallOpenGM();
}

void GM::OnBeginDrag(engine::PointerEventData& eventData) {
  IsDrage = true;
  ShowSomeTime();
  // Must run before the offset is taken, which uses the fresh result. With the button at (100, 50)
  // and the pointer at (90, 45) the offset is (10, 5); a pointer at (190, 45) then puts the button
  // at (200, 50).
  TrackPointer(eventData);
  if (engine::RectTransform* rect = target.Get()) offect = rect->AnchoredPosition() - result;
}

void GM::OnDrag(engine::PointerEventData& eventData) {
  TrackPointer(eventData);
  if (engine::RectTransform* rect = target.Get()) rect->SetAnchoredPosition(result + offect);
}

void GM::OnEndDrag(engine::PointerEventData& /*eventData*/) {}

void GM::ShowSomeTime() {
  LeaveTime = addTime;
  SetAlpha(1);
  // While a fade is running, refilling LeaveTime is enough; a second routine would drain the same
  // counter twice per frame.
  if (!isOnShow) StartRoutine(FadeBack());
}

void GM::TrackPointer(const engine::PointerEventData& eventData) {
  if (engine::RectTransform* parent = targetParent.Get())
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, eventData.position,
                                                                     eventData.pressEventCamera, result);
}

void GM::SetAlpha(float value) {
  if (engine::CanvasGroup* group = canvas.Get()) group->SetAlpha(value);
}

engine::Routine GM::FadeBack() {
  isOnShow = true;
  SetAlpha(1);
  while (true) {
    co_await engine::NextFrame();
    LeaveTime -= static_cast<float>(GetWorld().GetTime().deltaTime);
    if (LeaveTime <= 0) break;
  }
  isOnShow = false;
  // The opacity returns in one step once the time is used up, not gradually.
  SetAlpha(alpha);
}
