// A list property of an analytics event, which AlyDict::AddAlyList adds under its key.
#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class AlyList {
 public:
  explicit AlyList(std::string key);
  void Add(const platform::Json& value);

  std::string key;
  std::vector<platform::Json> list;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(AlyList*, std::string));
  KEEL_HOTFIX_SLOT(Hotfix0_Add, void(AlyList*, const platform::Json&));
};

void RegisterAlyListBindings(script::Binder& binder);
