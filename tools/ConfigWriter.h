// The configuration files as the client reads "config2.json" and "res/gameConfigV3.res": one JSON object
// behind the head-marker text layer, itself behind the XXTEA file layer. What `keel-tool config` and
// `keel-tool package` write.
#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/Result.h"

namespace tools {

// The JSON text behind the head marker (the file layer still to add). Refused: text that is not UTF-8,
// not a JSON object, or holds the marker itself (the client would take what follows it for enciphered
// content).
base::Result<base::Bytes> HeadMarkedConfiguration(const base::Bytes& json, const std::string& key);

}  // namespace tools
