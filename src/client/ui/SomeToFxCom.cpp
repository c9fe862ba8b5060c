/*
 * Plays an effect in which copies of a template burst out around a start point and then fly to a
 * target. Play keeps a pool in two parallel lists, list for the copies and list_root for their
 * holders, and reuses it on later calls. Two nodes per copy let two movements overlap: the copy
 * moves inside its holder while the holder travels. Play starts the scatter and schedules
 * FlyToTarget, which sends the holders off.
 */
#include "client/ui/SomeToFxCom.h"

#include <algorithm>
#include <random>

#include "base/Log.h"
#include "client/core/Util.h"
#include "engine/Fields.h"
#include "engine/Instantiate.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(SomeToFxCom, "SomeToFxCom")
KEEL_REGISTER_HOTFIX(SomeToFxCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(SomeToFxCom, Hotfix0_Play);

namespace {

float Between(float low, float high) {
  static std::mt19937 generator{std::random_device{}()};
  // The distribution must not get a low above high, so an empty or reversed range yields low: 5 to
  // 2 gives 5.
  if (!(low < high)) return low;
  return std::uniform_real_distribution<float>(low, high)(generator);
}

}  // namespace

SomeToFxCom::SomeToFxCom() {
  KEEL_HOTFIX_CTOR(SomeToFxCom, c_Hotfix0_ctor);
}

void SomeToFxCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("target", &SomeToFxCom::target);
  fields.Add("tmp", &SomeToFxCom::tmp);
  fields.Add("parent", &SomeToFxCom::parent);
  fields.Add("count", &SomeToFxCom::count);
  fields.Add("min", &SomeToFxCom::min);
  fields.Add("max", &SomeToFxCom::max);
  fields.Add("min_time1", &SomeToFxCom::min_time1);
  fields.Add("max_time1", &SomeToFxCom::max_time1);
  fields.Add("duration_time1", &SomeToFxCom::duration_time1);
  fields.Add("duration_time2", &SomeToFxCom::duration_time2);
  fields.Add("detal_time", &SomeToFxCom::detal_time);
  fields.Add("ease_move1", &SomeToFxCom::ease_move1);
  fields.Add("ease_move2", &SomeToFxCom::ease_move2);
  fields.Add("ease_move3", &SomeToFxCom::ease_move3);
}

// Afterwards both lists have the same length and hold live pairs, which Play relies on when it
// dereferences them by index.
void SomeToFxCom::DropDestroyedCopies() {
  for (std::size_t i = 0; i < list.size();) {
    if (list[i] && i < list_root.size() && list_root[i]) {
      ++i;
      continue;
    }
    // The next entry moves into position i, so i is not advanced after an erase.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < list_root.size()) list_root.erase(list_root.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Cuts off holders left over beyond the last copy.
  list_root.resize(list.size());
}

void SomeToFxCom::Play(engine::Transform* init_pos) {
  KEEL_HOTFIX(SomeToFxCom, Hotfix0_Play, init_pos);
  if (!parent) {
    base::Log::Error("", "SomeToFxCom Play parent 不存在\n{0}", Util::GetTraceback());
    return;
  }
  if (!init_pos) {
    base::Log::Error("", "SomeToFxCom Play init_pos 不存在\n{0}", Util::GetTraceback());
    return;
  }
  // Holders are children of parent and get local position zero below, so the burst starts at
  // init_pos.
  parent->SetPosition(init_pos->Position());
  DropDestroyedCopies();
  // Adds just the missing copies: with 3 in the pool and a count of 5, two are made.
  while (static_cast<int>(list.size()) < count) {
    if (!tmp) {
      base::Log::Error("SomeToFxCom", "Play: node '{0}' has no template to copy", GetNode().Name());
      return;
    }
    engine::Node& holder = GetWorld().CreateNode("holder", &parent->GetNode());
    engine::Node* copy = engine::Instantiate(*tmp, &holder);
    if (!copy) return;
    list.emplace_back(&copy->GetTransform());
    list_root.emplace_back(&holder.GetTransform());
    // The inactive holder hides the copy until the loop below switches it on, while the copy
    // itself is made active whatever the template's state.
    holder.SetActive(false);
    copy->SetActive(true);
  }
  // Hides the whole pool first, so when count drops from 8 to 5 the three spare copies stay
  // hidden.
  for (const auto& holder : list_root) holder->GetNode().SetActive(false);
  for (int i = 0; i < count; ++i) {
    engine::Transform& holder = *list_root[static_cast<std::size_t>(i)];
    engine::Transform& copy = *list[static_cast<std::size_t>(i)];
    // A reused holder still stands where its last flight ended.
    holder.SetLocalPosition({});
    copy.SetLocalPosition({});
    engine::Tweens::LocalMove(copy, {Between(min, max), Between(min, max), 0}, duration_time1)
        .SetEase(ease_move1);
    holder.GetNode().SetActive(true);
  }
  const engine::Ref<SomeToFxCom> self(this);
  Util::DelayCallback(
      duration_time1 - detal_time,
      [self] {
        if (self) self->FlyToTarget();
      },
      1);
}

void SomeToFxCom::FlyToTarget() {
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // number; the list size caps it if count grew during the delay.
  const std::size_t flying = std::min(static_cast<std::size_t>(std::max(count, 0)), list.size());
  for (std::size_t i = 0; i < flying; ++i) {
    // Copies, holders or the target may have been destroyed during the delay, so they are checked
    // again.
    if (!list[i] || !list_root[i] || !target) continue;
    // One random duration serves both tweens, so a copy is back at its holder's centre just as the
    // holder reaches the target.
    const float seconds = Between(min_time1, max_time1);
    engine::Tweens::Move(*list_root[i], target->Position(), seconds).SetEase(ease_move2);
    engine::Tweens::LocalMove(*list[i], {}, seconds).SetEase(ease_move3);
  }
}
