#pragma once
// The system clipboard: plain text (test commands) and pictures (graph views).
//
// Use: quill::platform::Clipboard().SetText("3\n1\nProject\n...");

#include <cstdint>
#include <string>
#include <vector>

class KClipboard {
 public:
  virtual ~KClipboard() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string GetText() const = 0;
  /// A picture offered in two forms at once: PNG bytes and an SVG document.
  virtual void SetPicture(const std::vector<std::uint8_t>& png, const std::string& svg) = 0;
};

namespace quill::platform {
KClipboard& Clipboard();
}
