// The development loaders used while bundles are off. The client ships without a loader of unpacked
// resources, so the two loads give nothing; the two lookups find a resource file's extension in the
// data folder. No hot-fix hooks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Object.h"
#include "engine/SceneManager.h"

class EditorLoader {
 public:
  template <class T>
  static engine::Ref<T> LoadInEditor(const std::string& /*path*/) {
    return nullptr;
  }
  static std::shared_ptr<engine::SceneLoadOperation> LoadSceneInEditorAsync(const std::string& path,
                                                                            engine::SceneLoadMode mode);

  // The extension, with its dot, of the file in the data folder's `path` folder whose name without
  // extension is the path's file name (".meta" files skipped); empty when there is none.
  static std::string GetEditorPath(const std::string& path, bool is_log);
  // The path followed by that extension, cached once found; empty when nothing is found or there is no
  // path.
  static std::string GetFullPath(const std::optional<std::string>& path, bool is_log);

  inline static std::unordered_map<std::string, std::string> editorFullPathCache;
};
