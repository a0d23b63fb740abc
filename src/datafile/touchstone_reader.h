#pragma once
// KEesofFileReader: Touchstone files. In a file without keywords the option line must be
// present with its items in a fixed order, and the port count comes from how many numbers
// the first point holds and how they are spread over lines, never from the file name; a
// 2-port file may end with a noise-parameter block. A file that starts with [Version] 2.0
// is read by its keywords, which give the port count, the counts of points and the
// reference impedance of every port.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/data_file_reader.h"
#include "datafile/touchstone_keywords.h"

class KEesofFileReader : public KDataFileReader {
 public:
  explicit KEesofFileReader(KTextInput& input);

  std::string FormatVersion() const override;
  std::vector<double> ReferenceImpedances() const override;

 protected:
  void ReadHeader() override;
  void ReadFirstPoint() override;
  void ReadNextPoint() override;
  void FinishRead() override;

 private:
  void ReadOptionTokens(std::vector<std::string>& tokens);
  void ApplyOptionTokens(const std::vector<std::string>& tokens);
  void CheckFirstPointLayout(const std::vector<int>& counts) const;
  /// The count of the next line of a point: the queued line, or the next nonblank
  /// line read; -1 at the end of the input.
  int NextPointLine();
  void ReadNextTwoPort();
  void ReadNextMultiPort();
  [[noreturn]] void ThrowEntries(int expected) const;

  // Files with keywords (touchstone_keyword_section.cpp).
  enum class Section { kNetwork, kNoise, kDone };
  /// Passes over blank and comment lines, counting each line it starts; returns the first
  /// byte (not taken) of the next line with content, or kEnd.
  int NextContentLine();
  /// True when the first line that is not a comment is [Version] 2.x.
  bool ReadVersionLine();
  void ReadKeywordHeader();
  void SkipInformation();
  void ApplyKeywords();
  /// Reads until at least one point is stored, a keyword is taken or the input ends.
  void ReadKeywordData();
  void TakeDataKeyword(const std::string& keyword);
  /// The checks when a block of data ends: no point left half read, the declared count.
  void EndSection(bool noiseFollows);
  void ReadAfterEnd();
  /// The keyword up to its ']' (the '[' taken), normalized; false when the line ends first.
  bool ReadKeyword(std::string& keyword);
  /// The rest of the line without its comment; the newline is taken.
  std::string ReadRestOfLine();
  [[noreturn]] void ThrowAtLine(const std::string& message) const;

  bool pendingTaken_ = false;  ///< the queued first line of this point was counted
  bool noiseBlock_ = false;    ///< the lines now read are noise parameters
  std::unique_ptr<KTouchstoneKeywords> keywords_;  ///< null for a file without keywords
  Section section_ = Section::kNetwork;
  double optionReference_ = 50.0;  ///< the option line's R
};
