/*
 * Exposes FileUtils to Lua. The types that its signatures need go to the binder first, then one
 * chained class binding publishes the fields, properties and functions. FileMap and Inited are
 * bound as properties over their getters, so scripts do not get the static fields behind them.
 */
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "client/files/FileUtils.h"
#include "script/Class.h"

// FILE_ENCRYPT_KEY is a build secret and stays out of the scripts' reach; bytes travel as Lua strings.
void RegisterFileUtilsBindings(script::Binder& binder) {
  using F = FileUtils;
  // The map, the two callbacks and the two optional results all appear in the signatures of
  // FileUtils' hot-fix slots.
  binder.AddHotfixType<F::PathMap>();
  binder.AddHotfixType<F::MapCallback>();
  binder.AddHotfixType<F::TextCallback>();
  binder.AddHotfixType<std::optional<std::string>>();
  binder.AddHotfixType<std::optional<base::Bytes>>();
  script::Class<F>(binder, "FileUtils")
      .StaticField("MAPPER_FILE", &F::MAPPER_FILE)
      .StaticField("MAPPER_FILE_EXTERNAL", &F::MAPPER_FILE_EXTERNAL)
      .StaticField("FILE_ENCRYPT_SIGN", &F::FILE_ENCRYPT_SIGN)
      .StaticField("FILE_ENCRYPT_SIGN_EXTERNAL", &F::FILE_ENCRYPT_SIGN_EXTERNAL)
      .StaticProperty("FileMap", &F::FileMap)
      .StaticProperty("Inited", &F::Inited)
      .StaticFunction("Init", &F::Init)
      .StaticFunction("Mapper", &F::Mapper)
      .StaticFunction("ReadMapperFile", &F::ReadMapperFile)
      .StaticFunction("ReadText", &F::ReadText)
      .StaticFunction("DecrpytFileBytes", &F::DecrpytFileBytes)
      .StaticFunction("DecrpytFileBytes2String", &F::DecrpytFileBytes2String)
      .StaticFunction("ParseMapperFile", &F::ParseMapperFile)
      .StaticFunction("IsBeginWithSign", &F::IsBeginWithSign)
      .StaticFunction("IsSignEquals", &F::IsSignEquals);
}
