#include "client/update/LocalVersionList.h"

#include "base/Log.h"

void LocalVersionList::SetReader(Reader reader) {
  reader_ = std::move(reader);
}

void LocalVersionList::Reread(Done done) {
  if (reader_) {
    reader_(std::move(done));
    return;
  }
  base::Log::Error("LocalVersionList", "Reread: no version checker is set to read the local version list");
  if (done) done(false);
}
