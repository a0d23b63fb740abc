#pragma once
// KRawFileReader: header-less files of numbers laid out as the project's raw data
// format describes.

#include <cstdint>
#include <string>

#include "datafile/data_file_reader.h"
#include "datafile/file_format_buffer.h"

class KRawFileReader : public KDataFileReader {
 public:
  /// format: the project's raw data format at the time of the load.
  KRawFileReader(KTextInput& input, const KFileFormatBuffer& format);

 protected:
  void ReadHeader() override;
  void ReadFirstPoint() override;
  void ReadNextPoint() override;

 private:
  /// The next number of the input; false at the end of the input.
  bool ExtractNumber(double& value);

  KFileFormatBuffer format_;
  bool oneMatrixPerLine_ = true;
  std::int64_t valuesPerPoint_ = 0;  ///< numbers that make one point, frequency included
  std::string rest_;                 ///< the part of the current token not yet taken
  std::size_t restPos_ = 0;
};
