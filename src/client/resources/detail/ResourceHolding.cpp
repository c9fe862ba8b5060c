/*
 * Keeps two records for a resource holder: its listed requests and the references it owes per
 * cache entry. AddRequest fills both, while RemoveRequest clears only the first, so a reference
 * outlasts its request until Release, or Dispose with isFree, returns it through Unuse. The
 * generation stored with an entry is compared with its present one first, and a recycled entry
 * draws a warning and no Unuse.
 */
#include "client/resources/detail/ResourceHolding.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace resources::detail {

namespace {

void WarnRecycled(const char* owner, const char* method, const ResAsset& entry) {
  base::Log::Warning(owner,
                     "{0}: the references recorded on the cache entry now keyed \"{1}\" were given back "
                     "elsewhere; the entry was freed meanwhile",
                     method, entry.key);
}

}  // namespace

void ResourceHolding::AddRequest(const std::shared_ptr<ResAssetRequest>& request, const char* owner) {
  if (!request) return;
  _requests.push_back({request, request->generation});
  const std::shared_ptr<ResAsset>& entry = request->resAsset;
  if (!entry) return;
  auto [found, isNew] = _resAssetRefRecord.try_emplace(entry);
  OwedReferences& owed = found->second;
  // A record from an earlier life of the entry starts afresh: after three requests in one life,
  // the first in the next gives a count of 1, not 4, and a new place in the order.
  if (!isNew && owed.generation != entry->generation) {
    WarnRecycled(owner, "AddRequest", *entry);
    isNew = true;
  }
  if (isNew) owed = {entry->generation, 0, nextOrder_++};
  ++owed.count;
}

void ResourceHolding::RemoveRequest(const std::shared_ptr<ResAssetRequest>& request) {
  if (!request) return;
  std::erase_if(_requests, [&](const HeldRequest& held) { return held.request == request; });
  // Disposed even if it was not listed.
  request->Dispose();
}

void ResourceHolding::Dispose(bool isFree, const char* owner) {
  // Taken out first: disposing and giving back may reach scripts, which may issue new requests here.
  const std::vector<HeldRequest> requests = std::exchange(_requests, {});
  for (const HeldRequest& held : requests) {
    // A request recycled since belongs to another issuer now.
    if (held.request->generation == held.generation) held.request->Dispose();
  }
  if (!isFree) return;
  std::vector<std::pair<std::shared_ptr<ResAsset>, OwedReferences>> record(_resAssetRefRecord.begin(),
                                                                           _resAssetRefRecord.end());
  // Cleared before the first Unuse, so references recorded meanwhile go into a fresh record and
  // are not lost.
  _resAssetRefRecord.clear();
  // The map is ordered by pointer, which says nothing about age, hence the sort by first
  // recording.
  std::ranges::sort(record, {}, [](const auto& owed) { return owed.second.order; });
  for (const auto& [entry, owed] : record) {
    if (owed.generation != entry->generation) {
      WarnRecycled(owner, "Dispose", *entry);
      continue;
    }
    entry->Unuse(owed.count);
  }
}

void ResourceHolding::Release(const std::shared_ptr<ResAsset>& entry, std::uint64_t count,
                              const char* owner) {
  auto found = _resAssetRefRecord.find(entry);
  if (found == _resAssetRefRecord.end()) return;
  OwedReferences& owed = found->second;
  if (owed.generation != entry->generation) {
    WarnRecycled(owner, "Release", *entry);
    _resAssetRefRecord.erase(found);
    return;
  }
  // The references beyond the record belong to other holders.
  const std::uint64_t given = std::min(count, owed.count);
  // With 2 recorded and 5 asked for, 2 are given and the record goes. The record is settled before
  // Unuse, so anything that call reaches sees the reduced count.
  owed.count -= given;
  if (owed.count == 0) _resAssetRefRecord.erase(found);
  if (given > 0) entry->Unuse(given);
}

std::uint64_t ResourceHolding::Recorded(const ResAsset& entry) const {
  // Searched one by one, because the map is keyed by shared_ptr and only a plain reference is at
  // hand. A record from an earlier life counts as 0.
  for (const auto& [recorded, owed] : _resAssetRefRecord) {
    if (recorded.get() == &entry && owed.generation == entry.generation) return owed.count;
  }
  return 0;
}

}  // namespace resources::detail
