// Reads the Lua pack into the script host, as the game start and the review start both do: the pack of
// the current resource set ("res/lua", or the review set's "x_res/lua" + "_x") from the package or the
// download folder, its file layer removed, then GameLua::InputBytes with the dictionaries emptied first.
// Analytics: "init_load_lua_inner" or "init_load_lua_outer" by the folder, then "init_load_lua".
#pragma once

#include <memory>

#include "engine/Routine.h"

class LuaPackLoad {
 public:
  // `loaded` turns true once the pack's modules are in GameLua; a pack that cannot be read or holds no
  // records is logged with its file, and `loaded` stays false.
  static engine::Routine IE_Load(std::shared_ptr<bool> loaded);
};
