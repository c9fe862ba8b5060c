/*
 * Plays a reveal by tweening one float of a material. OnWake caches the node's image, Play puts
 * the material on it and hands the tween to the caller, and ResetMaterial takes the material off
 * again. Play needs OnWake to have run, since nothing else here fills the image.
 */
#include "client/ui/TextureSampleAnim.h"

#include "base/Log.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(TextureSampleAnim, "TextureSampleAnim")
KEEL_REGISTER_HOTFIX(TextureSampleAnim, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(TextureSampleAnim, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(TextureSampleAnim, Hotfix0_Play);
KEEL_REGISTER_HOTFIX(TextureSampleAnim, Hotfix0_ResetMaterial);

TextureSampleAnim::TextureSampleAnim() {
  KEEL_HOTFIX_CTOR(TextureSampleAnim, c_Hotfix0_ctor);
}

void TextureSampleAnim::OnWake() {
  KEEL_HOTFIX(TextureSampleAnim, Hotfix0_OnWake);
  _image = GetNode().GetComponent<engine::Image>();
}

engine::TweenHandle TextureSampleAnim::Play(float duration) {
  KEEL_HOTFIX(TextureSampleAnim, Hotfix0_Play, duration);
  // With both missing, the message names the image only.
  if (!_image || !material) {
    base::Log::Error("TextureSampleAnim", "Play: node '{0}' has no {1}", GetNode().Name(),
                     _image ? "material" : "image");
    return {};
  }
  _image->SetMaterial(material);
  // Without this a second Play would start from the cut-off the last one left behind.
  material->SetFloat(kCutoff, 0);
  return engine::Tweens::Float(*material, kCutoff, 1, duration);
}

void TextureSampleAnim::ResetMaterial() {
  KEEL_HOTFIX(TextureSampleAnim, Hotfix0_ResetMaterial);
  // This does not stop a tween started by Play: the handle is not kept here, so stopping it is up
  // to the caller.
  if (_image) _image->SetMaterial(nullptr);
}
