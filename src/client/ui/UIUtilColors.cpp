/*
 * Recolours UI graphics: colours from text or from 0 to 255 numbers, alpha, a gray material and a
 * half-bright dark state. Methods that take a path fetch their component with it and do nothing
 * without one; the All methods walk the whole subtree, inactive nodes included. Graying and
 * darkening are independent, since the first swaps the material and the second overwrites the
 * colour. No earlier colour or material is remembered, so turning an effect off sets a fixed
 * default, not the look from before.
 */
#include "client/ui/Gradient.h"
#include "client/ui/UIUtil.h"
#include "client/ui/detail/UIUtilReport.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_ParseHtmlString2Color);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetGraphicAlpha);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetGraphicColor);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetGraphicColorByStr);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetGradient);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetGary);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetGaryAll);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetGraphicDark);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix1_SetGraphicDark);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetGraphicDarkAll);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetImageDarkAll);

using ui_detail::Report;

namespace {

constexpr float kDark = 0.5f;

// A colour text with or without its leading "#"; transparent black when it is no colour.
engine::Color ParseWithHash(const std::string& colorStr) {
  const std::string html = colorStr.starts_with('#') ? colorStr : "#" + colorStr;
  return engine::TryParseHtmlColor(html).value_or(engine::Color::Clear());
}

// Overwrites red, green and blue with one value and keeps alpha. A colour of (0.2, 0.4, 0.6, 0.8)
// becomes (0.5, 0.5, 0.5, 0.8) when dark and (1, 1, 1, 0.8) when not, so an earlier tint is lost
// either way.
void SetBrightness(engine::Graphic& graphic, bool dark) {
  const float x = dark ? kDark : 1.0f;
  graphic.SetColor({x, x, x, graphic.GetColor().a});
}

// The node's own component of T and every one below it, inactive nodes included.
template <class T>
std::vector<T*> SubtreeOf(engine::Transform& tf) {
  return tf.GetNode().GetComponentsInChildren<T>(true);
}

}  // namespace

// Puts "#" in front in every case, so the text must come without one: "FF0000" is parsed as
// "#FF0000". ParseWithHash accepts both forms.
engine::Color UIUtil::ParseHtmlString2Color(const std::string& colorStr) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_ParseHtmlString2Color, colorStr);
  return engine::TryParseHtmlColor("#" + colorStr).value_or(engine::Color::Clear());
}

void UIUtil::SetGraphicAlpha(engine::Transform* tf, float alpha, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetGraphicAlpha, tf, alpha, path);
  auto* graphic = GetComponent<engine::Graphic>(tf, path);
  if (!graphic) return;
  engine::Color color = graphic->GetColor();
  color.a = alpha;
  graphic->SetColor(color);
}

void UIUtil::SetGraphicColor(engine::Transform* tf, float r, float g, float b, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetGraphicColor, tf, r, g, b, path);
  auto* graphic = GetComponent<engine::Graphic>(tf, path);
  // Channels come in as 0 to 255 and are divided but not clamped here: 255, 51, 0 gives 1.0, 0.2,
  // 0.0. The graphic's alpha stays.
  if (graphic) graphic->SetColor({r / 255.0f, g / 255.0f, b / 255.0f, graphic->GetColor().a});
}

void UIUtil::SetGraphicColorByStr(engine::Transform* tf, const std::string& colorStr,
                                  const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetGraphicColorByStr, tf, colorStr, path);
  auto* graphic = GetComponent<engine::Graphic>(tf, path);
  if (!graphic) return;
  // Alpha comes from the parsed text too, so unlike SetGraphicColor this replaces it, and a text
  // that is no colour makes the graphic fully transparent.
  graphic->SetColor(ParseWithHash(colorStr));
}

void UIUtil::SetGradient(engine::Transform* tf, const std::string& topColorStr,
                         const std::string& bottomColorStr, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetGradient, tf, topColorStr, bottomColorStr, path);
  auto* gradient = GetComponent<Gradient>(tf, path);
  if (!gradient) return;
  // Each end is parsed by itself, so one bad text clears only its own end of the gradient.
  gradient->topColor = ParseWithHash(topColorStr);
  gradient->bottomColor = ParseWithHash(bottomColorStr);
}

void UIUtil::SetGary(engine::Transform* tf, bool is_gray, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetGary, tf, is_gray, path);
  if (auto* graphic = GetComponent<engine::Graphic>(tf, path))
    graphic->SetMaterial(is_gray ? mat_gray : nullptr);
}

void UIUtil::SetGaryAll(engine::Transform* tf, bool is_gray) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetGaryAll, tf, is_gray);
  if (!tf) {
    Report("SetGaryAll rtf is null\n{0}");
    return;
  }
  for (engine::Graphic* graphic : SubtreeOf<engine::Graphic>(*tf))
    graphic->SetMaterial(is_gray ? mat_gray : nullptr);
}

void UIUtil::SetGraphicDark(engine::Graphic* com, bool is_dark) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetGraphicDark, com, is_dark);
  if (com) SetBrightness(*com, is_dark);
}

void UIUtil::SetGraphicDark(engine::Transform* tf, bool is_dark, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix1_SetGraphicDark, tf, is_dark, path);
  // Passes two hooks: its own and, through the overload, the one for a Graphic. A null fetch
  // result is ignored there.
  SetGraphicDark(GetComponent<engine::Graphic>(tf, path), is_dark);
}

void UIUtil::SetGraphicDarkAll(engine::Transform* tf, bool is_dark) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetGraphicDarkAll, tf, is_dark);
  if (!tf) return;
  // Goes through SetGraphicDark, so each graphic passes that method's hook; SetImageDarkAll sets
  // the brightness directly and does not.
  for (engine::Graphic* graphic : SubtreeOf<engine::Graphic>(*tf)) SetGraphicDark(graphic, is_dark);
}

void UIUtil::SetImageDarkAll(engine::Transform* tf, bool is_gray) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetImageDarkAll, tf, is_gray);
  if (!tf) {
    Report("SetImageDarkAll error,tf is null\n{0}");
    return;
  }
  for (engine::Image* image : SubtreeOf<engine::Image>(*tf)) SetBrightness(*image, is_gray);
}
