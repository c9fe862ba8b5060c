/*
 * Fetches a text by its key when the component wakes, wraps it in the optional format and puts it
 * on the node's Text. Both components share the helpers below; they differ in that LanguageCom
 * also has an on/off flag and converts written newlines. Nothing here runs again after waking, so
 * a later change of key or format leaves the shown text as it was.
 */
#include "client/ui/LanguageCom.h"

#include "base/Format.h"
#include "client/lang/LanguageUtil.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(LanguageCom, "LanguageCom")
KEEL_REGISTER_COMPONENT(LanguageProCom, "LanguageProCom")
KEEL_REGISTER_HOTFIX(LanguageCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(LanguageCom, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(LanguageProCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(LanguageProCom, Hotfix0_OnWake);

namespace {

std::string WithNewlines(std::string text) {
  // The two characters shrink to one, so the search resumes just past the new newline: in a\nb the
  // pair at 1 becomes one character and the next search starts at 2.
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

// The language table's format is the template; the text fills its placeholder.
std::string Formatted(const std::string& format, const std::string& text) {
  return format.empty() ? text : base::Format(format, text);
}

void ShowOn(engine::Node& node, const std::string& text) {
  // A node without a Text is left alone.
  if (engine::Text* label = node.GetComponent<engine::Text>()) label->SetText(text);
}

}  // namespace

LanguageCom::LanguageCom() {
  KEEL_HOTFIX_CTOR(LanguageCom, c_Hotfix0_ctor);
}

void LanguageCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("valid", &LanguageCom::valid);
  fields.Add("key", &LanguageCom::key);
  fields.Add("format", &LanguageCom::format);
}

void LanguageCom::OnWake() {
  KEEL_HOTFIX(LanguageCom, Hotfix0_OnWake);
  if (!valid || key.empty()) return;
  // Newlines are converted before the format is applied, so a backslash-n pair in the format
  // itself is not converted here.
  ShowOn(GetNode(), Formatted(format, WithNewlines(LanguageUtil::Get(key))));
}

LanguageProCom::LanguageProCom() {
  KEEL_HOTFIX_CTOR(LanguageProCom, c_Hotfix0_ctor);
}

void LanguageProCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("key", &LanguageProCom::key);
  fields.Add("format", &LanguageProCom::format);
}

void LanguageProCom::OnWake() {
  KEEL_HOTFIX(LanguageProCom, Hotfix0_OnWake);
  if (key.empty()) return;
  ShowOn(GetNode(), Formatted(format, LanguageUtil::Get(key)));
}
