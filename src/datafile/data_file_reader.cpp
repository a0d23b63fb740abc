#include "datafile/data_file_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "datafile/decimal_number.h"
#include "datafile/s50_conversion.h"

namespace {
// Longer tokens are shown cut, so that a megabyte of garbage does not become the message.
constexpr std::size_t kShownTokenLimit = 127;
constexpr std::size_t kInitialCapacity = 101;

// 10^(a/20) through exp, which costs half of pow; they differ in the last bits only.
double FromDb(double a) {
  return std::exp(a * 0.11512925464970229);  // ln(10) / 20
}
}  // namespace

KDataFileReader::KDataFileReader(KTextInput& input, char commentChar)
    : input_(input), commentChar_(commentChar) {}

double KDataFileReader::FrequencyAt(int i) const {
  if (i < 1 || i > RecordCount()) return 0.0;
  return frequencies_[static_cast<std::size_t>(i - 1)];
}

const KDataFileReader::Complex* KDataFileReader::ElementsAt(int i) const {
  if (i < 1 || i > RecordCount()) return nullptr;
  const auto nn = static_cast<std::size_t>(portCount_) * static_cast<std::size_t>(portCount_);
  return elements_.data() + static_cast<std::size_t>(i - 1) * nn;
}

void KDataFileReader::ClearQueue() {
  values_.clear();
  head_ = 0;
}

void KDataFileReader::CompactQueue() {
  if (head_ == 0) return;
  values_.erase(values_.begin(), values_.begin() + static_cast<std::ptrdiff_t>(head_));
  head_ = 0;
}

std::size_t KDataFileReader::NumbersPerPoint() const {
  const auto n = static_cast<std::size_t>(portCount_);
  const std::size_t entries = matrixFormat_ == kMatrixFull ? n * n : n * (n + 1) / 2;
  return 1 + entries * (numberFormat_ == kRealOnly ? 1 : 2);
}

void KDataFileReader::Read() {
  frequencies_.clear();
  elements_.clear();
  frequencies_.reserve(kInitialCapacity);
  noise_.clear();
  highest_ = 0.0;
  sorted_ = true;
  ClearQueue();
  input_.Rewind();
  try {
    ReadHeader();
    headerBytes_ = input_.Consumed();
    ReadFirstPoint();
    if (portCount_ > 0 && !frequencies_.empty()) {
      ReserveForFile();
      while (!input_.AtEnd() && !input_.HardError())
        ReadNextPoint();
      // The first line of a point may still wait in the queue when the input ended right
      // after it; the reading step checks its layout before it is stored.
      if (QueuedCount() > 0) ReadNextPoint();
      FinishRead();
    } else {
      throw KXBaseMsg("No data found");
    }
  } catch (...) {
    SortRecords();
    SortNoise();
    throw;
  }
  SortRecords();
  SortNoise();
}

void KDataFileReader::ReserveForFile() {
  // Sized from the bytes the first point took, so a large file fills its arrays without
  // copying them as they grow. Every point takes at least two bytes per number, which
  // bounds the estimate by the size of the file whatever the first point looks like.
  const std::uint64_t size = input_.Size();
  const std::uint64_t used = input_.Consumed();
  if (size <= used || used <= headerBytes_) return;
  const auto nn = static_cast<std::uint64_t>(portCount_) * static_cast<std::uint64_t>(portCount_);
  const std::uint64_t numbers = NumbersPerPoint();
  // The reading of the first point has also taken the first line of the next one.
  const double pointsRead = static_cast<double>(frequencies_.size()) +
                            static_cast<double>(QueuedCount()) / static_cast<double>(numbers);
  const double perPointBytes = static_cast<double>(used - headerBytes_) / pointsRead;
  const double expected = static_cast<double>(size - headerBytes_) / perPointBytes;
  const auto estimate =
      std::min(static_cast<std::uint64_t>(expected * 1.02) + 16, size / (2 * numbers) + 1);
  frequencies_.reserve(estimate);
  elements_.reserve(estimate * nn);
}

std::string KDataFileReader::ShownToken(std::string_view token) {
  for (const char ch : token) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c > 0x7e) return "undisplayable character";
  }
  if (token.size() > kShownTokenLimit) {
    return std::string(token.substr(0, kShownTokenLimit)) + "...";
  }
  return std::string(token);
}

void KDataFileReader::ThrowConversion(std::string_view token) {
  throw KXBaseMsg("cannot convert '" + ShownToken(token) + "' to a number");
}

int KDataFileReader::ReadLineValues() {
  ++lineNumber_;
  int count = 0;
  bool ended = false;
  // Between points the queue is empty; drop what was consumed so it never grows.
  if (head_ == values_.size()) ClearQueue();
  while (input_.Good()) {
    if (input_.FastLine(values_, count)) return count;
    const int c = input_.SkipBlanks();
    if (c == KTextInput::kEnd) {
      ended = true;
      break;
    }
    if (c == commentChar_) {
      input_.SkipLine();
      ended = input_.AtEnd();
      break;
    }
    if (c == '\n') {
      input_.Get();
      break;
    }
    double value = 0.0;
    if (input_.TryFastNumber(value)) {
      values_.push_back(value);
      ++count;
      continue;
    }
    const std::string_view token = input_.Token();
    if (!ParseDecimal(token, value)) {
      const std::string shown = ShownToken(token);
      input_.SkipLine();
      if (input_.HardError()) throw KXBaseMsg("unexpected end of file");
      throw KXBaseMsg("cannot convert '" + shown + "' to a number");
    }
    if (input_.HardError()) {
      input_.SkipLine();
      throw KXBaseMsg("unexpected end of file");
    }
    values_.push_back(value);
    ++count;
  }
  if (count == 0 && (ended || !input_.Good())) return -1;
  return count;
}

void KDataFileReader::StorePoint() {
  const auto n = static_cast<std::size_t>(portCount_);
  const std::size_t nn = n * n;
  const std::size_t needed = NumbersPerPoint();
  if (QueuedCount() < needed) {
    throw KXCompleteMsg("Not enough data for current frequency point");
  }
  if (matrixKind_ == kKindH && n != 2) {
    throw KXCompleteMsg("H-parameters are supported for 2-ports only");
  }
  if (matrixKind_ == kKindG && n != 2) {
    throw KXCompleteMsg("G-parameters are supported for 2-ports only");
  }
  const double* v = values_.data() + head_;
  head_ += needed;
  const double frequency = *v++ * frequencyMultiplier_;
  const bool direct = matrixKind_ == kKindS && referenceImpedance_ == 50.0 &&
                      portReferences_.empty() && modeTransform_.empty();
  if (direct && numberFormat_ == kRealImag && (rowMajor_ || n == 1) &&
      matrixFormat_ == kMatrixFull) {
    // The common case of large files: the numbers are the elements in storage order.
    for (std::size_t k = 0; k < nn; ++k, v += 2)
      elements_.emplace_back(v[0], v[1]);
  } else {
    StoreConverted(v, n);
  }
  if (!frequencies_.empty() && frequency < frequencies_.back()) sorted_ = false;
  if (frequencies_.empty() || frequency > highest_) highest_ = frequency;
  frequencies_.push_back(frequency);
}

void KDataFileReader::StoreNoise() {
  if (QueuedCount() < 5) throw KXCompleteMsg("Not enough data for current noise point");
  KNoiseRecord record;
  record.frequency = PopValue() * frequencyMultiplier_;
  record.minimumNoiseFigure = PopValue();
  const double magnitude = PopValue();
  const double angle = PopValue() * angleMultiplier_;
  record.noiseResistance = PopValue() * noiseResistanceScale_;
  const Complex gamma(magnitude * std::cos(angle), magnitude * std::sin(angle));
  // The optimum source impedance is the same at any reference; only its reflection changes.
  const double r = noiseReference_;
  record.optimumReflection =
      r == 50.0 ? gamma : ((r - 50.0) + (r + 50.0) * gamma) / ((r + 50.0) + (r - 50.0) * gamma);
  noise_.push_back(record);
}

void KDataFileReader::StoreConverted(const double* v, std::size_t n) {
  const std::size_t nn = n * n;
  const bool direct = matrixKind_ == kKindS && referenceImpedance_ == 50.0 &&
                      portReferences_.empty() && modeTransform_.empty();
  const std::size_t base = elements_.size();
  // An S file at 50 ohm goes straight into the store; other kinds pass through a work
  // matrix and the conversion.
  elements_.resize(base + nn);
  Complex* target = elements_.data() + base;
  if (!direct) {
    work_.resize(nn);
    target = work_.data();
  }
  const double angle = angleMultiplier_;
  const bool lower = matrixFormat_ == kMatrixLower;
  const bool upper = matrixFormat_ == kMatrixUpper;
  for (std::size_t i = 0; i < n; ++i) {
    // A triangle of a symmetric matrix: row i from the diagonal on, or up to it.
    const std::size_t first = upper ? i : 0;
    const std::size_t last = lower ? i + 1 : n;
    for (std::size_t j = first; j < last; ++j) {
      const double a = *v++;
      Complex z;
      switch (numberFormat_) {
        case kMagAngle: {
          const double m = dB_ ? FromDb(a) : a;
          const double phi = *v++ * angle;
          z = Complex(m * std::cos(phi), m * std::sin(phi));
          break;
        }
        case kRealImag:
          z = Complex(a, *v++);
          break;
        default:
          z = Complex(dB_ ? FromDb(a) : a, 0.0);
          break;
      }
      target[rowMajor_ ? i * n + j : j * n + i] = z;
      if (lower || upper) target[rowMajor_ ? j * n + i : i * n + j] = z;
    }
  }
  if (!direct) {
    if (!modeTransform_.empty()) ToSingleEnded(n);
    try {
      if (portReferences_.empty()) {
        ConvertToS50(matrixKind_, referenceImpedance_, portCount_, work_.data(),
                     elements_.data() + base);
      } else {
        RenormalizeToS50(portReferences_, work_.data(), elements_.data() + base);
      }
    } catch (...) {
      elements_.resize(base);
      throw;
    }
  }
}

void KDataFileReader::ToSingleEnded(std::size_t n) {
  // S = T^T M T, through M T.
  const double* t = modeTransform_.data();
  modeWork_.assign(n * n, Complex());
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t k = 0; k < n; ++k) {
      const Complex m = work_[i * n + k];
      for (std::size_t j = 0; j < n; ++j)
        modeWork_[i * n + j] += m * t[k * n + j];
    }
  }
  std::fill(work_.begin(), work_.end(), Complex());
  for (std::size_t k = 0; k < n; ++k) {
    for (std::size_t i = 0; i < n; ++i) {
      const double tki = t[k * n + i];
      if (tki == 0.0) continue;
      for (std::size_t j = 0; j < n; ++j)
        work_[i * n + j] += tki * modeWork_[k * n + j];
    }
  }
}

void KDataFileReader::SortRecords() {
  if (sorted_) return;
  // A stable order puts each point after every point of lower or equal frequency, so
  // equal frequencies keep their file order.
  std::vector<std::size_t> order(frequencies_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return frequencies_[a] < frequencies_[b];
  });
  const std::size_t nn = frequencies_.empty() ? 0 : elements_.size() / frequencies_.size();
  std::vector<double> frequencies(frequencies_.size());
  decltype(elements_) elements(elements_.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    frequencies[k] = frequencies_[order[k]];
    std::copy_n(elements_.begin() + static_cast<std::ptrdiff_t>(order[k] * nn), nn,
                elements.begin() + static_cast<std::ptrdiff_t>(k * nn));
  }
  frequencies_ = std::move(frequencies);
  elements_ = std::move(elements);
  sorted_ = true;
}

void KDataFileReader::SortNoise() {
  std::stable_sort(noise_.begin(), noise_.end(), [](const KNoiseRecord& a, const KNoiseRecord& b) {
    return a.frequency < b.frequency;
  });
}
