// The two texts of the version check: the request the client sends and the reply it reads into
// VersionCheckInfo.
#pragma once

#include <string>

#include "client/update/VersionCheckInfo.h"

namespace update_detail {

// The reply codes that decide the outcome; any other code means nothing to update.
constexpr int kResourceUpdateCode = 10000;
constexpr int kStoreUpdateCode = 10001;

// The request object, its twelve members in the order the version server reads them.
std::string VersionRequestJson(const std::string& localVersionCode);

// Fills `info` from a reply object; a missing member, or one of another JSON type, reads as 0, false or
// the empty text. False, logged, when the text is no JSON object: `info` is left as it was.
bool ReadVersionReply(const std::string& text, VersionCheckInfo& info);

}  // namespace update_detail
