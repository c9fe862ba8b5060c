/*
 * Makes the version-list entry usable from the scripts: a default constructor and every field
 * under its C++ name. A field added to the struct stays unknown to the scripts until it gets a
 * line here.
 */
#include "client/update/UpdateFileInfo.h"
#include "script/Class.h"

void RegisterUpdateFileInfoBindings(script::Binder& binder) {
  using U = UpdateFileInfo;
  script::Class<U>(binder, "UpdateFileInfo")
      .Constructor<>()
      .Field("key", &U::key)
      .Field("md5", &U::md5)
      .Field("abId", &U::abId)
      .Field("size", &U::size)
      .Field("downloadDone", &U::downloadDone)
      .Field("isVersionInfo", &U::isVersionInfo)
      .Field("downloadServerUrl", &U::downloadServerUrl)
      .Field("downloadLocalPath", &U::downloadLocalPath)
      .Field("downloadLocalPathTemp", &U::downloadLocalPathTemp)
      .Field("isDownloading", &U::isDownloading);
}
