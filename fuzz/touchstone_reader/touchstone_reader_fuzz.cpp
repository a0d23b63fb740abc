// Any bytes given to the Touchstone reader end in points or in a message, never in a
// crash, a hang or an allocation the input does not pay for.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "datafile/touchstone_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KTextInput input(std::string_view(reinterpret_cast<const char*>(data), size));
  KEesofFileReader reader(input);
  try {
    reader.Read();
  } catch (const TBaseException&) {
    // a message is the expected outcome for most inputs
  }
  for (int i = 1; i <= reader.RecordCount(); ++i) {
    if (reader.ElementsAt(i) == nullptr) __builtin_trap();
    if (i > 1 && reader.FrequencyAt(i) < reader.FrequencyAt(i - 1)) __builtin_trap();
  }
  return 0;
}
