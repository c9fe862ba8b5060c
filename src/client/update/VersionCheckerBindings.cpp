/*
 * Publishes the foreground checker to scripts as the class VersionChecker, by one chained table
 * that ties each script name to a member function or to the info field.
 */
#include "client/update/VersionChecker.h"
#include "script/Class.h"

void RegisterVersionCheckerBindings(script::Binder& binder) {
  using V = VersionChecker;
  // Scripts find members by these strings, so a name such as SendCheckVerion has to keep its
  // spelling even when the C++ method behind it is renamed.
  script::Class<V>(binder, "VersionChecker")
      .StaticProperty("Instance", &V::Instance)
      .Method("Init", &V::Init)
      .Property("IsInited", &V::IsInited)
      .Method("SendCheckVerion", &V::SendCheckVerion)
      .Method("CheckVersionBack", &V::CheckVersionBack)
      .Method("DownloadVersionRes", &V::DownloadVersionRes)
      .Method("StartDownload", &V::StartDownload)
      .Method("StopDownload", &V::StopDownload)
      .Method("SetDownloadGroupCount", &V::SetDownloadGroupCount)
      .Method("SetEventCallback", &V::SetEventCallback)
      .Method("GetFileList", &V::GetFileList)
      .Method("GetCurVerionCode", &V::GetCurVerionCode)
      .Method("GetFullVersionName", &V::GetFullVersionName)
      .Method("GetFullVersionAndBuildForUI", &V::GetFullVersionAndBuildForUI)
      .Method("GetDownloadProgress", &V::GetDownloadProgress)
      .Method("GetDownloadSpeedKB", &V::GetDownloadSpeedKB)
      .Method("GetTotalDownloadSize", &V::GetTotalDownloadSize)
      .Method("Dispose", &V::Dispose)
      .Field("info", &V::info);
}
