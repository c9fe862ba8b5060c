/*
 * Calls the completion handler when one is set, otherwise does nothing.
 */
#include "client/update/FastZipEventsEngine.h"

void FastZipEventsEngine::OnAllFilesUncompressed() {
  if (AllFilesUncompressed) AllFilesUncompressed(*this);
}
