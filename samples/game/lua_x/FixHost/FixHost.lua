-- Required before main in the review set too; it installs no replacements.
GameLuaDebug.Log("FixHost: the review set installs no replacements")
