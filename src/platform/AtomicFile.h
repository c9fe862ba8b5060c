// Writes that a crash or a full disk can never leave half done: a whole-file replacement through a
// temporary file and a rename, and an append that lands whole or not at all. They do not log; their error
// texts name the path and the system's reason.
#pragma once

#include <filesystem>

#include "base/Bytes.h"
#include "base/Result.h"

namespace platform {

// Writes the bytes to "<path>.tmp", flushes them to the disk and renames the file over the path; on any
// failure the old file is left as it was and the temporary file is removed.
base::Result<bool> ReplaceFileAtomically(const std::filesystem::path& path, base::ByteView bytes);

// Appends the bytes in one write (creating the file); a short or failed write is cut off again, so the
// file keeps its old length.
base::Result<bool> AppendWhole(const std::filesystem::path& path, base::ByteView bytes);

}  // namespace platform
