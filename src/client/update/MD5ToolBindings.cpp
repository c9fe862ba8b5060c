/*
 * Offers the MD5Tool functions to the scripts and makes the map types in their signatures known to
 * the binder.
 */
#include <optional>

#include "client/update/MD5Tool.h"
#include "script/Class.h"

// Bytes travel as Lua strings.
void RegisterMD5ToolBindings(script::Binder& binder) {
  using M = MD5Tool;
  // The functions that build a map return it as an optional; SaveDict2File takes the plain map, so
  // both types are added.
  binder.AddHotfixType<M::NameMap>();
  binder.AddHotfixType<std::optional<M::NameMap>>();
  // The casts choose between the two SaveDict2File overloads, whose bare address would be
  // ambiguous.
  script::Class<M>(binder, "MD5Tool")
      .StaticFunction("GetFileMD5", &M::GetFileMD5)
      .StaticFunction("GetByteMD5", &M::GetByteMD5)
      .StaticFunction("Direct2Dict", &M::Direct2Dict)
      .StaticFunction("NameAndFile", &M::NameAndFile)
      .StaticFunction("ReadFile2Dict", &M::ReadFile2Dict)
      .StaticFunction("GetNewFiles", &M::GetNewFiles)
      .StaticFunction("SaveDict2File",
                      static_cast<bool (*)(const std::string&, const std::string&, const std::string&)>(
                          &M::SaveDict2File))
      .StaticFunction("SaveDict2File",
                      static_cast<bool (*)(const std::string&, const M::NameMap&)>(&M::SaveDict2File));
}
