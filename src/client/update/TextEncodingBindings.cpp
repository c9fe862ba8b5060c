/*
 * Lets scripts create a TextEncoding and set its byte-order mark flag.
 */
#include "client/update/TextEncoding.h"
#include "script/Class.h"

void RegisterTextEncodingBindings(script::Binder& binder) {
  script::Class<TextEncoding>(binder, "TextEncoding")
      .Constructor<>()
      .Field("byteOrderMark", &TextEncoding::byteOrderMark);
}
