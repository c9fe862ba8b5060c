// dump(v) for test states: renders any Lua value as canonical text, so that tests compare results as
// strings. Keys sort by type, then by value; numbers print as integers when they are; JSON null (when the
// global json is the rapidjson module) prints as null.
#pragma once

namespace script::testing {

inline constexpr const char* kLuaDump = R"lua(
local function before(a, b)
  local ta, tb = type(a), type(b)
  if ta ~= tb then return ta < tb end
  if ta == "number" or ta == "string" then return a < b end
  return tostring(a) < tostring(b)
end

function dump(v)
  if json and v == json.null then return "null" end
  local t = type(v)
  if t == "string" then return string.format("%q", v) end
  if t == "number" then
    if v == math.floor(v) and v >= -2^63 and v < 2^63 then return string.format("%d", v) end
    return string.format("%.17g", v)
  end
  if t ~= "table" then return tostring(v) end
  local keys = {}
  for k in pairs(v) do keys[#keys + 1] = k end
  table.sort(keys, before)
  local parts = {}
  for _, k in ipairs(keys) do
    local name = type(k) == "string" and k:match("^[%a_][%w_]*$") and k or "[" .. dump(k) .. "]"
    parts[#parts + 1] = name .. "=" .. dump(v[k])
  end
  return "{" .. table.concat(parts, ",") .. "}"
end
)lua";

}  // namespace script::testing
