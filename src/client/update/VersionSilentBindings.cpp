/*
 * Publishes one singleton to the script layer: a single call registers the class and binds its
 * members by pointer, each under the spelling it has in C++. Scripts look members up by these
 * strings, so changing one here breaks callers that use the old text, GetCurVerionCode included.
 */
#include "client/update/VersionSilent.h"
#include "script/Class.h"

void RegisterVersionSilentBindings(script::Binder& binder) {
  using V = VersionSilent;
  // Instance yields the address of the one object, so scripts act on the same state as the C++
  // code.
  script::Class<V>(binder, "VersionSilent")
      .StaticProperty("Instance", [] { return &V::Instance(); })
      .Field("IsEnabled", &V::IsEnabled)
      .Property("IsInited", &V::IsInited)
      .Method("Init", &V::Init)
      .Method("StartDownload", &V::StartDownload)
      .Method("StopDownload", &V::StopDownload)
      .Method("SetDownloadGroupCount", &V::SetDownloadGroupCount)
      .Method("SetEventCallback", &V::SetEventCallback)
      .Method("GetFileList", &V::GetFileList)
      .Method("GetFileListFromContent", &V::GetFileListFromContent)
      .Method("GetCurVerionCode", &V::GetCurVerionCode)
      .Method("GetFullVersionName", &V::GetFullVersionName)
      .Method("GetFileDownloadURL", &V::GetFileDownloadURL)
      .Method("GetNeedUpdateFileInfoByPath", &V::GetNeedUpdateFileInfoByPath)
      .Method("IsNeedUpdateVersion", &V::IsNeedUpdateVersion)
      .Method("IsUpdateFinish", &V::IsUpdateFinish)
      .Method("GetDownloadProgress", &V::GetDownloadProgress)
      .Method("GetDownloadSpeedKB", &V::GetDownloadSpeedKB)
      .Method("GetTotalDownloadSize", &V::GetTotalDownloadSize)
      .Method("Dispose", &V::Dispose);
}
