/*
 * Chooses a reader from the file's extension alone. Touchstone is chosen for four-character
 * extensions with a parameter letter, for two-digit port counts from 10 to 99 followed by p, and
 * for .ts; every other extension gets the raw reader.
 */
#include "datafile/data_file_kind.h"

#include <filesystem>

#include "depgraph/sim_data_document.h"

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

int ReaderKindForFile(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  // Ten ports and more: .s10p ... .s99p (any of the parameter letters), and .ts.
  if (ext.size() == 5 && IsDigit(ext[2]) && IsDigit(ext[3]) && (ext[4] == 'p' || ext[4] == 'P') &&
      ext[2] != '0') {
    // ORing with 0x20 turns an ASCII capital into lowercase, so 'S' and 's' match alike.
    const char kind = static_cast<char>(ext[1] | 0x20);
    if (kind == 's' || kind == 'y' || kind == 'z' || kind == 'g' || kind == 'h') {
      return kReaderTouchstone;
    }
  }
  if (ext == ".ts" || ext == ".TS" || ext == ".Ts" || ext == ".tS") return kReaderTouchstone;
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
