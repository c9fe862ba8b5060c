/*
 * Steps running tweens once per frame and writes their values through their tracks, or, for a
 * sequence, works out a time and renders its parts at it. Advance handles delay, start and
 * completion, Render turns a position into loop, direction and eased progress, and RenderPart
 * drives the nested tweens that Advance skips. Tweens live in reusable slots named by slot and
 * generation, and order_ keeps the order they run in. A kill raises the generation at once, but
 * during a pass the state stays until the pass ends, because callbacks run in the middle of it.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/World.h"

namespace engine {
namespace {

// Frame deltas add up with rounding errors; a tween this close to its end has reached it.
constexpr double kEpsilon = 1e-6;

double NonNegative(float seconds) {
  return seconds > 0 ? seconds : 0;  // NaN included
}

}  // namespace

TweenRunner::TweenRunner(World& world) : world_(world) {
  hook_ = world_.AddFrameHook(FramePhase::Tweens, [this] { Advance(world_.GetTime().deltaTime); });
}

TweenRunner::~TweenRunner() {
  world_.RemoveFrameHook(hook_);
}

TweenRunner& TweenRunner::Of(World& world) {
  return world.Service<TweenRunner>();
}

TweenHandle TweenRunner::Add(std::unique_ptr<TweenTrack> track, float duration) {
  return Make(std::move(track), duration, false);
}

TweenHandle TweenRunner::AddSequence() {
  TweenHandle handle = Make(nullptr, 0, true);
  // The ease of a sequence bends the time its parts see, so Linear lets them run at their own
  // pace.
  Find(handle.slot_, handle.generation_)->ease = Ease::Linear;
  return handle;
}

TweenHandle TweenRunner::Make(std::unique_ptr<TweenTrack> track, float duration, bool isSequence) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    // Each state has its own allocation, so references held during a callback survive when a new
    // tween makes slots_ grow.
    slots_.push_back(std::make_unique<detail::TweenState>());
  }
  detail::TweenState& tween = *slots_[slot];
  tween.alive = true;
  tween.isSequence = isSequence;
  tween.track = std::move(track);
  tween.duration = NonNegative(duration);
  tween.createdFrame = world_.GetTime().frameCount;
  order_.push_back({slot, tween.generation});
  // The handle holds a weak_ptr from weak_from_this, so the runner must be owned by a shared_ptr;
  // without one, handles read as dead from the start.
  return TweenHandle(weak_from_this(), slot, tween.generation);
}

detail::TweenState* TweenRunner::Find(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  detail::TweenState& tween = *slots_[slot];
  return tween.alive && tween.generation == generation ? &tween : nullptr;
}

int TweenRunner::KillTweensOf(const Object& target) {
  int killed = 0;
  for (const Entry entry : std::vector<Entry>(order_)) {
    detail::TweenState* tween = Find(entry.slot, entry.generation);
    if (!tween || tween->nested || !tween->track || !tween->track->Target()) continue;
    if (tween->track->Target()->object != &target) continue;
    Kill(entry.slot);
    ++killed;
  }
  return killed;
}

void TweenRunner::KillAll() {
  for (const Entry entry : std::vector<Entry>(order_)) {
    if (Find(entry.slot, entry.generation)) Kill(entry.slot);
  }
}

void TweenRunner::PauseAll() {
  for (const Entry entry : order_) {
    if (detail::TweenState* tween = Find(entry.slot, entry.generation); tween && !tween->nested)
      tween->paused = true;
  }
}

void TweenRunner::PlayAll() {
  for (const Entry entry : order_) {
    if (detail::TweenState* tween = Find(entry.slot, entry.generation); tween && !tween->nested)
      tween->paused = false;
  }
}

std::size_t TweenRunner::ActiveCount() const {
  std::size_t count = 0;
  for (const Entry entry : order_) {
    // order_ can still list killed tweens until the next Advance, and their slot may already run a
    // newer one, so the generation has to match as well.
    const detail::TweenState& tween = *slots_[entry.slot];
    if (tween.alive && tween.generation == entry.generation && !tween.nested) ++count;
  }
  return count;
}

void TweenRunner::Advance(double delta) {
  advancing_ = true;
  const std::int64_t frame = world_.GetTime().frameCount;
  const std::size_t count = order_.size();  // tweens made during the pass wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    // Taken by value, because a callback that makes a tween appends to order_ and may move its
    // storage.
    const Entry entry = order_[i];
    detail::TweenState* tween = Find(entry.slot, entry.generation);
    // A tween made earlier in this frame waits too, so it does not take on a delta from before it
    // existed.
    if (!tween || tween->nested || tween->paused || tween->createdFrame == frame) continue;
    if (tween->track && tween->track->TargetGone()) {
      Kill(entry.slot);
      continue;
    }
    double step = delta;
    if (!tween->started) {
      tween->waited += step;
      if (tween->waited < tween->delay - kEpsilon) continue;
      // The time beyond the delay goes into the tween. With a delay of 0.5, waited at 0.48 and a
      // delta of 0.03, it starts with a step of 0.01. Setting waited back to the delay keeps
      // Elapsed from counting that 0.01 twice.
      step = std::max(0.0, tween->waited - tween->delay);
      tween->waited = tween->delay;
      tween->started = true;
      // Captured only after the delay, so the tween starts from the value its target has by then.
      if (tween->track) tween->track->Capture();
    }
    tween->position += step;
    const bool complete = Render(*tween, tween->position);
    // Callbacks may kill this tween or make others; the state stays in place until the pass ends.
    if (!Find(entry.slot, entry.generation)) continue;
    Call(tween->onUpdate, "OnUpdate");
    if (!complete || !Find(entry.slot, entry.generation)) continue;
    // While advancing_ is set, Kill leaves the state's contents in place, so onComplete can still
    // be read on the next line.
    Kill(entry.slot);
    Call(tween->onComplete, "OnComplete");
  }
  advancing_ = false;
  for (const std::uint32_t slot : pendingFree_) Release(slot);
  pendingFree_.clear();
  if (orderDirty_) {
    std::erase_if(order_, [this](const Entry& e) { return !Find(e.slot, e.generation); });
    orderDirty_ = false;
  }
}

bool TweenRunner::Render(detail::TweenState& tween, double position) {
  const double total = tween.Total();
  // A negative total never completes. Otherwise a position just short of the end, such as
  // 1.9999995 of 2, counts as the end and is set to it.
  const bool complete = total >= 0 && position >= total - kEpsilon;
  if (complete) position = total;
  int loop = 0;
  double progress = 1;
  if (tween.duration > 0) {
    loop = static_cast<int>(std::floor(position / tween.duration));
    // At the very end the division yields one loop too many. With duration 2 and 3 loops, position
    // 6 gives loop 3, capped to 2, and progress (6 - 4) / 2 = 1 instead of the start of a fourth
    // loop.
    if (tween.loops > 0) loop = std::min(loop, tween.loops - 1);
    progress = std::clamp((position - loop * tween.duration) / tween.duration, 0.0, 1.0);
  } else if (tween.loops > 0) {
    loop = tween.loops - 1;
  }
  const bool backward = tween.loopType == LoopType::Yoyo && loop % 2 == 1;
  const float eased = complete ? 1.0f : EaseValue(tween.ease, static_cast<float>(progress));

  if (tween.track) {
    if (tween.loopType == LoopType::Incremental) {
      // Shifts once per loop passed, so a long frame that jumps from loop 0 to loop 2 still adds
      // the change twice.
      for (; tween.loopIndex < loop; ++tween.loopIndex) tween.track->ShiftByChange();
    }
    tween.loopIndex = loop;
    if (complete) {
      backward ? tween.track->ApplyStart() : tween.track->ApplyEnd();
    } else {
      // A backward loop retraces the same curve: at progress 0.25 it writes what the forward loop
      // wrote at 0.75.
      tween.track->Apply(backward ? EaseValue(tween.ease, static_cast<float>(1 - progress)) : eased);
    }
    return complete;
  }

  if (loop != tween.loopIndex) {
    // Finish the loop that ended; a restarting loop then puts its parts back to their start values.
    const bool wasBackward = tween.loopType == LoopType::Yoyo && tween.loopIndex % 2 == 1;
    RenderParts(tween, wasBackward ? 0 : tween.duration, !wasBackward);
    if (tween.loopType != LoopType::Yoyo) RenderParts(tween, 0, false);
    // Lets each part report its completion again in the new loop.
    for (const auto& item : tween.items) slots_[item.slot]->completedInLoop = false;
    tween.loopIndex = loop;
  }
  const double time = tween.duration * (backward ? 1 - eased : eased);
  RenderParts(tween, time, !backward);
  return complete;
}

// Going back, the parts run last to first, so the earliest part has the final word on a shared
// target. If one part moves it from 0 to 1 and the next from 1 to 2, a render at time 0 writes 1
// and then 0; forward order would leave it at 1.
void TweenRunner::RenderParts(detail::TweenState& sequence, double time, bool forward) {
  const std::size_t n = sequence.items.size();
  for (std::size_t k = 0; k < n; ++k) {
    const detail::TweenState::Item item = sequence.items[forward ? k : n - 1 - k];
    RenderPart(sequence, item, time);
  }
}

void TweenRunner::RenderPart(detail::TweenState& sequence, const detail::TweenState::Item& item,
                             double time) {
  detail::TweenState& part = *slots_[item.slot];
  // A callback of an earlier part may have killed the sequence, and its parts with it, while
  // RenderParts is still looping.
  if (!part.alive || !sequence.alive || part.track->TargetGone()) return;
  const double local = time - item.at - part.delay;
  // A part does not start before its time, so its Capture sees what earlier parts wrote. Once
  // started it is clamped instead, so going back past its start writes its first value.
  if (local < 0 && !part.started) return;
  const double at = std::clamp(local, 0.0, part.Total());
  // Outside its span a part clamps to the same value again: placed at 1 with a total of 2, it gets
  // 2 at both time 4 and time 5. Returning here keeps it from overwriting later parts on the same
  // target and from repeating its callbacks.
  if (part.started && at == part.lastRendered) return;
  if (!part.started) {
    part.started = true;
    part.track->Capture();
  }
  part.lastRendered = at;
  const bool done = Render(part, at);
  Call(part.onUpdate, "OnUpdate");
  // A part counts as done slightly before its exact end, so a further render at the end itself
  // would otherwise report completion twice.
  if (done && !part.completedInLoop) {
    part.completedInLoop = true;
    Call(part.onComplete, "OnComplete");
  } else if (!done) {
    part.completedInLoop = false;
  }
}

bool TweenRunner::AddPart(detail::TweenState& sequence, const TweenHandle& handle, bool join) {
  const char* refusal = nullptr;
  // Runners number their slots independently, so a handle from another world could match an
  // unrelated tween here.
  detail::TweenState* part =
      handle.runner_.lock().get() == this ? Find(handle.slot_, handle.generation_) : nullptr;
  if (!sequence.isSequence) {
    refusal = "the tween is no sequence";
  } else if (sequence.started) {
    refusal = "the sequence has started";
  } else if (!part) {
    refusal = "the part is no live tween of this world";
  } else if (part->isSequence || part->nested || part->started || &sequence == part) {
    refusal = "the part is a sequence, a part already or running";
  }
  if (refusal) {
    base::Log::Error("Tween", "{0}: {1}", join ? "Join" : "Append", refusal);
    return false;
  }
  part->nested = true;
  if (part->loops < 0) part->loops = 1;  // a part without end would stall its sequence
  // Append A (2 s), then B (1 s, delay 0.5), then Join C (3 s), one loop each: A sits at 0, B at 2
  // with the sequence now 3.5 long, and C also at 2, which stretches it to 5. The next Append goes
  // at 5.
  const double at = join ? sequence.lastAppendAt : sequence.duration;
  sequence.lastAppendAt = at;
  sequence.duration = std::max(sequence.duration, at + part->delay + part->Total());
  sequence.items.push_back({handle.slot_, at});
  return true;
}

void TweenRunner::Kill(std::uint32_t slot) {
  detail::TweenState& tween = *slots_[slot];
  // KillAll can reach a part before its sequence does. Returning here keeps the second kill from
  // putting the slot into free_ twice.
  if (!tween.alive) return;
  tween.alive = false;
  ++tween.generation;
  orderDirty_ = true;
  for (const auto& item : tween.items) Kill(item.slot);
  if (advancing_) {
    pendingFree_.push_back(slot);
  } else {
    Release(slot);
  }
}

void TweenRunner::Release(std::uint32_t slot) {
  detail::TweenState& tween = *slots_[slot];
  // The generation outlives the reset; if it began again, old handles could match the slot's next
  // tween.
  const std::uint32_t generation = tween.generation;
  tween = detail::TweenState{};
  tween.generation = generation;
  free_.push_back(slot);
}

void TweenRunner::Call(const std::function<void()>& callback, const char* what) {
  if (callback) base::CallLogged("Tween", callback, what);
}

// --- handles --------------------------------------------------------------------------------------

detail::TweenState* TweenHandle::State(std::shared_ptr<TweenRunner>& keep) const {
  // The caller's `keep` holds the runner alive for as long as the returned raw pointer is in use.
  keep = runner_.lock();
  return keep ? keep->Find(slot_, generation_) : nullptr;
}

bool TweenHandle::IsActive() const {
  std::shared_ptr<TweenRunner> keep;
  return State(keep) != nullptr;
}

bool TweenHandle::IsPlaying() const {
  std::shared_ptr<TweenRunner> keep;
  const detail::TweenState* tween = State(keep);
  return tween && !tween->paused;
}

bool TweenHandle::IsSequence() const {
  std::shared_ptr<TweenRunner> keep;
  const detail::TweenState* tween = State(keep);
  return tween && tween->isSequence;
}

float TweenHandle::Duration() const {
  std::shared_ptr<TweenRunner> keep;
  const detail::TweenState* tween = State(keep);
  return tween ? static_cast<float>(tween->duration) : 0;
}

float TweenHandle::Elapsed() const {
  std::shared_ptr<TweenRunner> keep;
  const detail::TweenState* tween = State(keep);
  return tween ? static_cast<float>(tween->waited + tween->position) : 0;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  std::shared_ptr<TweenRunner> keep;
  if (detail::TweenState* tween = State(keep)) tween->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  std::shared_ptr<TweenRunner> keep;
  // A part's delay is already counted in the length and positions of its sequence, so it is fixed
  // once nested.
  if (detail::TweenState* tween = State(keep); tween && !tween->started && !tween->nested)
    tween->delay = NonNegative(seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  std::shared_ptr<TweenRunner> keep;
  if (detail::TweenState* tween = State(keep)) {
    tween->loops = loops < 0 ? -1 : std::max(1, loops);
    tween->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  std::shared_ptr<TweenRunner> keep;
  if (detail::TweenState* tween = State(keep)) tween->onUpdate = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  std::shared_ptr<TweenRunner> keep;
  if (detail::TweenState* tween = State(keep)) tween->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::Append(const TweenHandle& tween) {
  std::shared_ptr<TweenRunner> keep;
  if (detail::TweenState* sequence = State(keep)) keep->AddPart(*sequence, tween, false);
  return *this;
}

TweenHandle& TweenHandle::Join(const TweenHandle& tween) {
  std::shared_ptr<TweenRunner> keep;
  if (detail::TweenState* sequence = State(keep)) keep->AddPart(*sequence, tween, true);
  return *this;
}

TweenHandle& TweenHandle::AppendInterval(float seconds) {
  std::shared_ptr<TweenRunner> keep;
  // Only the length grows, not lastAppendAt, so a Join after an interval still starts with the
  // tween appended last.
  if (detail::TweenState* sequence = State(keep); sequence && sequence->isSequence && !sequence->started)
    sequence->duration += NonNegative(seconds);
  return *this;
}

void TweenHandle::Kill() {
  std::shared_ptr<TweenRunner> keep;
  // A part ends with its sequence; its own handle cannot kill it.
  if (detail::TweenState* tween = State(keep); tween && !tween->nested) keep->Kill(slot_);
}

void TweenHandle::Pause() {
  std::shared_ptr<TweenRunner> keep;
  if (detail::TweenState* tween = State(keep)) tween->paused = true;
}

void TweenHandle::Play() {
  std::shared_ptr<TweenRunner> keep;
  if (detail::TweenState* tween = State(keep)) tween->paused = false;
}

}  // namespace engine
