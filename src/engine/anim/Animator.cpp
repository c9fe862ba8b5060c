/*
 * Keeps triggers as a duplicate-free list in the order they were first set, and counts each play
 * request, even one for the current state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/Fields.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Animator, "engine.Animator");

void Animator::DescribeFields(FieldList& fields) {
  fields.Add("speed", &Animator::speed_);
}

void Animator::Play(const std::string& stateName) {
  currentState_ = stateName;
  ++playCount_;
}

void Animator::SetTrigger(const std::string& name) {
  // A trigger set twice has one entry, so one reset clears it.
  if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
  std::erase(triggers_, name);
}

}  // namespace engine
