/*
 * Names the script packs, finds each one's file and reads it in a coroutine. IE_Read locates the
 * file, awaits a request for it and leaves either bytes or an error in the caller's outcome.
 */
#include "client/lua/ScriptPackFile.h"

#include "client/config/GameConst.h"
#include "client/files/FileUtils.h"
#include "client/resources/BundleMananger.h"
#include "platform/web/FileUri.h"
#include "platform/web/WebRequest.h"

std::string ScriptPackFile::LuaPack() {
  if (GameConst::isAuditUseAssetsX()) return GameConst::RES_AUDIT_ROOT + "lua";
  return GameConst::RES_LUA;
}

std::string ScriptPackFile::TablePack() {
  return GameConst::RES_TABLE + "cn";
}

std::string ScriptPackFile::SplitTablePack() {
  return GameConst::RES_TABLE + GameConst::RES_TABLE_SPLIT_HEAD + "cn";
}

std::string ScriptPackFile::FileName(const std::string& pack) {
  // The path's prefix decides, not the current mode: "res/lua" becomes "res/lua.res" and
  // "x_res/lua" becomes "x_res/lua_x.res".
  const bool review = pack.starts_with(GameConst::RES_AUDIT_ROOT);
  return pack + (review ? GameConst::RES_AUDIT : std::string()) + GameConst::RES_END;
}

ScriptPackFile::Location ScriptPackFile::Locate(const std::string& pack) {
  const std::string name = FileName(pack);
  if (BundleMananger::Instance().IsUseIn(pack))
    return {FileUtils::Mapper(BundleMananger::InPath() + name), true};
  return {BundleMananger::OutPath() + name, false};
}

engine::Routine ScriptPackFile::IE_Read(std::string pack, std::shared_ptr<Outcome> outcome) {
  const Location location = Locate(pack);
  // Set before the request, so that a failed read can still name its file.
  outcome->uri = platform::FileUri(location.path);
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(outcome->uri);
  co_await request->Send();
  if (!request->Succeeded()) {
    outcome->error = request->Error();
  } else {
    outcome->bytes = FileUtils::DecrpytFileBytes(request->Body());
    if (!outcome->bytes) outcome->error = "its file layer does not decode, or it is empty";
  }
  // Comes last because the error and the body are taken from the request above.
  request->Dispose();
}
