// The events of the hot update and the one message that carries them: the foreground checker and the
// background updater set `e` (and `error` for a failed list) and hand the same object to their receiver,
// which must read it at once.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace script {
class Binder;
}

enum class CHECK_VERSION_EVENT : std::int32_t {
  None = 0,
  Begin = 1,
  RequestCheckUpdateBag = 2,
  RequestCheckUpdateRes = 3,
  RequestCheckUpdateNothing = 4,
  RequestCheckUpdateError = 5,
  EnterAudit = 6,
  DownloadVersionResError = 7,
  DownloadVersionResSuccess = 8,
  CheckNeedUpdateFileSuccess = 9,
  CheckNeedUpdateFileFailed = 10,
  DownloadSingleFileBegin = 11,
  DownloadSingleFileError = 12,
  DownloadSingleFileProgress = 13,
  DownloadSingleFileSuccess = 14,
  DownloadAllFileSuccess = 15,
};

struct CheckVersionMsg {
  CHECK_VERSION_EVENT e = CHECK_VERSION_EVENT::None;
  std::string error;
};

// The receiver of one updater's events.
using DelegateVersionEvent = std::function<void(CheckVersionMsg&)>;

// Every event with its name as the enumeration spells it, in value order.
std::span<const std::pair<std::string_view, CHECK_VERSION_EVENT>> CheckVersionEventNames();
// "DownloadAllFileSuccess", or the number of a value outside the enumeration.
std::string CheckVersionEventName(CHECK_VERSION_EVENT e);

void RegisterCheckVersionMsgBindings(script::Binder& binder);
