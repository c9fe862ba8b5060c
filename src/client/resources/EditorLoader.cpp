/*
 * Finds the extension of a development resource by searching its folder on disk, and remembers the
 * full paths it has found. GetFullPath asks its cache first and falls back to GetEditorPath; the
 * scene load gives no operation.
 */
#include "client/resources/EditorLoader.h"

#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "client/lua/GameLua.h"
#include "engine/World.h"

namespace {

constexpr const char* kDomain = "EditorLoader";

}  // namespace

std::shared_ptr<engine::SceneLoadOperation> EditorLoader::LoadSceneInEditorAsync(const std::string&,
                                                                                 engine::SceneLoadMode) {
  return nullptr;
}

std::string EditorLoader::GetEditorPath(const std::string& path, bool is_log) {
  namespace fs = std::filesystem;
  const fs::path resource(path);
  const fs::path folder =
      fs::path(engine::World::Current().App().Facts().dataPath + "/" + path).parent_path();
  std::error_code error;
  // The error-code overload returns false instead of throwing, so a folder that cannot be examined
  // is treated like a missing one.
  if (!fs::is_directory(folder, error)) {
    if (is_log) {
      base::Log::Error("", "目录不存在:{0}", folder.string());
      GameLua::Traceback();
    }
    return {};
  }
  const std::string name = resource.filename().string();
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& file = it->path();
    // For "ui/login", the file "login.png" has the stem "login" and yields ".png". Without the
    // first test, a "login.meta" would match as well.
    if (file.extension() == ".meta" || file.stem().string() != name) continue;
    return file.extension().string();
  }
  // A failed read ends the loop just as running out of entries does; the error code tells them
  // apart, and the failure is logged even when is_log is false.
  if (error)
    base::Log::Error(kDomain, "GetEditorPath: cannot read the folder {0}: {1}", folder.string(),
                     error.message());
  return {};
}

std::string EditorLoader::GetFullPath(const std::optional<std::string>& path, bool is_log) {
  if (!path) {
    base::Log::Error("", "path == null \n {0}", GameLua::GetTraceback());
    return {};
  }
  if (auto cached = editorFullPathCache.find(*path); cached != editorFullPathCache.end())
    return cached->second;
  const std::string extension = GetEditorPath(*path, is_log);
  // Misses are not cached, so a file added later is found by the next call.
  if (extension.empty()) return {};
  std::string full = *path + extension;
  editorFullPathCache[*path] = full;
  return full;
}
