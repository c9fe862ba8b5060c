// The bookkeeping both resource holders share: the requests a holder issued and has not seen complete,
// and the references it took per cache entry and still owes. Requests and entries are recycled objects,
// so each is remembered with its generation: one that began a new life since (a script disposed the
// request, or gave the entry's references back itself) is neither aborted nor given back to.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "client/resources/ResAsset.h"
#include "client/resources/ResAssetRequest.h"
#include "engine/Object.h"

namespace resources::detail {

class ResourceHolding {
 public:
  struct HeldRequest {
    std::shared_ptr<ResAssetRequest> request;
    std::uint64_t generation = 0;
  };
  struct OwedReferences {
    std::uint64_t generation = 0;
    std::uint64_t count = 0;
    // When the entry was first recorded: references go back in that order.
    std::uint64_t order = 0;
  };

  // Lists the request and records one reference on its entry, if it has one.
  void AddRequest(const std::shared_ptr<ResAssetRequest>& request, const char* owner);
  // Unlists the request and disposes it.
  void RemoveRequest(const std::shared_ptr<ResAssetRequest>& request);
  // Disposes every listed request; with `isFree` also gives back every recorded reference.
  void Dispose(bool isFree, const char* owner);
  // Gives back `count` references of a recorded entry, never more than the record holds.
  void Release(const std::shared_ptr<ResAsset>& entry, std::uint64_t count, const char* owner);
  // The references recorded on the entry in its current life.
  std::uint64_t Recorded(const ResAsset& entry) const;

  std::vector<HeldRequest> _requests;
  std::map<std::shared_ptr<ResAsset>, OwedReferences> _resAssetRefRecord;

 private:
  std::uint64_t nextOrder_ = 0;
};

// The will-request callback of a holder's loads: the request is recorded before anything else happens to
// it, while the holder lives.
template <class Holder>
DelegateResAssetRequest WillRequestOf(Holder& holder) {
  engine::Ref<Holder> self = &holder;
  return [self](const engine::Ref<engine::Object>&, const std::shared_ptr<ResAssetRequest>& request) {
    if (self) self->AddRequest(request);
  };
}

}  // namespace resources::detail
