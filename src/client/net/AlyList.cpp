/*
 * Gathers JSON values in order under one key; it accepts nulls and duplicates, and checks neither
 * key nor values.
 */
#include "client/net/AlyList.h"

#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(AlyList, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(AlyList, Hotfix0_Add);

AlyList::AlyList(std::string listKey) : key(std::move(listKey)) {
  KEEL_HOTFIX_CTOR(AlyList, c_Hotfix0_ctor, key);
}

void AlyList::Add(const platform::Json& value) {
  KEEL_HOTFIX(AlyList, Hotfix0_Add, value);
  list.push_back(value);
}
