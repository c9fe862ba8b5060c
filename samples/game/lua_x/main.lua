-- The review set's entry module: what the store reviewers see instead of the game. The review driver
-- starts it without the table packs.
main = {}

function main.LuaStart()
  GameLuaDebug.Log("main: the review set started")
  Util.DelayCallback(0.1, function()
    engine.Application.Quit()
  end, 1)
end

function main.Dispose()
  GameLuaDebug.Log("main: the review set disposed")
end

function main.traceback()
  return debug.traceback()
end

return main
