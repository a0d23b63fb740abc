// The raw reader under every format: the first byte picks the format, the rest is the
// file. Any input ends in points or in a message.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "datafile/raw_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0];
  KFileFormatBuffer format;
  format.dataType = static_cast<int>(pick % 3);
  format.numberFormat = static_cast<int>((pick / 3) % 3);
  format.dB = (pick & 0x10) != 0;
  format.rowMajor = (pick & 0x20) != 0;
  format.oneMatrixPerLine = (pick & 0x40) != 0;
  format.matrixSize = 1 + static_cast<int>((pick >> 7) & 1) * 2;  // 1 or 3 ports
  format.angleUnit = (pick & 0x08) != 0 ? 18 : 19;
  KTextInput input(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  KRawFileReader reader(input, format);
  try {
    reader.Read();
  } catch (const TBaseException&) {
    // a message is the expected outcome for most inputs
  }
  for (int i = 1; i <= reader.RecordCount(); ++i) {
    if (reader.ElementsAt(i) == nullptr) __builtin_trap();
  }
  return 0;
}
