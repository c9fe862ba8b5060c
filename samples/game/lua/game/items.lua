-- The item names of the item table for the screens. The table comes from the table pack
-- "res/table/cn", which the game start loads behind the loading screen; the scripts alone (keel lua)
-- run without it.
local items = {}

function items.Names()
  local found, table = pcall(require, "table/items")
  if not found then
    return nil
  end
  local names = {}
  for id = 1, #table do
    names[#names + 1] = table[id].name
  end
  return names
end

return items
