#include "datafile/file_data_document.h"

#include <new>
#include <system_error>

#include "datafile/raw_file_reader.h"
#include "datafile/touchstone_reader.h"

namespace fs = std::filesystem;

KFileDataDocument::KFileDataDocument(std::string path, std::string name, int readerKind)
    : TSimDataDocument(std::move(name)), path_(std::move(path)) {
  TSimDataDocument::SetReaderKind(readerKind);
  MarkChanged(kMarkChanged);  // nothing read yet
}

KFileDataDocument::~KFileDataDocument() = default;

void KFileDataDocument::SetReaderKind(int kind) {
  if (kind != GetReaderKind()) MarkOutOfDate();
  TSimDataDocument::SetReaderKind(kind);
}

void KFileDataDocument::Load() {
  if (reader_) {
    reader_.reset();
    input_.reset();
  }
  // The time is taken before the file is read: a write during the read then shows as a
  // change at the next check instead of being lost. It is kept even when the read fails,
  // so a damaged file is read again only once it is written again.
  std::error_code ec;
  const fs::file_time_type time = fs::last_write_time(path_, ec);
  readTried_ = true;
  fileTime_ = ec ? fs::file_time_type::min() : time;
  input_ = KTextInput::OpenFile(path_);
  if (!input_ || ec) {
    input_.reset();
    throw TBaseException("Could not open file: " + path_);
  }
  if (GetReaderKind() == kReaderRaw) {
    reader_ =
        std::make_unique<KRawFileReader>(*input_, rawFormat_ ? *rawFormat_ : KFileFormatBuffer{});
  } else {
    reader_ = std::make_unique<KEesofFileReader>(*input_);
  }
  try {
    reader_->Read();
  } catch (const std::bad_alloc&) {
    input_.reset();
    throw TBaseException("Not enough memory to read file: " + path_);
  } catch (...) {
    input_.reset();
    throw;
  }
  input_.reset();
}

void KFileDataDocument::EnsureLoaded() {
  if (!IsChanged()) return;
  try {
    Load();
  } catch (const TBaseException& e) {
    SetError(3, e.what());
    MarkChanged(kMarkChanged);
    throw;
  }
  ClearError();
  ClearMarks(kMarkChanged);
}

int KFileDataDocument::PortCount() {
  EnsureLoaded();
  return reader_ ? reader_->PortCount() : 0;
}

int KFileDataDocument::PointCount() {
  EnsureLoaded();
  return reader_ ? reader_->RecordCount() : 0;
}

double KFileDataDocument::FrequencyAt(int i) {
  EnsureLoaded();
  return reader_ ? reader_->FrequencyAt(i) : 0.0;
}

const std::complex<double>* KFileDataDocument::SMatrixAt(int i) {
  EnsureLoaded();
  return reader_ ? reader_->ElementsAt(i) : nullptr;
}

const std::vector<KNoiseRecord>& KFileDataDocument::Noise() {
  static const std::vector<KNoiseRecord> kNone;
  EnsureLoaded();
  return reader_ ? reader_->Noise() : kNone;
}

std::string KFileDataDocument::FormatVersion() {
  EnsureLoaded();
  return reader_ ? reader_->FormatVersion() : std::string();
}

std::vector<double> KFileDataDocument::ReferenceImpedances() {
  EnsureLoaded();
  return reader_ ? reader_->ReferenceImpedances() : std::vector<double>();
}

bool KFileDataDocument::CheckFileChanged() {
  // A file never read is out of date already and is read when first needed.
  if (!readTried_) return true;
  std::error_code ec;
  const fs::file_time_type now = fs::last_write_time(path_, ec);
  if (ec || !(fileTime_ < now)) return true;
  MarkOutOfDate();
  return false;
}

void KFileDataDocument::MarkOutOfDate() {
  MarkChanged(kMarkChanged);
}

std::string KFileDataDocument::Description() const {
  return GetName() + " in file " + path_;
}
