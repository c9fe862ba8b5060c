/*
 * Reads and writes the text of rich-text labels found by a transform and a path. Every method that
 * looks a label up tests the result, so a label that is not found reads as an empty string and a
 * write to it changes nothing. The setters differ in how they prepare the text: two pass it
 * through the ui_detail helpers first, and two hand it to the label as it is.
 */
#include "client/lang/LanguageUtil.h"
#include "client/ui/UIUtil.h"
#include "client/ui/detail/TextContent.h"
#include "engine/ui/RichTextLabel.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetRichText);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetRichText);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetRichTextWithColor);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetRichTextKey);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetRichTextContent);

// The rich-text setters leave the non-breaking-space keeper of the plain texts alone.

std::string UIUtil::GetRichText(engine::Transform* tf, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetRichText, tf, path);
  auto* text = GetComponent<engine::RichTextLabel>(tf, path);
  return text ? text->GetText() : std::string();
}

void UIUtil::SetRichText(engine::Transform* tf, const std::string& content, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetRichText, tf, content, path);
  if (auto* text = GetComponent<engine::RichTextLabel>(tf, path))
    text->SetText(ui_detail::WithNewlines(content));
}

void UIUtil::SetRichTextWithColor(engine::Transform* tf, const std::string& content, const std::string& color,
                                  const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetRichTextWithColor, tf, content, color, path);
  if (auto* text = GetComponent<engine::RichTextLabel>(tf, path))
    text->SetText(ui_detail::Coloured(content, color));
}

void UIUtil::SetRichTextKey(engine::Transform* tf, const std::string& key, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetRichTextKey, tf, key, path);
  // The language entry gets no WithNewlines pass, unlike the content given to SetRichText.
  if (auto* text = GetComponent<engine::RichTextLabel>(tf, path)) text->SetText(LanguageUtil::Get(key));
}

void UIUtil::SetRichTextContent(engine::RichTextLabel* text, const std::string& content) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetRichTextContent, text, content);
  // The label comes straight from the caller, so this test replaces the one on a lookup.
  if (text) text->SetText(content);
}
