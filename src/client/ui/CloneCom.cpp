/*
 * Keeps a row of items whose node names are their numbers, so the names alone tell which items
 * exist. Clone hides the numbered children, then finds or builds items 1 to count and passes each
 * to Call; UpdateData repeats only the calls for the last count.
 */
#include "client/ui/CloneCom.h"

#include <cctype>
#include <string>

#include "base/Log.h"
#include "client/core/Util.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Fields.h"
#include "engine/Instantiate.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(CloneCom, "CloneCom")
KEEL_REGISTER_HOTFIX(CloneCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(CloneCom, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(CloneCom, Hotfix0_Clone);
KEEL_REGISTER_HOTFIX(CloneCom, Hotfix0_UpdateData);

namespace {

// A whole number in decimal, optionally signed, as the item names are.
bool IsWholeNumber(const std::string& name) {
  // Skips one leading sign. An empty name and a lone sign both end here with i equal to the size
  // and are refused; "12" and "-3" pass, "Item1" does not.
  std::size_t i = (!name.empty() && (name[0] == '-' || name[0] == '+')) ? 1 : 0;
  if (i == name.size()) return false;
  for (; i < name.size(); ++i) {
    // The cast is needed because isdigit is undefined for negative char values, which bytes
    // outside ASCII can give.
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

}  // namespace

CloneCom::CloneCom() {
  KEEL_HOTFIX_CTOR(CloneCom, c_Hotfix0_ctor);
}

void CloneCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("id", &CloneCom::id)
      .Add("template", &CloneCom::template_)
      .Add("parent", &CloneCom::parent)
      .Add("autoshow", &CloneCom::autoshow);
}

void CloneCom::OnWake() {
  KEEL_HOTFIX(CloneCom, Hotfix0_OnWake);
  // The template is a pattern for the items, so it is hidden itself.
  if (template_) template_->SetActive(false);
}

void CloneCom::Clone(int count) {
  KEEL_HOTFIX(CloneCom, Hotfix0_Clone, count);
  // Stored before the parent check, so UpdateData uses the latest count even when this call stops
  // early.
  total = count;
  if (!parent) {
    base::Log::Error("CloneCom", "Clone: {0} has no parent for its items\n{1}",
                     ExpandTransform::GetPath(&GetTransform()), Util::GetTraceback());
    return;
  }
  engine::Node& list = parent->GetNode();
  // Hiding comes first so that a shorter row leaves no leftovers: going from 5 items to 3 keeps 4
  // and 5, but hidden.
  for (std::size_t i = 0; i < list.ChildCount(); ++i) {
    engine::Node* child = list.Child(i);
    if (IsWholeNumber(child->Name())) child->SetActive(false);
  }
  for (int number = 1; number <= count; ++number) {
    const std::string name = std::to_string(number);
    engine::Node* item = list.Find(name);
    if (!item) {
      if (!template_) {
        base::Log::Error("CloneCom", "Clone: {0} has no template to build item {1}\n{2}",
                         ExpandTransform::GetPath(&GetTransform()), number, Util::GetTraceback());
        return;
      }
      item = engine::Instantiate(*template_, &list);
      if (!item) return;
      // The name is what a later Clone or UpdateData finds the item by, so it must be the plain
      // number.
      item->SetName(name);
    }
    Call(number, item->GetTransform());
    if (autoshow) item->SetActive(true);
  }
}

void CloneCom::UpdateData() {
  KEEL_HOTFIX(CloneCom, Hotfix0_UpdateData);
  if (!parent) return;
  for (int number = 1; number <= total; ++number) {
    // A number with no item is skipped, as nothing is built here.
    if (engine::Node* item = parent->GetNode().Find(std::to_string(number)))
      Call(number, item->GetTransform());
  }
}

void CloneCom::Call(int number, engine::Transform& item) {
  // The first callback may destroy the item; the second then gets nothing.
  const engine::Ref<engine::Transform> live(&item);
  if (fun) fun(number, live.Get());
  if (funid && live) funid(id, number, live.Get());
}
