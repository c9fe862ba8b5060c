/*
 * Collects helpers for scripts and client code: device facts, logging, text conversion, number
 * shortening, delayed callbacks and Lua tracebacks. Many are thin calls into the current engine
 * world, the log or GameLua, each behind its hot-fix hook. The longer paths are WriteText, which
 * resolves a target and checks that it lies below the persistent data folder before writing, and
 * GetLongNumerStr, on which GetLongNumerStrWithAdd builds. GameConst::UseLog silences information
 * and warnings from the logging methods, but not errors.
 */
#include "client/core/Util.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "base/Utf.h"
#include "client/config/GameConst.h"
#include "client/lua/GameLua.h"
#include "engine/Application.h"
#include "engine/World.h"
#include "platform/AtomicFile.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(Util, Hotfix0_get_isEditor);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_get_isIOS);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_get_isWebGL);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_get_isAndroid);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_AndroidH264RgbIsSupported);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_get_SystemLanguage);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_GetDeviceName);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_GetDeviceUniqueIdentifier);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_GetDeviceModel);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_get_IntSystemLanguage);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_get_DataFolderPath);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_get_PackageName);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_get_timeSinceLevelLoad);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_OpenURL);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_Log);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_LogFormat);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_LogWarning);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_LuaLog);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_LuaWarning);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_LogError);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_LuaError);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_StringToHalf);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_WriteText);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_GetLongNumerStr);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_GetLongNumerStrWithAdd);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_DelayCallback);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_TimerDestroyAll);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_GetAuditFileName);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_LuaTraceback);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_LuaTracebackLog);
KEEL_REGISTER_HOTFIX(Util, Hotfix0_GetTraceback);

// Each pair holds a character to look for and its replacement. StringToHalf takes the first match,
// so a second entry for the same character would have no effect. Left and right quotation marks
// share one straight mark, so the conversion cannot be undone.
std::vector<std::pair<char32_t, char32_t>> Util::CharArr = {
    {U'\uFF0C', U','},  {U'\u3002', U'.'},  {U'\uFF1A', U':'}, {U'\uFF1F', U'?'}, {U'\uFF01', U'!'},
    {U'\u2019', U'\''}, {U'\u2018', U'\''}, {U'\u201C', U'"'}, {U'\u201D', U'"'}, {U'\uFFE5', U'\uFFE6'},
};

namespace {

// Refers into the current world's application; the methods below return copies of the strings they
// take from it.
const engine::PlatformFacts& Facts() {
  return engine::World::Current().App().Facts();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The length test must come first, because std::equal reads as many characters from the text as
  // the prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter for bytes above 127: where char is signed they would be negative,
           // which tolower does not accept.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The path without a trailing separator, so that "/data/" and "/data" compare as the same folder.
std::filesystem::path WithoutTrailingSeparator(std::filesystem::path path) {
  // "/data/" has no file name and gives its parent "/data". The root "/" has no file name either,
  // but no relative part, so it stays whole.
  return path.has_filename() || !path.has_relative_path() ? path : path.parent_path();
}

// Resolves `path` (relative ones from `root`) through existing links and "..", and tells whether the
// result lies strictly below `root`.
bool ResolveBelow(const std::filesystem::path& root, const std::string& path,
                  std::filesystem::path& resolved) {
  std::error_code error;
  // weakly_canonical resolves the part that exists and normalises the rest, so neither the folder
  // nor the target has to exist yet.
  const std::filesystem::path base =
      WithoutTrailingSeparator(std::filesystem::weakly_canonical(std::filesystem::absolute(root), error));
  if (error) return false;
  std::filesystem::path target(path);
  // Joining with the base keeps a relative path from being resolved against the process's working
  // directory.
  if (target.is_relative()) target = base / target;
  // A trailing slash would leave an empty last component, which the test below would count as
  // something under the root; trimming makes "saves/.." compare equal to the root and fail.
  resolved = WithoutTrailingSeparator(std::filesystem::weakly_canonical(target, error));
  if (error) return false;
  // Compares whole path components, not characters, so "/data/app2" does not pass as lying below
  // "/data/app".
  const auto [inBase, inTarget] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
  // The root must be used up and the target must have something left. With root "/data/app",
  // "saves/a.txt" passes, "../x" becomes "/data/x" and differs at "app", and the root itself is
  // refused.
  return inBase == base.end() && inTarget != resolved.end();
}

}  // namespace

// This and the next four methods return fixed answers without asking the engine.
bool Util::isEditor() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_get_isEditor);
  return false;
}

bool Util::isIOS() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_get_isIOS);
  return false;
}

bool Util::isWebGL() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_get_isWebGL);
  return false;
}

bool Util::isAndroid() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_get_isAndroid);
  return true;
}

bool Util::AndroidH264RgbIsSupported() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_AndroidH264RgbIsSupported);
  return true;
}

std::string Util::SystemLanguage() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_get_SystemLanguage);
  return engine::SystemLanguageName(Facts().systemLanguage);
}

// Gives the enumerator's number for the same fact that SystemLanguage gives as a name, so
// renumbering the enum changes what callers receive.
int Util::IntSystemLanguage() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_get_IntSystemLanguage);
  return static_cast<int>(Facts().systemLanguage);
}

std::string Util::GetDeviceName() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_GetDeviceName);
  return Facts().deviceName;
}

std::string Util::GetDeviceUniqueIdentifier() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_GetDeviceUniqueIdentifier);
  return Facts().deviceUniqueIdentifier;
}

std::string Util::GetDeviceModel() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_GetDeviceModel);
  return Facts().deviceModel;
}

std::string Util::DataFolderPath() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_get_DataFolderPath);
  return Facts().persistentDataPath;
}

std::string Util::PackageName() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_get_PackageName);
  return Facts().identifier;
}

float Util::timeSinceLevelLoad() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_get_timeSinceLevelLoad);
  return static_cast<float>(engine::World::Current().GetTime().TimeSinceSceneLoad());
}

bool Util::OpenURL(const std::string& url) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_OpenURL, url);
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    base::Log::Error("Util", "OpenURL opens only http and https URLs, not: {0}", url);
    return false;
  }
  engine::World::Current().App().OpenURL(url);
  // True says that the URL was handed over, not that a page opened.
  return true;
}

void Util::Log(std::string_view message) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_Log, message);
  if (GameConst::UseLog) base::Log::Info("", message);
}

void Util::LogFormat(std::string_view format, std::span<const base::FormatArg> args) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_LogFormat, format, args);
  // Testing the switch first spares the formatting work while logging is off.
  if (GameConst::UseLog) base::Log::Info("", base::FormatArgs(base::Culture::Current(), format, args));
}

void Util::LogWarning(std::string_view message) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_LogWarning, message);
  if (GameConst::UseLog) base::Log::Warning("", message);
}

void Util::LuaLog(std::string_view message) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_LuaLog, message);
  if (GameConst::UseLog) base::Log::Info("", message);
}

void Util::LuaWarning(std::string_view message) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_LuaWarning, message);
  if (GameConst::UseLog) base::Log::Warning("", message);
}

// Does not consult UseLog, so errors are reported even when the other messages are switched off.
void Util::LogError(std::string_view message) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_LogError, message);
  base::Log::Error("", message);
}

void Util::LuaError(std::string_view message) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_LuaError, message);
  base::Log::Error("", message);
}

std::string Util::StringToHalf(std::string_view str) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_StringToHalf, str);
  std::string half;
  // The listed replacements take no more UTF-8 bytes than their originals, so the input size is a
  // sensible reservation.
  half.reserve(str.size());
  for (std::size_t pos = 0; pos < str.size();) {
    // Decoding advances `pos` past the character it read, which is why the loop header has no
    // step. A full-width comma moves it by three bytes and adds one byte to the result.
    char32_t c = base::DecodeUtf8(str, pos);
    const auto found =
        std::find_if(CharArr.begin(), CharArr.end(), [c](const auto& entry) { return entry.first == c; });
    base::AppendUtf8(half, found == CharArr.end() ? c : found->second);
  }
  return half;
}

bool Util::WriteText(const std::string& path, std::string_view content) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_WriteText, path, content);
  const std::string& dataFolder = Facts().persistentDataPath;
  std::filesystem::path target;
  // Without a data folder there is nothing to measure the path against, so the write is refused
  // before any resolving.
  if (dataFolder.empty() || !ResolveBelow(dataFolder, path, target)) {
    base::Log::Error("Util", "WriteText writes only below the persistent data folder, not to: {0}", path);
    return false;
  }
  // Writes to the resolved target rather than to the caller's `path`, so the location that was
  // checked is the one written.
  const base::Result<bool> written = platform::WriteFileAtomically(
      target, base::ByteView(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
  if (!written) {
    base::Log::Error("Util", "WriteText could not write the file: {0}", written.Error());
    return false;
  }
  return true;
}

// Shortens a number by its power of ten less `keep`, so a larger `keep` leaves more digits before
// the suffix. 1234567 has six digits after the first: with `keep` 0 it gives "1M", with `keep` 3
// it gives "1234K".
std::string Util::GetLongNumerStr(std::int64_t value, int keep) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_GetLongNumerStr, value, keep);
  // Digits are counted on the exact magnitude: rounding it to a float first would turn 999999999 into
  // 10^9 and print "0G".
  std::int64_t digitsAfterFirst = -100;
  // Values from -1000 to 1000 skip the count and keep -100, below the steps for any `keep` of 0 or
  // more, so they print in full. With `keep` 0, 1000 stays "1000" while 1001 becomes "1K".
  if (value > 1000 || value < -1000) {
    // Negating as unsigned also works for the smallest 64-bit value, whose magnitude does not fit
    // the signed type.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    digitsAfterFirst = 0;
    for (std::uint64_t rest = magnitude; rest >= 10; rest /= 10) ++digitsAfterFirst;
  }
  const std::int64_t a = digitsAfterFirst - keep;
  struct Step {
    std::int64_t from;
    std::int64_t divisor;
    const char* format;
  };
  // Ordered from the largest down because the loop returns at the first step reached; with the
  // thousands first, every larger number would end in "K".
  static constexpr Step kSteps[] = {{15, 1'000'000'000'000'000, "{0}T"},
                                    {12, 1'000'000'000'000, "{0}B"},
                                    {9, 1'000'000'000, "{0}G"},
                                    {6, 1'000'000, "{0}M"},
                                    {3, 1'000, "{0}K"}};
  for (const Step& step : kSteps) {
    // The division drops the remainder and rounds toward zero: with `keep` 0, 1999 gives "1K" and
    // -1999 gives "-1K".
    if (a >= step.from) return base::Format(step.format, value / step.divisor);
  }
  return base::Format("{0}", value);
}

std::string Util::GetLongNumerStrWithAdd(std::int64_t value, int keep) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_GetLongNumerStrWithAdd, value, keep);
  const std::string shortened = GetLongNumerStr(value, keep);
  // Zero gets no sign, and a negative number already carries its minus.
  return value > 0 ? "+" + shortened : shortened;
}

engine::TimerHandle Util::DelayCallback(float duration, std::function<void()> callback, int iterations) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_DelayCallback, duration, callback, iterations);
  // The move comes after the hook, which also takes the callback and would otherwise find it
  // emptied.
  return engine::World::Current().Timers().Add(duration, std::move(callback), iterations);
}

void Util::TimerDestroyAll() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_TimerDestroyAll);
  // Acts on the world's shared timers, so those added by other code are included, not just the
  // ones from DelayCallback.
  engine::World::Current().Timers().DestroyAll();
}

std::string Util::GetAuditFileName(const std::optional<std::string>& file_name, bool is_audit) {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_GetAuditFileName, file_name, is_audit);
  // A missing name is logged and then treated as empty, so with `is_audit` set the result is the
  // suffix alone. A name that is present but empty takes the same route without the log entry.
  if (!file_name) LogError("文件名为空");
  const std::string name = file_name.value_or("");
  return is_audit ? name + GameConst::RES_AUDIT : name;
}

// The three traceback methods leave the work to GameLua and add only their hooks.
void Util::LuaTraceback() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_LuaTraceback);
  GameLua::Traceback();
}

void Util::LuaTracebackLog() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_LuaTracebackLog);
  GameLua::TracebackLog();
}

std::string Util::GetTraceback() {
  KEEL_HOTFIX_STATIC(Util, Hotfix0_GetTraceback);
  return GameLua::GetTraceback();
}
