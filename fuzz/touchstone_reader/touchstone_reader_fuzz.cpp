// Any bytes given to the Touchstone reader, with or without keywords, end in points or in
// a message, never in a crash, a hang or an allocation the input does not pay for.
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
  const auto& noise = reader.Noise();
  for (std::size_t k = 1; k < noise.size(); ++k) {
    if (noise[k].frequency < noise[k - 1].frequency) __builtin_trap();
  }
  const auto references = reader.ReferenceImpedances();
  if (reader.FormatVersion() == "1" && !references.empty()) __builtin_trap();
  if (reader.RecordCount() > 0 && !references.empty() &&
      references.size() != static_cast<std::size_t>(reader.PortCount()))
    __builtin_trap();
  return 0;
}
