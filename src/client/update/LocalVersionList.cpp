/*
 * Hands the caller's callback either to the reader that was set or to VersionChecker::Init.
 */
#include "client/update/LocalVersionList.h"

#include "client/update/VersionChecker.h"

void LocalVersionList::SetReader(Reader reader) {
  reader_ = std::move(reader);
}

void LocalVersionList::Reread(Done done) {
  // An empty std::function tests false.
  if (reader_) {
    reader_(std::move(done));
    return;
  }
  VersionChecker::Instance()->Init(std::move(done));
}
