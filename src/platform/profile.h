#pragma once
// The initialisation (profile) file: "[Section]" headers and "key=value" lines.
//
// Use: KProfile ini(ProgramDirectory() / "quillvue.ini");
//      int h = ini.GetInt("Window Position", "H", -1);
//      ini.WriteInt("Window Position", "H", 700); ini.Flush();
// Section and key names compare without regard to case. Lines we do not understand
// (comments, other sections) are kept and written back unchanged. A file that cannot be
// read safely (too large, not text) is treated as empty and is never overwritten, so the
// user's file is not lost.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class KProfile {
 public:
  /// Largest file we read; anything bigger is refused rather than loaded.
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

  explicit KProfile(std::filesystem::path file);

  /// The integer value of section/key, or def when missing or not a number.
  int GetInt(const std::string& section, const std::string& key, int def) const;

  /// The string value, cut to at most maxChars characters; def when missing.
  std::string GetString(const std::string& section, const std::string& key, const std::string& def,
                        std::size_t maxChars) const;

  void WriteInt(const std::string& section, const std::string& key, int value);
  void WriteString(const std::string& section, const std::string& key, const std::string& value);

  /// Writes the file when something changed. False when it could not be written or
  /// when the file on disk was refused at load time (it is left untouched then).
  bool Flush();

  /// Empty when the file loaded (or did not exist); otherwise why it was refused.
  const std::string& LoadError() const { return loadError_; }
  const std::filesystem::path& Path() const { return file_; }

 private:
  const std::string* Find(const std::string& section, const std::string& key) const;
  std::ptrdiff_t SectionLine(const std::string& section) const;

  std::filesystem::path file_;
  std::vector<std::string> lines_;
  std::string loadError_;
  bool dirty_ = false;
};
