/*
 * Turns a log name into a path and appends texts to that file. WriteLog checks the name with
 * Refusal, makes the folder and then writes; each failure is logged and returned as false.
 * GetFullPath only formats the path, so the name check belongs to WriteLog.
 */
#include "client/net/LogTools.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/Application.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(LogTools, Hotfix0_GetFullPath);
KEEL_REGISTER_HOTFIX(LogTools, Hotfix0_WriteLog);

namespace {

constexpr const char* kDomain = "LogTools";

// Why the name cannot be a log file's, or empty when it can.
std::string Refusal(const std::string& name) {
  if (name.empty()) return "the name is empty";
  if (name.find_first_of("/\\") != std::string::npos) return "the name holds a path separator";
  // Refused anywhere in the name, so "a..b" fails as well.
  if (name.find("..") != std::string::npos) return "the name holds \"..\"";
  const bool control = std::any_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would count as
    // below 0x20 without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
  if (control) return "the name holds a NUL or control character";
  return {};
}

}  // namespace

std::string LogTools::GetFullPath(const std::string& name) {
  KEEL_HOTFIX_STATIC(LogTools, Hotfix0_GetFullPath, name);
  return base::Format("{0}/Log/{1}.txt", engine::World::Current().App().Facts().persistentDataPath, name);
}

bool LogTools::WriteLog(const std::string& name, const std::string& content) {
  KEEL_HOTFIX_STATIC(LogTools, Hotfix0_WriteLog, name, content);
  if (const std::string refusal = Refusal(name); !refusal.empty()) {
    base::Log::Error(kDomain, "WriteLog: {0}; nothing is written", refusal);
    return false;
  }
  const std::filesystem::path path = GetFullPath(name);
  // With an error code the call reports failure instead of throwing; a folder that already exists
  // is no error.
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    base::Log::Error(kDomain, "WriteLog: cannot make the folder {0}: {1}", path.parent_path().string(),
                     error.message());
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << content << "\r\n\r\n";
  // Closing flushes the buffer, so the check below also catches a write that fails only then, as
  // well as a failed open.
  out.close();
  if (!out) {
    base::Log::Error(kDomain, "WriteLog: cannot write {0}", path.string());
    return false;
  }
  return true;
}
