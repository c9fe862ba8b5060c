/*
 * Passes toast, wait and SetEven calls on to TipsCom and UIComUtil, with only the hotfix line
 * ahead of each. TipsK first turns its key into text through LanguageUtil, whereas Tips hands over
 * the string exactly as it was given.
 */
#include "client/lang/LanguageUtil.h"
#include "client/ui/TipsCom.h"
#include "client/ui/UIComUtil.h"
#include "client/ui/UIUtil.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_Tips);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_TipsK);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_Wait);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetEven);

void UIUtil::Tips(const std::string& content) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_Tips, content);
  TipsCom::Tips(content);
}

void UIUtil::TipsK(const std::string& key) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_TipsK, key);
  TipsCom::Tips(LanguageUtil::Get(key));
}

void UIUtil::Wait(bool bactive, const std::string& str) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_Wait, bactive, str);
  UIComUtil::Wait(bactive, str);
}

void UIUtil::SetEven(bool bactive) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetEven, bactive);
  UIComUtil::SetEven(bactive);
}
