// The members a "version/check" request must carry, in this order and of these JSON types.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace servers::game {

// One text per difference: a missing, misplaced, extra or mistyped member, or a text that is no object.
std::vector<std::string> CheckVersionRequest(std::string_view json);

}  // namespace servers::game
