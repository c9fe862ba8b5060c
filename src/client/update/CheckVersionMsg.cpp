/*
 * Keeps one table of event names and values, which serves both the list given to the script
 * binding and the lookup of a single name.
 */
#include "client/update/CheckVersionMsg.h"

#include <array>

namespace {

using E = CHECK_VERSION_EVENT;

// The count and the entries must change together: an entry beyond 16 does not compile, while a
// missing one leaves a last pair with an empty name and the value None.
constexpr std::array<std::pair<std::string_view, E>, 16> kNames = {{
    {"None", E::None},
    {"Begin", E::Begin},
    {"RequestCheckUpdateBag", E::RequestCheckUpdateBag},
    {"RequestCheckUpdateRes", E::RequestCheckUpdateRes},
    {"RequestCheckUpdateNothing", E::RequestCheckUpdateNothing},
    {"RequestCheckUpdateError", E::RequestCheckUpdateError},
    {"EnterAudit", E::EnterAudit},
    {"DownloadVersionResError", E::DownloadVersionResError},
    {"DownloadVersionResSuccess", E::DownloadVersionResSuccess},
    {"CheckNeedUpdateFileSuccess", E::CheckNeedUpdateFileSuccess},
    {"CheckNeedUpdateFileFailed", E::CheckNeedUpdateFileFailed},
    {"DownloadSingleFileBegin", E::DownloadSingleFileBegin},
    {"DownloadSingleFileError", E::DownloadSingleFileError},
    {"DownloadSingleFileProgress", E::DownloadSingleFileProgress},
    {"DownloadSingleFileSuccess", E::DownloadSingleFileSuccess},
    {"DownloadAllFileSuccess", E::DownloadAllFileSuccess},
}};

}  // namespace

std::span<const std::pair<std::string_view, CHECK_VERSION_EVENT>> CheckVersionEventNames() {
  // The span points into a constant with static lifetime, so callers may keep it.
  return kNames;
}

std::string CheckVersionEventName(CHECK_VERSION_EVENT e) {
  for (const auto& [name, value] : kNames) {
    if (value == e) return std::string(name);
  }
  // A value without an entry comes out in decimal, so 99 gives "99".
  return std::to_string(static_cast<std::int32_t>(e));
}
