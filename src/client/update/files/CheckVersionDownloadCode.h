// Why one file's download try failed, as its download handler reports it.
#pragma once

#include <cstdint>

enum class CheckVersionDownloadCode : std::int32_t {
  None = 0,
  Md5Err = 1,      // the finished file's MD5 differs from the expected one
  TimeoutErr = 2,  // no header or data arrived for the stall time-out
  IOErr = 3,       // the temporary file could not be opened, written, checked or moved
  Existed = 4,     // the temporary file is already complete with the expected MD5
};

const char* CheckVersionDownloadCodeName(CheckVersionDownloadCode code);
