/*
 * Counts down the remaining seconds of mails and writes them into the rows of a list. AddTmsEnd
 * fills tmsEnd by mail id; OnEnable finds the "content" node and starts the routine, which looks
 * up each row's id in tmsEnd, lowers the entry and writes the text. A row's id is the name of a
 * node, so renaming that node ties the row to a mail or cuts it loose. OnWake loads the unit words
 * that TimeFormat appends.
 */
#include "client/ui/UIMailTimer.h"

#include <algorithm>

#include "base/Log.h"
#include "client/lang/LanguageUtil.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UIMailTimer, "UIMailTimer")
KEEL_REGISTER_HOTFIX(UIMailTimer, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UIMailTimer, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(UIMailTimer, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(UIMailTimer, Hotfix0_AddTmsEnd);
KEEL_REGISTER_HOTFIX(UIMailTimer, Hotfix0_ChargeTrans);
KEEL_REGISTER_HOTFIX(UIMailTimer, Hotfix0_GetChargeTrans);
KEEL_REGISTER_HOTFIX(UIMailTimer, Hotfix0_SetchildName);
KEEL_REGISTER_HOTFIX(UIMailTimer, Hotfix0_TimeFormat);

namespace {

// Unit lengths in seconds, which is what tmsEnd counts in.
constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

// The node whose name is the item's mail id: the first child of its "mailid" child, or null.
engine::Node* IdNode(const engine::Node& item) {
  const engine::Node* holder = item.Find("mailid");
  return holder ? holder->Child(0) : nullptr;
}

// Does nothing when the path or its Text is absent, so a row can do without either label.
void SetTextAt(engine::Node& item, const char* path, const std::string& content) {
  const engine::Node* node = item.Find(path);
  if (engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr) text->SetText(content);
}

}  // namespace

UIMailTimer::UIMailTimer() {
  KEEL_HOTFIX_CTOR(UIMailTimer, c_Hotfix0_ctor);
}

void UIMailTimer::OnWake() {
  KEEL_HOTFIX(UIMailTimer, Hotfix0_OnWake);
  day = LanguageUtil::Get(std::string("mailCode2"));
  hour = LanguageUtil::Get(std::string("mailCode3"));
  minute = LanguageUtil::Get(std::string("mailCode4"));
  second = LanguageUtil::Get(std::string("mailCode5"));
}

void UIMailTimer::OnEnable() {
  KEEL_HOTFIX(UIMailTimer, Hotfix0_OnEnable);
  engine::Node* content = GetNode().Find("content");
  // Assigned on each enable, null included, so a list found by an earlier enable is not kept.
  parent = content ? &content->GetTransform() : nullptr;
  if (!parent) {
    base::Log::Error("UIMailTimer", "{0} has no mail list \"content\": nothing counts down",
                     ExpandTransform::GetPath(&GetTransform()));
    return;
  }
  StartRoutine(StartTimer());
}

void UIMailTimer::AddTmsEnd(const std::string& mailId, std::int64_t timer) {
  KEEL_HOTFIX(UIMailTimer, Hotfix0_AddTmsEnd, mailId, timer);
  // A time already past, such as -30, is stored as 0.
  tmsEnd[mailId] = std::max<std::int64_t>(timer, 0);
}

bool UIMailTimer::ChargeTrans(const std::string& id) {
  KEEL_HOTFIX(UIMailTimer, Hotfix0_ChargeTrans, id);
  return GetChargeTrans(id) != nullptr;
}

engine::Transform* UIMailTimer::GetChargeTrans(const std::string& id) {
  KEEL_HOTFIX(UIMailTimer, Hotfix0_GetChargeTrans, id);
  if (!parent) return nullptr;
  engine::Node& list = parent->GetNode();
  for (std::size_t i = 0; i < list.ChildCount(); ++i) {
    engine::Node* item = list.Child(i);
    const engine::Node* idNode = IdNode(*item);
    if (item->ActiveSelf() && idNode && idNode->Name() == id) return &item->GetTransform();
  }
  return nullptr;
}

void UIMailTimer::SetchildName() {
  KEEL_HOTFIX(UIMailTimer, Hotfix0_SetchildName);
  if (!parent) return;
  engine::Node& list = parent->GetNode();
  for (std::size_t i = 0; i < list.ChildCount(); ++i) {
    engine::Node* item = list.Child(i);
    engine::Node* idNode = IdNode(*item);
    // Once renamed, the row no longer leads to its former mail's entry in tmsEnd. Active rows keep
    // their id, since the countdown and GetChargeTrans find them by it.
    if (!item->ActiveSelf() && idNode) idNode->SetName("A_");
  }
}

std::string UIMailTimer::TimeFormat(std::int64_t t) {
  KEEL_HOTFIX(UIMailTimer, Hotfix0_TimeFormat, t);
  if (t <= 0) return "0 " + second;
  // Tested from the largest unit down, and integer division drops the rest: 90000 seconds show as
  // 1 day, 3599 as 59 minutes.
  if (t >= kDay) return std::to_string(t / kDay) + " " + day;
  if (t >= kHour) return std::to_string(t / kHour) + " " + hour;
  if (t >= kMinute) return std::to_string(t / kMinute) + " " + minute;
  return std::to_string(t) + " " + second;
}

engine::Routine UIMailTimer::StartTimer() {
  for (;;) {
    // Waiting at the top means the first texts appear a second after the start, and that the
    // continue below still waits instead of spinning.
    co_await engine::WaitSeconds(1);
    if (!parent) continue;
    engine::Node& list = parent->GetNode();
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
      engine::Node& item = *list.Child(i);
      const engine::Node* idNode = IdNode(item);
      // A row without an id node, or whose id has no entry, is skipped with its text untouched.
      const auto entry = idNode ? tmsEnd.find(idNode->Name()) : tmsEnd.end();
      if (entry == tmsEnd.end()) continue;
      // Stops at 0 and keeps the entry, so a row whose time has run out goes on showing 0 seconds.
      entry->second = entry->second > 0 ? entry->second - 1 : 0;
      const std::string shown = TimeFormat(entry->second);
      SetTextAt(item, "seclect/mailtime", shown);
      SetTextAt(item, "noseclect/mailtime", shown);
    }
  }
}
