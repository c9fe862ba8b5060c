/*
 * Fills and reads plain texts and input fields, measures and cuts strings, and plays typed
 * reveals. The plain-text setters prepare their string and then go through SetTextContent, which
 * also keeps the non-breaking-space component in step with the current language. The play methods
 * share StartReveal, which empties the text and lets a tween write a growing prefix into it.
 * PlayText and PlayText2 put that tween into the caller's sequence through PlayIntoSequence, while
 * PlayText3 lets it run by itself.
 */
#include <algorithm>
#include <memory>

#include "base/Format.h"
#include "base/Utf.h"
#include "client/lang/LanguageUtil.h"
#include "client/ui/NonBreakingSpaceTextComponent.h"
#include "client/ui/RunLampText.h"
#include "client/ui/UIUtil.h"
#include "client/ui/detail/TextReveal.h"
#include "client/ui/detail/UIUtilReport.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetText);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetTextContent);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetText);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetTextWithColor);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_RunLampPlayText);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetInputText);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetInputText);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetTextKey);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetLanguage);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetStrLen);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetLimitStr);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_CheckStrIsSpace);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_PlayText);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_PlayText2);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_PlayText3);

using ui_detail::Report;

namespace {

// Scripts write line breaks as the two characters backslash and n.
std::string WithNewlines(const std::string& content) {
  std::string out;
  // The result is never longer than the input, because a pair becomes one character and everything
  // else is copied.
  out.reserve(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) {
    // The length test comes before the read of the next character, so a lone backslash at the end
    // is copied as it is. Doubling the backslash does not escape it: the first is copied, and the
    // second still joins the n to make a line break.
    if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
      out += '\n';
      // Steps over the n, which would otherwise be copied after the line break.
      ++i;
    } else {
      out += content[i];
    }
  }
  return out;
}

std::string Coloured(const std::string& content, const std::string& color) {
  // Empty content stays truly empty instead of becoming a tag pair around nothing.
  if (content.empty()) return {};
  // The colour goes in without its leading hash sign, which the format adds.
  return base::Format("<color=#{1}>{0}</color>", WithNewlines(content), color);
}

// Seconds of a typed reveal: each colour tag pair counts as 23 units that do not show.
float RevealSeconds(const std::string& str, float speed) {
  constexpr std::string_view kClose = "</color>";
  int pairs = 0;
  for (std::size_t at = str.find(kClose); at != std::string::npos;
       at = str.find(kClose, at + kClose.size())) {
    ++pairs;
  }
  // The 23 is 15 units for an opening tag with six colour digits plus 8 for the closing tag. Speed
  // is in seconds per unit, so a larger value is slower: "Hi" in one pair has 25 units, which
  // leaves 2, and at 0.1 that takes 0.2 seconds.
  const auto units = static_cast<float>(base::Utf16Length(str));
  // A text shorter than its tags' nominal size would give a negative time; it shows at once instead.
  return std::max(0.0f, (units - 23.0f * static_cast<float>(pairs)) * speed);
}

engine::TweenHandle StartReveal(engine::Text& text, const std::string& str, float seconds) {
  // The text is emptied at the call itself, even when the tween is then queued behind others in a
  // sequence.
  text.SetText(std::string());
  auto reveal = std::make_shared<ui_detail::TextReveal>(str);
  engine::Ref<engine::Text> target(text);
  // The callback outlives this call, so it shares ownership of the reveal and tests its reference
  // to the text before each write. These writes go directly to the text and bypass SetTextContent,
  // so the non-breaking-space component is neither added nor removed here.
  return engine::Tweens::Virtual(0, static_cast<float>(reveal->VisibleUnits()), seconds,
                                 [target, reveal](float shown) {
                                   // The cast drops the fraction, so a value of 3.9 still shows
                                   // three units.
                                   if (target) target->SetText(reveal->Prefix(static_cast<int>(shown)));
                                 });
}

void PlayIntoSequence(engine::TweenHandle sequence, engine::Text* text, const std::string& str, float speed,
                      DelegateNull fun1, float times, const char* method) {
  if (!text) {
    // With no text the sequence is left untouched, and fun1 is not hooked up, so this call never
    // leads to it.
    Report("UIUtil.{0} text is null\n{1}", method);
    return;
  }
  const float seconds = RevealSeconds(str, speed);
  sequence.Append(StartReveal(*text, str, seconds));
  // Pads the reveal up to times: a 2 second reveal with times at 3 gets a 1 second pause. A reveal
  // that already lasts as long as times, or longer, is not cut short.
  if (times > seconds) sequence.AppendInterval(times - seconds);
  // The callback hangs on the whole sequence rather than on the reveal, so the padding has to pass
  // before it runs. It may be empty, hence the test inside.
  sequence.OnComplete([fun1 = std::move(fun1)] {
    if (fun1) fun1();
  });
}

}  // namespace

std::string UIUtil::GetText(engine::Transform* tf, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetText, tf, path);
  auto* text = GetComponent<engine::Text>(tf, path);
  return text ? text->GetText() : std::string();
}

void UIUtil::SetTextContent(engine::Text* text, const std::string& content) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetTextContent, text, content);
  if (!text) return;
  engine::Node& node = text->GetNode();
  auto* keeper = node.GetComponent<NonBreakingSpaceTextComponent>();
  if (LanguageUtil::cur_type == LANGUAGE_TYPE::cn) {
    // Added before the content is set, and only if absent, so repeated calls do not stack
    // components.
    if (!keeper) node.AddComponent<NonBreakingSpaceTextComponent>();
  } else if (keeper) {
    // The callback comes off while the component still exists, and both steps come before SetText,
    // so the new content is set with the callback already gone.
    keeper->UnregisterDirtyVerticesCallback();
    node.GetWorld().Destroy(*keeper);
  }
  text->SetText(content);
}

void UIUtil::SetText(engine::Transform* tf, const std::string& content, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetText, tf, content, path);
  if (auto* text = GetComponent<engine::Text>(tf, path)) SetTextContent(text, WithNewlines(content));
}

void UIUtil::SetTextWithColor(engine::Transform* tf, const std::string& content, const std::string& color,
                              const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetTextWithColor, tf, content, color, path);
  if (auto* text = GetComponent<engine::Text>(tf, path)) SetTextContent(text, Coloured(content, color));
}

void UIUtil::RunLampPlayText(engine::Transform* tf, const std::string& content, float speed,
                             DelegateNull playEndCallback, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_RunLampPlayText, tf, content, speed, playEndCallback, path);
  if (auto* lamp = GetComponent<RunLampText>(tf, path))
    lamp->PlayText(content, speed, std::move(playEndCallback));
}

void UIUtil::SetInputText(engine::Transform* tf, const std::string& content, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetInputText, tf, content, path);
  if (auto* input = GetComponent<engine::InputField>(tf, path)) input->SetText(WithNewlines(content));
}

std::string UIUtil::GetInputText(engine::Transform* tf, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetInputText, tf, path);
  auto* input = GetComponent<engine::InputField>(tf, path);
  return input ? input->GetText() : std::string();
}

void UIUtil::SetTextKey(engine::Transform* tf, const std::string& key, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetTextKey, tf, key, path);
  if (auto* text = GetComponent<engine::Text>(tf, path)) SetTextContent(text, LanguageUtil::Get(key));
}

std::string UIUtil::GetLanguage(const std::string& key) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetLanguage, key);
  return LanguageUtil::Get(key);
}

int UIUtil::GetStrLen(const std::string& str) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetStrLen, str);
  // Counts UTF-16 units rather than bytes: an accented letter held in two UTF-8 bytes counts as
  // one, and an emoji outside the basic plane counts as two.
  return static_cast<int>(base::Utf16Length(str));
}

std::string UIUtil::GetLimitStr(const std::string& str, int len) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetLimitStr, str, len);
  // A length past the end gives the whole text; a cut through a surrogate pair drops the pair.
  return len <= 0 ? std::string() : base::CutToUtf16Units(str, static_cast<std::size_t>(len));
}

std::string UIUtil::CheckStrIsSpace(const std::string& str) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_CheckStrIsSpace, str);
  // The answer is the trimmed text, not a yes or no; a string of nothing but white space comes
  // back empty.
  return std::string(base::TrimWhiteSpace(str));
}

void UIUtil::PlayText(const engine::TweenHandle& sequence, engine::Text* text, const std::string& str,
                      float speed, DelegateNull fun1) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_PlayText, sequence, text, str, speed, fun1);
  // Moving fun1 has to wait until after the hotfix line, which uses it too. A times of 0 means no
  // padding.
  PlayIntoSequence(sequence, text, str, speed, std::move(fun1), 0, "PlayText");
}

void UIUtil::PlayText2(const engine::TweenHandle& sequence, engine::Text* text, const std::string& str,
                       float speed, DelegateNull fun1, float times) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_PlayText2, sequence, text, str, speed, fun1, times);
  PlayIntoSequence(sequence, text, str, speed, std::move(fun1), times, "PlayText2");
}

void UIUtil::PlayText3(engine::Text* text, const std::string& str, float speed) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_PlayText3, text, str, speed);
  if (!text) {
    Report("UIUtil.PlayText3 text is null\n{0}");
    return;
  }
  // The length covers the whole string, colour tags included, unlike RevealSeconds: "Hi" in a
  // colour pair takes 25 units here, not 2. The lower bound turns a negative speed into an
  // immediate reveal.
  StartReveal(*text, str, std::max(0.0f, static_cast<float>(base::Utf16Length(str)) * speed));
}
