#pragma once
// KTextInput: the text input a reader works on. Files are streamed in fixed-size
// chunks, so a load never holds more than one chunk (plus the token being read)
// whatever the size of the file; memory inputs are read in place.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

 private:
  KTextInput() = default;
  bool Fill();

  std::FILE* file_ = nullptr;
  std::string_view memory_;
  std::vector<char> buffer_;
  const char* cur_ = nullptr;
  const char* end_ = nullptr;
  bool atEnd_ = false;
  bool hardError_ = false;
  std::string token_;
};
