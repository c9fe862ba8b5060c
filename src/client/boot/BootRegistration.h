// Registration of the boot sequence's component types. None of them is reachable from the scripts: they
// run before the Lua state exists.
#pragma once

void RegisterBootTypes();
