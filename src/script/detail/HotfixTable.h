// The scripts' side of hot-fix slots: the global table `hotfix` whose set(className, slotName, fn) fills a
// registered slot with the script function and clear(className, slotName) empties it. A state's fillers
// never outlive it: closing the state clears every slot it filled.
#pragma once

struct lua_State;

namespace script::detail {

struct StateCore;

void InstallHotfixTable(lua_State* L);
// Clears the slots the state filled and still holds (a slot filled again by another state is left alone).
void ClearHotfixesOf(StateCore& core);

}  // namespace script::detail
