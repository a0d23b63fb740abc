#pragma once
// KTextInput: the text input a reader works on. Files are streamed in fixed-size
// chunks, so a load never holds more than one chunk (plus the token being read)
// whatever the size of the file; memory inputs are read in place.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/decimal_number.h"

class KTextInput {
 public:
  static constexpr int kEnd = -1;

  /// Reads the bytes of memory in place (not copied; must outlive the input).
  explicit KTextInput(std::string_view memory);
  /// Opens a file for reading; null when it cannot be opened.
  static std::unique_ptr<KTextInput> OpenFile(const std::string& path);
  ~KTextInput();
  KTextInput(const KTextInput&) = delete;
  KTextInput& operator=(const KTextInput&) = delete;

  /// Back to the first byte; clears the end and error states.
  void Rewind();
  void Close();

  /// The next byte (0..255), or kEnd.
  int Get() {
    if (cur_ == end_ && !Fill()) return kEnd;
    return static_cast<unsigned char>(*cur_++);
  }
  int Peek() {
    if (cur_ == end_ && !Fill()) return kEnd;
    return static_cast<unsigned char>(*cur_);
  }
  /// True once a read met the end of the input.
  bool AtEnd() const { return atEnd_; }
  /// True when the operating system reported a read error.
  bool HardError() const { return hardError_; }
  bool Good() const { return !atEnd_ && !hardError_; }

  /// Skips blanks other than the newline; returns the next byte (not taken) or kEnd.
  int SkipBlanks();
  /// Skips every white-space byte, newlines included; returns the next byte or kEnd.
  int SkipSpace();
  /// Skips up to and including the next newline (or to the end).
  void SkipLine();
  /// Takes the bytes up to the next white space or the end. The view is valid until
  /// the next call on this input.
  std::string_view Token();

  static bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

  /// Takes the numbers of the current line while they can be converted in place, and the
  /// line's newline. True when the newline was taken (the line is complete); false when
  /// the general reading must look at what comes next.
  bool FastLine(std::vector<double>& values, int& count) {
    const char* p = cur_;
    const char* const end = end_;
    for (;;) {
      while (p != end && (*p == ' ' || *p == '\t' || *p == '\r'))
        ++p;
      if (p == end || *p == '\n') {
        cur_ = p == end ? p : p + 1;
        return p != end;
      }
      double value = 0.0;
      const char* stop = NumberInChunk(p, value);
      if (stop == nullptr) {
        cur_ = p;
        return false;
      }
      values.push_back(value);
      ++count;
      p = stop;
    }
  }

  /// Bytes taken so far and the size of the input (0 when unknown), for size estimates.
  std::uint64_t Consumed() const {
    return file_ != nullptr ? chunkStart_ + static_cast<std::uint64_t>(cur_ - buffer_.data())
                            : static_cast<std::uint64_t>(cur_ - memory_.data());
  }
  std::uint64_t Size() const { return size_; }

  /// The common case of a number token, converted in place: a token that lies wholly in
  /// the current chunk, starts like a decimal number and converts completely. Otherwise
  /// nothing is taken and false returned; the caller then reads the token the slow way,
  /// which also gives the exact message.
  bool TryFastNumber(double& value) {
    const char* stop = NumberInChunk(cur_, value);
    if (stop == nullptr) return false;
    cur_ = stop;
    return true;
  }

 private:
  KTextInput() = default;
  bool Fill();

  /// The end of the number token at p when it converts in place, else null.
  const char* NumberInChunk(const char* p, double& value) const {
    const char* stop = ShortDecimal(p, end_, value);
    if (stop == nullptr) {
      const char* q = p;
      if (q != end_ && *q == '+') ++q;  // from_chars takes no '+'
      const char* digits = (q != end_ && *q == '-' && q == p) ? q + 1 : q;
      if (digits == end_ || !((*digits >= '0' && *digits <= '9') || *digits == '.')) return nullptr;
      const auto result = std::from_chars(q, end_, value, std::chars_format::general);
      if (result.ec != std::errc()) return nullptr;
      stop = result.ptr;
    }
    if (stop == end_) return file_ != nullptr ? nullptr : stop;  // may go on in the next chunk
    return IsSpace(static_cast<unsigned char>(*stop)) ? stop : nullptr;
  }

  std::FILE* file_ = nullptr;
  std::string_view memory_;
  std::vector<char> buffer_;
  const char* cur_ = nullptr;
  const char* end_ = nullptr;
  bool atEnd_ = false;
  bool hardError_ = false;
  std::uint64_t chunkStart_ = 0;  ///< file offset of the current chunk
  std::uint64_t size_ = 0;
  std::string token_;
};
