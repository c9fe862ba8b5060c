/*
 * Maps a download result code to its enumerator's name for messages; a number outside the
 * enumeration gives "?" instead of a null pointer.
 */
#include "client/update/files/CheckVersionDownloadCode.h"

const char* CheckVersionDownloadCodeName(CheckVersionDownloadCode code) {
  switch (code) {
    case CheckVersionDownloadCode::None:
      return "None";
    case CheckVersionDownloadCode::Md5Err:
      return "Md5Err";
    case CheckVersionDownloadCode::TimeoutErr:
      return "TimeoutErr";
    case CheckVersionDownloadCode::IOErr:
      return "IOErr";
    case CheckVersionDownloadCode::Existed:
      return "Existed";
  }
  return "?";
}
