/*
 * Implements small helper objects whose owner drives them: it has to pass on its own enable and
 * wake events. Callback fans out to whichever handlers are set, the timed variant reporting its
 * duration first. The language variant looks up its format in Awake and applies it on each
 * UpdateContent, so with a key set Awake has to come first.
 */
#include "client/ui/ComBase.h"

#include "base/Format.h"
#include "client/lang/LanguageUtil.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(ComBase, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ComBase, Hotfix0_Callback);
KEEL_REGISTER_HOTFIX(TimeComBase, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(TimeComBase, Hotfix0_Callback);
KEEL_REGISTER_HOTFIX(TimeComBase, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(LanguageComBase, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(LanguageComBase, Hotfix0_Awake);
KEEL_REGISTER_HOTFIX(LanguageComBase, Hotfix0_UpdateContent);

ComBase::ComBase() {
  KEEL_HOTFIX_CTOR(ComBase, c_Hotfix0_ctor);
}

void ComBase::Callback() {
  KEEL_HOTFIX(ComBase, Hotfix0_Callback);
  if (null_action) null_action();
  // The id is read after null_action has run, so a change made there reaches id_action.
  if (id_action) id_action(id);
}

TimeComBase::TimeComBase() {
  KEEL_HOTFIX_CTOR(TimeComBase, c_Hotfix0_ctor);
}

void TimeComBase::Callback() {
  KEEL_HOTFIX(TimeComBase, Hotfix0_Callback);
  if (duration_action) duration_action(duration_time);
  // The qualified call runs the base body directly; a plain Callback() would dispatch back here
  // without end.
  ComBase::Callback();
}

void TimeComBase::OnEnable() {
  KEEL_HOTFIX(TimeComBase, Hotfix0_OnEnable);
  // Without auto_, valid and the times keep whatever the owner gave them.
  if (!auto_) return;
  valid = true;
  start_time = static_cast<float>(engine::World::Current().GetTime().time);
  duration_time = 0;
}

LanguageComBase::LanguageComBase() {
  KEEL_HOTFIX_CTOR(LanguageComBase, c_Hotfix0_ctor);
}

void LanguageComBase::Awake() {
  KEEL_HOTFIX(LanguageComBase, Hotfix0_Awake);
  // An empty key leaves a format set by hand in place.
  if (!key.empty()) format = LanguageUtil::Get(key);
}

// With the format "Level {0}", the content "5" is shown as "Level 5".
void LanguageComBase::UpdateContent(const std::string& content) {
  KEEL_HOTFIX(LanguageComBase, Hotfix0_UpdateContent, content);
  if (!text) return;
  // The format is the language table's text; the content fills its placeholder.
  text->SetText(format.empty() ? content : base::Format(format, content));
}
