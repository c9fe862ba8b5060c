/*
 * Publishes the current analytics SDK through an atomic, non-owning pointer; whoever sets it keeps
 * the object alive.
 */
#include "client/net/sdk/AnalyticsSdk.h"

#include <atomic>

namespace sdk {
namespace {

std::atomic<AnalyticsSdk*> current{nullptr};

}  // namespace

AnalyticsSdk* AnalyticsSdk::Current() {
  return current.load();
}
void AnalyticsSdk::SetCurrent(AnalyticsSdk* analytics) {
  current.store(analytics);
}

}  // namespace sdk
