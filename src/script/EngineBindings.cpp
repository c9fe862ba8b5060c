/*
 * Runs the registration function of every engine type on one binder, so that a single call
 * describes the engine layer to scripts. It is a flat sequence with no branches: each function
 * receives the same Binder by reference, and nothing they do is checked here. An exception thrown
 * by one of them would leave the later ones uncalled.
 */
#include "script/EngineBindings.h"

namespace script {

// Calls run top to bottom, with Object first, Asset ahead of Texture and Sprite, and Selectable
// ahead of Button. A new type needs both a declaration in the header and a call here; with the
// declaration alone it would compile but stay unregistered by this function.
void RegisterEngineBindings(Binder& binder) {
  RegisterObjectBindings(binder);
  RegisterAssetBindings(binder);
  RegisterTextureBindings(binder);
  RegisterSpriteBindings(binder);
  RegisterTextAssetBindings(binder);
  RegisterAudioClipBindings(binder);
  RegisterMaterialBindings(binder);
  RegisterShaderBindings(binder);
  RegisterShaderVariantCollectionBindings(binder);
  RegisterSkeletonDataBindings(binder);
  RegisterVideoClipBindings(binder);
  RegisterRenderPipelineAssetBindings(binder);
  RegisterNodeTemplateBindings(binder);
  RegisterSceneBindings(binder);
  RegisterNodeBindings(binder);
  RegisterComponentBindings(binder);
  RegisterTransformBindings(binder);
  RegisterRectTransformBindings(binder);
  RegisterApplicationBindings(binder);
  RegisterTimeBindings(binder);
  RegisterTimerHandleBindings(binder);
  RegisterTweenHandleBindings(binder);
  RegisterRectComponentBindings(binder);
  RegisterCanvasBindings(binder);
  RegisterRendererBindings(binder);
  RegisterCanvasGroupBindings(binder);
  RegisterGraphicBindings(binder);
  RegisterImageBindings(binder);
  RegisterRawImageBindings(binder);
  RegisterTextBindings(binder);
  RegisterSelectableBindings(binder);
  RegisterButtonBindings(binder);
  RegisterPointerEventDataBindings(binder);
  RegisterEventTriggerBindings(binder);
  RegisterPolygonCollider2DBindings(binder);
  RegisterCameraBindings(binder);
  RegisterCanvasScalerBindings(binder);
  RegisterMaskBindings(binder);
  RegisterRichTextLabelBindings(binder);
  RegisterScrollRectBindings(binder);
  RegisterToggleBindings(binder);
  RegisterToggleGroupBindings(binder);
  RegisterSliderBindings(binder);
  RegisterInputFieldBindings(binder);
  RegisterLayoutGroupBindings(binder);
  RegisterSpriteRendererBindings(binder);
  RegisterSkeletonBindings(binder);
  RegisterVideoControllerBindings(binder);
  RegisterAudioSourceBindings(binder);
}

}  // namespace script
