/*
 * Gives each object an id from an atomic counter and an anchor that its destructor clears.
 */
#include "engine/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : anchor_(std::make_shared<detail::Anchor>()), instanceId_(nextInstanceId++) {
  anchor_->object = this;
}

Object::~Object() {
  anchor_->object = nullptr;
}

}  // namespace engine
