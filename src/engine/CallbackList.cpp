#include "engine/CallbackList.h"

#include "engine/Component.h"

namespace engine {

namespace {
bool IsReady(const Component& component) {
  return component.IsStarted() && component.IsActiveAndEnabled();
}
}  // namespace

void CallbackList::Add(Component& component) {
  component.listSlots_[slot_] = static_cast<std::uint32_t>(entries_.size());
  entries_.push_back(Entry{&component, IsReady(component), false});
}

void CallbackList::Refresh(Component& component) {
  const std::uint32_t index = component.listSlots_[slot_];
  if (index != Component::kNotListed) entries_[index].ready = IsReady(component);
}

void CallbackList::Remove(Component& component) {
  const std::uint32_t index = component.listSlots_[slot_];
  if (index != Component::kNotListed) Drop(index);
}

void CallbackList::Drop(std::size_t index) {
  Entry& entry = entries_[index];
  entry.component->listSlots_[slot_] = Component::kNotListed;
  entry = Entry{nullptr, false, false};
  ++holes_;
}

void CallbackList::Confirm(std::size_t index, Component& component) {
  if (entries_[index].component != &component) return;  // it left the list during its call
  if (component.wants_ & want_) {
    entries_[index].overrides = true;
  } else {
    Drop(index);
  }
}

void CallbackList::CompactIfWorthIt() {
  // Holes cost a skipped entry per pass; closing them rewrites the position of every moved component,
  // so it waits until they are a good share of the list.
  if (holes_ == 0 || holes_ * 4 < entries_.size()) return;
  std::size_t kept = 0;
  for (Entry& entry : entries_) {
    if (!entry.component) continue;
    entry.component->listSlots_[slot_] = static_cast<std::uint32_t>(kept);
    entries_[kept++] = entry;
  }
  entries_.resize(kept);
  holes_ = 0;
}

}  // namespace engine
