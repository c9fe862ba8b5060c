-- Required before main: the place for script replacements of host methods, filled through the global
-- table `hotfix`. The sample replaces nothing; it only says that it ran first.
GameLuaDebug.Log("FixHost: no replacements to install")
