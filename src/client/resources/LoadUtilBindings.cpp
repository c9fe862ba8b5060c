/*
 * Exposes the loaders of LoadUtil to the scripts as static functions under their C++ names.
 */
#include "client/resources/LoadUtil.h"
#include "script/Class.h"

void RegisterLoadUtilBindings(script::Binder& binder) {
  // Scripts find a loader by its string, so a method renamed in C++ must keep its string here or
  // the scripts that call it break. The hot-fix slots are not bound in this list.
  script::Class<LoadUtil>(binder, "LoadUtil")
      .StaticFunction("LoadVideoClipAsync", &LoadUtil::LoadVideoClipAsync)
      .StaticFunction("LoadSceneNodeAsync", &LoadUtil::LoadSceneNodeAsync)
      .StaticFunction("LoadAudioClipAsync", &LoadUtil::LoadAudioClipAsync)
      .StaticFunction("LoadMaterialAsync", &LoadUtil::LoadMaterialAsync)
      .StaticFunction("LoadTexture2DAsync", &LoadUtil::LoadTexture2DAsync)
      .StaticFunction("LoadSkeletonDataAssetAsync", &LoadUtil::LoadSkeletonDataAssetAsync)
      .StaticFunction("LoadTextAsync", &LoadUtil::LoadTextAsync)
      .StaticFunction("LoadSpriteAsync", &LoadUtil::LoadSpriteAsync)
      .StaticFunction("LoadShaderVariantCollectionAsync", &LoadUtil::LoadShaderVariantCollectionAsync)
      .StaticFunction("LoadShaderAsync", &LoadUtil::LoadShaderAsync);
}
