// Runs a list of parts for an owner component: on enable each part's OnEnable, at once or after its own
// delay in a routine on the owner; on disable, the pending delays first stop, then the parts' OnDisable.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace part_list {

template <class Part>
engine::Routine EnableAfter(std::shared_ptr<Part> part, float seconds) {
  co_await engine::WaitSeconds(seconds);
  part->OnEnable();
}

template <class Part>
void Enable(engine::Component& owner, const std::vector<std::shared_ptr<Part>>& parts) {
  for (const std::shared_ptr<Part>& part : std::vector<std::shared_ptr<Part>>(parts)) {
    if (!part) continue;
    if (part->delay_time > 0) {
      owner.StartRoutine(EnableAfter(part, part->delay_time));
    } else {
      part->OnEnable();
    }
  }
}

template <class Part, class Wanted>
void Disable(engine::Component& owner, const std::vector<std::shared_ptr<Part>>& parts, Wanted wanted) {
  owner.StopAllRoutines();
  for (const std::shared_ptr<Part>& part : std::vector<std::shared_ptr<Part>>(parts)) {
    if (part && wanted(*part)) part->OnDisable();
  }
}

}  // namespace part_list
