/*
 * Forwards the disk-space check to Java, or skips it when JavaObj yields no object.
 */
#include "client/net/OpsBush_Android.h"

void OpsBush_Android::CheckGameDiskFull(double mbSize) {
  if (bridge::JavaObject* java = JavaObj.Get()) java->CallStatic("CheckGameDiskFull", mbSize);
}
