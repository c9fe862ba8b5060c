// The engine layer's script-facing classes, under the namespace table `engine` (the UI widgets under
// `engine.UI`, by their component names). The script library's one registration function: the client
// calls it on its binder before its own.
#pragma once

namespace script {

// A forward declaration is enough, since the functions below only take the binder by reference;
// callers of this header do not need the binder's definition.
class Binder;

// LuaState's constructor passes its binder to InstallClasses, so make this call before building a
// state from that binder if the engine classes are to be there at that point.
void RegisterEngineBindings(Binder& binder);

// One per bound engine type, in src/script/bindings/; RegisterEngineBindings calls them all.
void RegisterObjectBindings(Binder& binder);
// The order of these declarations has no effect; the calls in EngineBindings.cpp decide it. Node,
// for example, is declared second but registered fifteenth, after Scene.
void RegisterNodeBindings(Binder& binder);
// From here to LayoutGroup the types are registered late, after Selectable and Graphic.
void RegisterScrollRectBindings(Binder& binder);
void RegisterToggleBindings(Binder& binder);
void RegisterToggleGroupBindings(Binder& binder);
void RegisterSliderBindings(Binder& binder);
void RegisterInputFieldBindings(Binder& binder);
void RegisterLayoutGroupBindings(Binder& binder);
void RegisterComponentBindings(Binder& binder);
void RegisterTransformBindings(Binder& binder);
void RegisterRectTransformBindings(Binder& binder);
void RegisterApplicationBindings(Binder& binder);
void RegisterTimeBindings(Binder& binder);
void RegisterTimerHandleBindings(Binder& binder);
void RegisterTweenHandleBindings(Binder& binder);
void RegisterRectComponentBindings(Binder& binder);
void RegisterCanvasBindings(Binder& binder);
void RegisterRendererBindings(Binder& binder);
void RegisterCanvasGroupBindings(Binder& binder);
void RegisterGraphicBindings(Binder& binder);
void RegisterImageBindings(Binder& binder);
void RegisterRawImageBindings(Binder& binder);
void RegisterTextBindings(Binder& binder);
void RegisterSelectableBindings(Binder& binder);
void RegisterButtonBindings(Binder& binder);
// From Asset to Scene the declarations match the call order; these run right after Object and
// ahead of Node and Component.
void RegisterAssetBindings(Binder& binder);
void RegisterTextureBindings(Binder& binder);
void RegisterSpriteBindings(Binder& binder);
void RegisterTextAssetBindings(Binder& binder);
void RegisterAudioClipBindings(Binder& binder);
void RegisterMaterialBindings(Binder& binder);
void RegisterShaderBindings(Binder& binder);
void RegisterShaderVariantCollectionBindings(Binder& binder);
void RegisterSkeletonDataBindings(Binder& binder);
void RegisterVideoClipBindings(Binder& binder);
void RegisterRenderPipelineAssetBindings(Binder& binder);
void RegisterNodeTemplateBindings(Binder& binder);
void RegisterSceneBindings(Binder& binder);
// SpriteRenderer, Skeleton, VideoController and AudioSource are the last four calls, in this same
// order.
void RegisterSpriteRendererBindings(Binder& binder);
void RegisterSkeletonBindings(Binder& binder);
void RegisterVideoControllerBindings(Binder& binder);
void RegisterAudioSourceBindings(Binder& binder);
void RegisterPointerEventDataBindings(Binder& binder);
void RegisterEventTriggerBindings(Binder& binder);
void RegisterPolygonCollider2DBindings(Binder& binder);
void RegisterCameraBindings(Binder& binder);
void RegisterCanvasScalerBindings(Binder& binder);
void RegisterMaskBindings(Binder& binder);
void RegisterRichTextLabelBindings(Binder& binder);

}  // namespace script
