// A deleter that hands a C library's handle back to that library's free function, so that curl and
// stdio handles are held by std::unique_ptr like everything else.
#pragma once

namespace platform {

template <auto Free>
struct FreeWith {
  template <class T>
  void operator()(T* handle) const {
    Free(handle);
  }
};

}  // namespace platform
