#pragma once
// KEesofFileReader: Touchstone files. The option line must be present with its items
// in a fixed order; the port count comes from how many numbers the first point holds
// and how they are spread over lines, never from the file name.

#include <string>
#include <vector>

#include "datafile/data_file_reader.h"

class KEesofFileReader : public KDataFileReader {
 public:
  explicit KEesofFileReader(KTextInput& input);

 protected:
  void ReadHeader() override;
  void ReadFirstPoint() override;
  void ReadNextPoint() override;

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

  bool pendingTaken_ = false;  ///< the queued first line of this point was counted
};
