// The flight that both toast hosts give a toast: from the anchored origin, fully opaque, rising to
// `end` while fading out over `duration` with `ease`; `landed` runs when the rise completes.
#pragma once

#include <functional>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace toast_flight {

// False (logged) when the toast lacks its rect or canvas group; nothing flies then.
bool Fly(engine::Node& toast, engine::Vector3 end, float duration, engine::Ease ease,
         std::function<void()> landed);

// The toast copies of a host: a pooled one first, else a new copy of the template under the host
// (`made` tells which). Null (logged) without a template.
engine::Node* Take(std::vector<engine::Ref<engine::Node>>& freeList, const engine::Ref<engine::Node>& tmp,
                   engine::Node& host, const char* domain, bool& made);

}  // namespace toast_flight
