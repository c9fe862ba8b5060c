// The text encodings the file tools read and write: UTF-8, with or without a leading byte-order mark.
#pragma once

namespace script {
class Binder;
}

struct TextEncoding {
  // Written before the text; on reading, a leading mark is always recognised and dropped.
  bool byteOrderMark = false;
};

void RegisterTextEncodingBindings(script::Binder& binder);
