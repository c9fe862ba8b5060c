#include "script/HotfixSlot.h"

#include <thread>

namespace script::detail {
namespace {

// Dynamic initialisation runs on the thread that enters main, before any other thread exists.
const std::thread::id kMainThread = std::this_thread::get_id();

}  // namespace

bool OnMainThread() {
  return std::this_thread::get_id() == kMainThread;
}

void LogOffMainThread(std::string_view className, std::string_view slotName) {
  base::Log::Warning("hot-fix",
                     "{0}: reached from a thread other than the main thread, where scripts "
                     "never run; the host method ran instead (logged once per slot)",
                     DescribeSlot(className, slotName));
}

}  // namespace script::detail
