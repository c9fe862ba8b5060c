-- The sample game's entry module. The host calls main.LuaStart, main.Dispose and main.traceback; the
-- host's Traceback and TracebackLog write through Log.error and Log.log.
Log = {
  log = function(text) GameLuaDebug.Log(text) end,
  warn = function(text) GameLuaDebug.LogWarning(text) end,
  error = function(text) GameLuaDebug.LogError(text) end,
}

local greeting = require("game/greeting")
local items = require("game/items")

main = {}

-- Three ticks a tenth of a second apart, then the sample asks the host to quit.
local kTickSeconds = 0.1
local kTicks = 3

function main.LuaStart()
  Log.log("main: " .. greeting.Text("the sample"))
  local names = items.Names()
  Log.log(names and ("main: items " .. table.concat(names, ", ")) or "main: no item table")
  local ticks = 0
  Util.DelayCallback(kTickSeconds, function()
    ticks = ticks + 1
    Log.log("main: tick " .. ticks)
    if ticks == kTicks then
      Log.log("main: done, quitting")
      engine.Application.Quit()
    end
  end, kTicks)
end

function main.Dispose()
  Log.log("main: disposed")
end

function main.traceback()
  return debug.traceback()
end

return main
