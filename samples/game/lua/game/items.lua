-- The item names of the item table for the screens. The table is a module of the table pack
-- "res/table/cn", which the game start loads behind the loading screen when the boot has turned
-- GameConst.IsUseLuaTableBundle on; the scripts run alone (keel lua) have no table pack.
local items = {}

function items.Names()
  if not GameConst.IsUseLuaTableBundle then
    return nil
  end
  local rows = require("table/items")
  local names = {}
  for id = 1, #rows do
    names[#names + 1] = rows[id].name
  end
  return names
end

return items
