// Where an archive entry may land: its name as a normalised relative path that stays inside the target
// folder, or the reason it may not land at all. It does not log; extraction reports with its own context.
#pragma once

#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Result.h"

namespace platform {

class EntryPath {
 public:
  // "a/./b//c" gives "a/b/c", "a/../b" gives "b", "./" gives "" (the folder itself). Refused: empty and
  // absolute names, backslashes (a separator elsewhere, so their meaning is unclear) and names that climb
  // above the folder.
  static base::Result<std::string> Normalise(std::string_view name);
};

}  // namespace platform
