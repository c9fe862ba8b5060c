// The UTF helpers: any bytes give valid UTF-8 where the header promises it, and the measures agree.
#include "base/Utf.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);
  // The repaired text is the reference for the checks below: malformed bytes cannot survive
  // UTF-16, so the way back is compared with this and not with the input.
  const std::string valid = base::ToValidUtf8(bytes);
  if (!base::IsValidUtf8(valid)) fuzz::Broken("ToValidUtf8 gives invalid UTF-8");
  if (base::IsValidUtf8(bytes) && valid != bytes) fuzz::Broken("ToValidUtf8 changes valid UTF-8");
  const std::u16string units = base::Utf8ToUtf16(bytes);
  if (units.size() != base::Utf16Length(bytes)) fuzz::Broken("Utf16Length disagrees with Utf8ToUtf16");
  if (base::Utf16ToUtf8(units) != valid) fuzz::Broken("UTF-16 does not read back as the valid text");
  // Counted in UTF-16 units, so it can split a surrogate pair: one four-byte character gives 2
  // units and a cut at 1.
  const std::size_t cut = units.size() / 2;
  if (!base::IsValidUtf8(base::CutToUtf16Units(bytes, cut)))
    fuzz::Broken("CutToUtf16Units gives invalid UTF-8");
  (void)base::Utf16Substring(bytes, cut / 2, cut);
  (void)base::TrimWhiteSpace(bytes);
  return 0;
}
