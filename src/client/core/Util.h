// The scripts' and the client's static helpers: platform facts, log calls gated by GameConst::UseLog,
// half-width punctuation, number shortening, delayed calls on the frame timer service, audit file names
// and the Lua traceback. Every member carries a hot-fix hook. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "engine/TimerService.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class Util {
 public:
  // Full-width and typographic characters and their half-width replacements, in insertion order.
  static std::vector<std::pair<char32_t, char32_t>> CharArr;

  static bool isEditor();
  static bool isIOS();
  static bool isWebGL();
  static bool isAndroid();
  static bool AndroidH264RgbIsSupported();
  // The engine's name and number of the device's system language.
  static std::string SystemLanguage();
  static int IntSystemLanguage();
  static std::string DataFolderPath();
  static std::string PackageName();
  static float timeSinceLevelLoad();

  // Only http and https URLs reach the system; anything else is refused with a logged error.
  static bool OpenURL(const std::string& url);

  // Written only while GameConst::UseLog is set.
  static void Log(std::string_view message);
  static void LogFormat(std::string_view format, std::span<const base::FormatArg> args);
  template <class... Args>
  static void LogFormat(std::string_view format, const Args&... args) {
    const std::array<base::FormatArg, sizeof...(Args)> list{base::FormatArg(args)...};
    LogFormat(format, std::span<const base::FormatArg>(list));
  }
  static void LogWarning(std::string_view message);
  static void LuaLog(std::string_view message);
  static void LuaWarning(std::string_view message);
  // Always written.
  static void LogError(std::string_view message);
  static void LuaError(std::string_view message);

  static std::string StringToHalf(std::string_view str);

  static std::string GetDeviceName();
  static std::string GetDeviceUniqueIdentifier();
  static std::string GetDeviceModel();

  // Writes UTF-8 text to a file below the persistent data folder, replacing it. A relative path is
  // taken from that folder; a path that leaves it (absolute elsewhere, "..", a link pointing out) is
  // refused with a logged error, as is a failed write. Folders on the way are not created.
  static bool WriteText(const std::string& path, std::string_view content);

  // Shortens |value| with the suffixes K, M, G, B and T once it has more than `keep` digits beyond the
  // suffix's power of ten: 1234567 gives "1M" with keep 0, "1234K" with keep 3, "1234567" with keep 4.
  static std::string GetLongNumerStr(std::int64_t value, int keep);
  // As GetLongNumerStr, with "+" in front of values above 0.
  static std::string GetLongNumerStrWithAdd(std::int64_t value, int keep);

  // Calls back after `duration` seconds of game time, `iterations` times in all (0 counts as 1).
  static engine::TimerHandle DelayCallback(float duration, std::function<void()> callback, int iterations);
  static void TimerDestroyAll();

  // `file_name` followed by GameConst::RES_AUDIT when `is_audit`; a missing name is logged and read as
  // empty.
  static std::string GetAuditFileName(const std::optional<std::string>& file_name, bool is_audit);

  // The scripts' traceback written through their log table while GameConst::UseLog is set (GameLua's
  // Traceback and TracebackLog), and the traceback as text, empty without a Lua state.
  static void LuaTraceback();
  static void LuaTracebackLog();
  static std::string GetTraceback();

  KEEL_HOTFIX_SLOT(Hotfix0_get_isEditor, bool());
  KEEL_HOTFIX_SLOT(Hotfix0_get_isIOS, bool());
  KEEL_HOTFIX_SLOT(Hotfix0_get_isWebGL, bool());
  KEEL_HOTFIX_SLOT(Hotfix0_get_isAndroid, bool());
  KEEL_HOTFIX_SLOT(Hotfix0_AndroidH264RgbIsSupported, bool());
  KEEL_HOTFIX_SLOT(Hotfix0_get_SystemLanguage, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_GetDeviceName, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_GetDeviceUniqueIdentifier, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_GetDeviceModel, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_get_IntSystemLanguage, int());
  KEEL_HOTFIX_SLOT(Hotfix0_get_DataFolderPath, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_get_PackageName, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_get_timeSinceLevelLoad, float());
  KEEL_HOTFIX_SLOT(Hotfix0_OpenURL, bool(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_Log, void(std::string_view));
  KEEL_HOTFIX_SLOT(Hotfix0_LogFormat, void(std::string_view, std::span<const base::FormatArg>));
  KEEL_HOTFIX_SLOT(Hotfix0_LogWarning, void(std::string_view));
  KEEL_HOTFIX_SLOT(Hotfix0_LuaLog, void(std::string_view));
  KEEL_HOTFIX_SLOT(Hotfix0_LuaWarning, void(std::string_view));
  KEEL_HOTFIX_SLOT(Hotfix0_LogError, void(std::string_view));
  KEEL_HOTFIX_SLOT(Hotfix0_LuaError, void(std::string_view));
  KEEL_HOTFIX_SLOT(Hotfix0_StringToHalf, std::string(std::string_view));
  KEEL_HOTFIX_SLOT(Hotfix0_WriteText, bool(const std::string&, std::string_view));
  KEEL_HOTFIX_SLOT(Hotfix0_GetLongNumerStr, std::string(std::int64_t, int));
  KEEL_HOTFIX_SLOT(Hotfix0_GetLongNumerStrWithAdd, std::string(std::int64_t, int));
  KEEL_HOTFIX_SLOT(Hotfix0_DelayCallback, engine::TimerHandle(float, std::function<void()>, int));
  KEEL_HOTFIX_SLOT(Hotfix0_TimerDestroyAll, void());
  KEEL_HOTFIX_SLOT(Hotfix0_GetAuditFileName, std::string(const std::optional<std::string>&, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_LuaTraceback, void());
  KEEL_HOTFIX_SLOT(Hotfix0_LuaTracebackLog, void());
  KEEL_HOTFIX_SLOT(Hotfix0_GetTraceback, std::string());
};

void RegisterUtilBindings(script::Binder& binder);
