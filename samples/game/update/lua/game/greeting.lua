-- A game module, required by the path it has in the pack.
local greeting = {}

function greeting.Text(name)
  return "hello from the update of " .. name
end

return greeting
