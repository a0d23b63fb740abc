/*
 * Streams a file through a 64 KiB buffer, or reads a caller's memory in place, behind one cursor
 * pair cur_/end_. Fill replaces the buffer with the next chunk and advances chunkStart_, so
 * Consumed can give a file offset; for memory inputs Fill only marks the end. The Skip functions
 * and Token scan the current chunk and call Fill when it runs out.
 */
#include "datafile/text_input.h"

#include <sys/stat.h>

#include <cstdio>

namespace {
constexpr std::size_t kChunkSize = 64 * 1024;
}

KTextInput::KTextInput(std::string_view memory)
    : memory_(memory),
      cur_(memory.data()),
      end_(memory.data() + memory.size()),
      size_(memory.size()) {}

std::unique_ptr<KTextInput> KTextInput::OpenFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  // A folder opens for reading here but has no text: it cannot be opened as a file.
  struct stat info {};
  if (::fstat(::fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  std::unique_ptr<KTextInput> input(new KTextInput());
  input->file_ = file;
  input->buffer_.resize(kChunkSize);
  input->cur_ = input->end_ = input->buffer_.data();
  // The size is found by seeking to the end, and Rewind below returns to the start. If ftell
  // fails, size_ stays 0 (unknown).
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    if (size > 0) input->size_ = static_cast<std::uint64_t>(size);
  }
  input->Rewind();
  return input;
}

KTextInput::~KTextInput() {
  Close();
}

void KTextInput::Close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
    cur_ = end_ = buffer_.data();
    atEnd_ = true;
  }
}

void KTextInput::Rewind() {
  atEnd_ = hardError_ = false;
  if (file_ != nullptr) {
    std::clearerr(file_);
    if (std::fseek(file_, 0, SEEK_SET) != 0) hardError_ = true;
    cur_ = end_ = buffer_.data();
    chunkStart_ = 0;
  } else if (buffer_.empty()) {
    cur_ = memory_.data();
    end_ = memory_.data() + memory_.size();
  }
}

bool KTextInput::Fill() {
  if (file_ == nullptr || hardError_) {
    atEnd_ = true;
    return false;
  }
  // The finished chunk's length is added before the buffer is overwritten: after one full chunk,
  // chunkStart_ becomes 65536.
  chunkStart_ += static_cast<std::uint64_t>(end_ - buffer_.data());
  const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  cur_ = buffer_.data();
  end_ = cur_ + got;
  if (got == 0) {
    if (std::ferror(file_) != 0) hardError_ = true;
    atEnd_ = true;
    return false;
  }
  return true;
}

int KTextInput::SkipBlanks() {
  for (;;) {
    while (cur_ != end_) {
      const int c = static_cast<unsigned char>(*cur_);
      // The newline is returned, not skipped, so callers can see line ends.
      if (c == '\n' || !IsSpace(c)) return c;
      ++cur_;
    }
    if (!Fill()) return kEnd;
  }
}

int KTextInput::SkipSpace() {
  for (;;) {
    while (cur_ != end_) {
      const int c = static_cast<unsigned char>(*cur_);
      if (!IsSpace(c)) return c;
      ++cur_;
    }
    if (!Fill()) return kEnd;
  }
}

void KTextInput::SkipLine() {
  for (;;) {
    while (cur_ != end_) {
      if (*cur_++ == '\n') return;
    }
    if (!Fill()) return;
  }
}

std::string_view KTextInput::Token() {
  const char* start = cur_;
  while (cur_ != end_ && !IsSpace(static_cast<unsigned char>(*cur_)))
    ++cur_;
  // A memory input holds all its bytes, so a token that ends at end_ is complete there.
  if (cur_ != end_ || file_ == nullptr) return {start, static_cast<std::size_t>(cur_ - start)};
  // The token runs into the next chunk: gather it.
  token_.assign(start, cur_);
  for (;;) {
    if (!Fill()) break;
    start = cur_;
    while (cur_ != end_ && !IsSpace(static_cast<unsigned char>(*cur_)))
      ++cur_;
    token_.append(start, cur_);
    if (cur_ != end_) break;
  }
  return token_;
}
