#include "datafile/data_file_kind.h"

#include <filesystem>

#include "project/depgraph/sim_data_document.h"

int ReaderKindForFile(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext.size() == 4) {
    switch (ext[1]) {
      case 's':
      case 'S':
      case 'y':
      case 'Y':
      case 'z':
      case 'Z':
      case 'g':
      case 'G':
      case 'h':
      case 'H':
        return kReaderTouchstone;
      default:
        break;
    }
  }
  return kReaderRaw;
}
