/*
 * Passes ownership of a replaced singleton to the current world; without one, the parameter drops
 * its reference.
 */
#include "client/core/Single.h"

#include <utility>

#include "engine/World.h"

namespace single_detail {

void ReleaseAtEndOfFrame(std::shared_ptr<void> replaced) {
  if (engine::World* world = engine::World::CurrentOrNull()) world->ReleaseAtEndOfFrame(std::move(replaced));
}

}  // namespace single_detail
