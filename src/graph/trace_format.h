#pragma once
// How one trace is drawn: line weight, line style, colour and symbol, each an index.

#include <cstdint>
#include <vector>

namespace quill {

class KObjectStreamWriter;
class KObjectStreamReader;

struct KTraceFormat {
  /// Index into the five line weights.
  std::int32_t weight = 0;
  /// Index into the six line styles.
  std::int32_t lineStyle = 1;
  /// Colour table index; a format made on its own is red.
  std::int32_t colour = 1;
  /// Index into the ten symbols.
  std::int32_t symbol = 0;

  bool operator==(const KTraceFormat&) const = default;

  /// The n-th default format (n from 1): the eight trace colours in turn.
  static KTraceFormat Default(std::int32_t n);

  void Write(KObjectStreamWriter& out) const;
  void Read(KObjectStreamReader& in);
};

/// Trace formats numbered from 1.
class KTraceFormatList {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(formats_.size()); }
  /// Format k, 1 <= k <= Count(); throws std::out_of_range otherwise.
  KTraceFormat& operator[](std::int32_t k);
  const KTraceFormat& operator[](std::int32_t k) const;
  void Append(const KTraceFormat& format) { formats_.push_back(format); }
  void Clear() { formats_.clear(); }
  /// Appends default formats (numbered by their position) until there are count.
  void ExtendTo(std::int32_t count);

  bool operator==(const KTraceFormatList&) const = default;

 private:
  std::vector<KTraceFormat> formats_;
};

}  // namespace quill
