/*
 * Shows reward toasts from a pool. The static Tips forwards to the host stored by OnWake; ShowWarn
 * takes a toast from GetSceneNode, sets up its children by reward type and launches it, and the
 * flight's callback returns it through Free. Because toasts are reused, the helpers set visibility
 * and gradient explicitly instead of relying on the template's state. No list of the toasts made
 * is kept, so one in the air is known only to its flight until it lands.
 */
#include "client/ui/TipsComReward.h"

#include <string>
#include <vector>

#include "base/Log.h"
#include "client/core/StringTool.h"
#include "client/core/Util.h"
#include "client/ui/Gradient.h"
#include "client/ui/UIUtil.h"
#include "client/ui/detail/ToastFlight.h"
#include "engine/Fields.h"
#include "engine/ui/Text.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(TipsComReward, "TipsComReward")
KEEL_REGISTER_HOTFIX(TipsComReward, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(TipsComReward, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(TipsComReward, Hotfix0_Tips);
KEEL_REGISTER_HOTFIX(TipsComReward, Hotfix0_ShowWarn);
KEEL_REGISTER_HOTFIX(TipsComReward, Hotfix0_GetSceneNode);
KEEL_REGISTER_HOTFIX(TipsComReward, Hotfix0_Free);

namespace {

// The toast's children; a missing one is logged by UIUtil and left out.
constexpr const char* kItemIcon = "daoju";
constexpr const char* kRuneIcon = "fuwen";
constexpr const char* kHeroName = "heroname";
// Not among the children ShowOnly switches, so the count's visibility is the same for icons and
// names.
constexpr const char* kCount = "des2";

// Sets all three children every time, since a reused toast may still show another type. The
// comparison is between pointers, not text, so `shown` must be one of the constants above; an
// equal string from elsewhere could hide everything.
void ShowOnly(engine::Transform& toast, const char* shown) {
  for (const char* child : {kItemIcon, kHeroName, kRuneIcon})
    UIUtil::SetTfActive(&toast, child == shown, child);
}

// Writes 25 as "x25" and 0 as "x0"; a toast without the count text is left as it is.
void SetCount(engine::Transform& toast, std::uint64_t num) {
  auto* count = UIUtil::GetComponent<engine::Text>(&toast, kCount);
  if (!count) return;
  std::string text = "x";
  text += std::to_string(num);
  count->SetText(text);
}

// Serves items and runes alike, which differ only in the child that carries the picture.
void ShowIcon(engine::Transform& toast, const char* icon, const std::string& atlas, const std::string& image,
              std::uint64_t num) {
  ShowOnly(toast, icon);
  UIUtil::SetAtlasImage(&toast, atlas, image, icon, nullptr, false);
  SetCount(toast, num);
}

// `colour` is one hexadecimal colour (a colour tag, no gradient) or a top and a bottom colour joined by "_".
void ShowHeroName(engine::Transform& toast, const std::string& name, const std::string& colour,
                  std::uint64_t num) {
  if (engine::Transform* label = UIUtil::FindTransform(&toast, kHeroName, true)) {
    // "FF0000_00FF00" gives two parts and takes the gradient path; "FF0000" gives one and takes
    // the colour tag path. Any other number of parts also goes to the tag path, with the whole
    // string as the colour.
    const std::vector<std::string> colours = StringTool::Split(colour, '_');
    auto* gradient = UIUtil::GetComponent<Gradient>(label);
    // Set both ways because a reused toast may still have the gradient on from an earlier name.
    if (gradient) gradient->SetEnabled(colours.size() == 2);
    if (colours.size() == 2) {
      if (gradient) UIUtil::SetGradient(label, colours[0], colours[1], {});  // a missing one is logged once
      // The name goes in without a colour tag here, as the gradient supplies the colours.
      if (auto* text = UIUtil::GetComponent<engine::Text>(label)) text->SetText(name);
    } else {
      UIUtil::SetTextWithColor(label, name, colour, {});
    }
  }
  // Runs even when the label is missing, so an icon from the toast's last use does not stay
  // visible.
  ShowOnly(toast, kHeroName);
  SetCount(toast, num);
}

}  // namespace

TipsComReward::TipsComReward() {
  KEEL_HOTFIX_CTOR(TipsComReward, c_Hotfix0_ctor);
}

void TipsComReward::DescribeFields(engine::FieldList& fields) {
  fields.Add("tmp", &TipsComReward::tmp)
      .Add("ease", &TipsComReward::ease)
      .Add("duration", &TipsComReward::duration)
      .Add("end", &TipsComReward::end);
}

void TipsComReward::OnWake() {
  KEEL_HOTFIX(TipsComReward, Hotfix0_OnWake);
  // Until this has run, Tips finds no host and only logs.
  _Instance = this;
}

void TipsComReward::Tips(const std::string& picOrheroName, int type, std::uint64_t num,
                         const std::string& path) {
  KEEL_HOTFIX_STATIC(TipsComReward, Hotfix0_Tips, picOrheroName, type, num, path);
  TipsComReward* host = _Instance.Get();
  if (!host) {
    base::Log::Error("TipsComReward", "Tips: there is no TipsComReward in the scene to show \"{0}\"\n{1}",
                     picOrheroName, Util::GetTraceback());
    return;
  }
  host->ShowWarn(picOrheroName, type, num, path);
}

void TipsComReward::ShowWarn(const std::string& picOrheroName, int type, std::uint64_t num,
                             const std::string& path) {
  KEEL_HOTFIX(TipsComReward, Hotfix0_ShowWarn, picOrheroName, type, num, path);
  engine::Node* toast = GetSceneNode();
  if (!toast) return;
  engine::Transform& tf = toast->GetTransform();
  switch (type) {
    case kItem:
      ShowIcon(tf, kItemIcon, path, picOrheroName, num);
      break;
    case kRune:
      ShowIcon(tf, kRuneIcon, path, picOrheroName, num);
      break;
    // Inside the class this is the RewardType value 1: the enumerator hides the file's string
    // constant of the same name, which the free functions above use.
    case kHeroName:
      ShowHeroName(tf, picOrheroName, path, num);
      break;
    default:
      // A reused toast then still shows its previous reward; it is flown all the same, so it gets
      // back to the pool.
      break;
  }
  // References the callback can test, since the host or the toast may be destroyed before the
  // flight ends.
  const engine::Ref<engine::Node> flying(toast);
  const engine::Ref<TipsComReward> self(this);
  toast_flight::Fly(*toast, end, duration, ease, [self, flying] {
    if (self && flying) self->Free(flying.Get());
  });
}

engine::Node* TipsComReward::GetSceneNode() {
  KEEL_HOTFIX(TipsComReward, Hotfix0_GetSceneNode);
  // Take needs somewhere to report a newly made toast; with no list of them here, the answer is
  // not used.
  bool made = false;
  return toast_flight::Take(free_list, tmp, GetNode(), "TipsComReward", made);
}

void TipsComReward::Free(engine::Node* go) {
  KEEL_HOTFIX(TipsComReward, Hotfix0_Free, go);
  if (!go) return;
  // Hidden before it is queued, so a toast waiting in the pool is not on screen.
  go->SetActive(false);
  free_list.emplace_back(go);
}
