#pragma once
// KTouchstoneKeywords: the keywords of a Touchstone 2.0 header, taken one line at a time.
// It knows what each keyword may hold and which must be there before the network data;
// reading the lines and numbering them is the reader's part. Every problem is thrown as
// KDataFileReader::KXBaseMsg naming the keyword, for the reader to add the line.

#include <string>
#include <string_view>
#include <vector>

class KTouchstoneKeywords {
 public:
  /// The largest port count read: beyond it a point's matrix would not fit in memory.
  static constexpr int kMaxPorts = 999;

  /// The keyword between '[' and ']' in lower case with single spaces ("number of ports").
  static std::string Normalized(std::string_view keyword);
  /// The keyword as the format writes it ("[Number of Ports]"), for messages.
  static std::string Display(const std::string& normalized);
  /// True for the keywords of the format.
  static bool IsKnown(const std::string& normalized);

  /// Takes a header keyword (normalized) with the rest of its line (comment removed).
  /// Returns false when the keyword ends the header ("network data").
  bool Take(const std::string& keyword, std::string_view rest);
  /// True while [Reference] still waits for values on the following lines.
  bool WantsReferences() const { return referencesWanted_ > 0; }
  /// Takes the values of a line that continues [Reference].
  void TakeReferences(std::string_view line);
  /// Throws when [Reference] ended before it had a value for every port.
  void EndReferences() const;
  /// The checks at [Network Data]; optionLine tells whether the option line was read.
  void CheckComplete(bool optionLine) const;

  std::string version;             ///< "2.0" or "2.1"
  int ports = 0;                   ///< 0 until [Number of Ports]
  bool order12 = false;            ///< [Two-Port Data Order] 12_21: a 2-port point row by row
  long frequencies = 0;            ///< [Number of Frequencies]
  long noiseFrequencies = 0;       ///< [Number of Noise Frequencies], 0 without
  int matrixFormat = 0;            ///< a KMatrixFormat
  std::vector<double> references;  ///< [Reference], empty without
  /// One entry of [Mixed-Mode Order]: the differential ('D') or common ('C') mode of the
  /// ports p (positive) and n, or the single-ended ('S') port p.
  struct KModeEntry {
    char mode = 'S';
    int p = 0;
    int n = 0;
    bool operator==(const KModeEntry&) const = default;
  };
  /// [Mixed-Mode Order]: what each row and column of the network data is; empty without.
  std::vector<KModeEntry> mixedModeOrder;

 private:
  static long Count(const std::string& keyword, std::string_view rest, long max);
  void TakeMixedModeOrder(std::string_view rest);
  void Once(const std::string& keyword);
  void NeedPorts(const std::string& keyword) const;

  std::vector<std::string> seen_;
  int referencesWanted_ = 0;
  bool orderSeen_ = false;
};
