/*
 * Ties the cached object to the id of the bridge that made it.
 */
#include "client/net/bridge/CachedJavaObject.h"

#include "base/Log.h"

namespace bridge {

JavaObject* CachedJavaObject::Get() {
  JavaBridge* java = JavaBridge::Current();
  if (java == nullptr) {
    base::Log::Error("JavaBridge", "there is no Java on this platform for {0}", className_);
    return nullptr;
  }
  // A failed NewObject leaves object_ null, so the next call tries, and logs, again.
  if (!object_ || bridgeId_ != java->Id()) {
    object_ = java->NewObject(className_);
    bridgeId_ = java->Id();
  }
  return object_.get();
}

}  // namespace bridge
