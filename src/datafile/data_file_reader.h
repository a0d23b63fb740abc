#pragma once
// KDataFileReader: the reading framework the Touchstone and raw readers derive from.
// It drives the reading, splits lines into numbers, turns the numbers of one frequency
// point into a matrix, converts it to S-parameters at 50 ohm and files the point in
// ascending frequency order. Points are kept in flat arrays (one frequency and n*n
// elements each) so a file of a million points costs no allocation per point.

#include <complex>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafile/text_input.h"
#include "platform/errors.h"
#include "platform/huge_page_allocator.h"

/// Matrix kinds as the readers number them.
enum KMatrixKind : int { kKindG = 0, kKindH = 1, kKindS = 2, kKindY = 3, kKindZ = 4 };
/// Number formats: magnitude/angle, real/imaginary, real part only.
enum KNumberFormat : int { kMagAngle = 0, kRealImag = 1, kRealOnly = 2 };
/// Which elements of a point the file gives: all, or one triangle of a symmetric matrix.
enum KMatrixFormat : int { kMatrixFull = 0, kMatrixLower = 1, kMatrixUpper = 2 };

/// One point of a noise-parameter block, referenced to 50 ohm like the network data.
struct KNoiseRecord {
  double frequency = 0.0;                  ///< Hz
  double minimumNoiseFigure = 0.0;         ///< dB, as the file gives it
  std::complex<double> optimumReflection;  ///< source reflection for the minimum, at 50 ohm
  double noiseResistance = 0.0;            ///< effective noise resistance in ohms
};

class KDataFileReader {
 public:
  using Complex = std::complex<double>;

  /// A problem with the line or point being read; the reading steps add the position.
  class KXBaseMsg : public TBaseException {
   public:
    explicit KXBaseMsg(const std::string& message) : TBaseException(message) {}
  };
  /// A finished message that reaches the document unchanged.
  class KXCompleteMsg : public TBaseException {
   public:
    explicit KXCompleteMsg(const std::string& message) : TBaseException(message) {}
  };

  KDataFileReader(KTextInput& input, char commentChar);
  virtual ~KDataFileReader() = default;
  KDataFileReader(const KDataFileReader&) = delete;
  KDataFileReader& operator=(const KDataFileReader&) = delete;

  /// Reads the whole input. Throws KXBaseMsg, KXCompleteMsg or TEvalError; the points
  /// stored before a failure stay (sorted).
  void Read();

  int RecordCount() const { return static_cast<int>(frequencies_.size()); }
  /// Frequency of record i (1-based) in Hz; 0 when out of range.
  double FrequencyAt(int i) const;
  /// The n*n S-parameters at 50 ohm of record i, row by row; null when out of range.
  const Complex* ElementsAt(int i) const;
  /// Ports of the loaded file: the size of the first record's matrix, 0 without records.
  int PortCount() const { return frequencies_.empty() ? 0 : portCount_; }
  int LineNumber() const { return lineNumber_; }
  /// The noise-parameter points of the file, ascending by frequency (empty without).
  const std::vector<KNoiseRecord>& Noise() const { return noise_; }
  /// The version of the file's format as it names it ("2.0"), "1" for a Touchstone file
  /// without a version, empty for formats that have none.
  virtual std::string FormatVersion() const { return {}; }
  /// Per-port reference impedances a file declares (empty when it declares none).
  virtual std::vector<double> ReferenceImpedances() const { return {}; }
  /// How the file wrote its numbers, for writing it again alike.
  struct KLayout {
    int kind = kKindS;             ///< KMatrixKind
    int numberFormat = kMagAngle;  ///< KNumberFormat; with dB, magnitudes in dB
    bool dB = false;
    double frequencyUnit = 1.0;  ///< the factor that makes its frequencies Hz
    double reference = 50.0;     ///< the option line's reference impedance
  };
  KLayout Layout() const {
    return {matrixKind_, numberFormat_, dB_, frequencyMultiplier_, optionLineReference_};
  }

  /// Reads one line of numbers into the queue; the count read, or -1 when none was read
  /// and the input is exhausted.
  int ReadLineValues();
  /// The text a message shows for a bad token: cut when long, a phrase when it holds
  /// bytes that cannot be shown.
  static std::string ShownToken(std::string_view token);

  /// Builds, converts and files one point from the queue.
  void StorePoint();
  /// Files one noise point (frequency, minimum noise figure in dB, magnitude and angle of
  /// the optimum reflection, effective noise resistance) from the queue.
  void StoreNoise();

 protected:
  virtual void ReadHeader() = 0;
  virtual void ReadFirstPoint() = 0;
  virtual void ReadNextPoint() = 0;
  /// Called once every point was read; a format with counts to match checks them here.
  virtual void FinishRead() {}

  std::size_t QueuedCount() const { return values_.size() - head_; }
  double PopValue() { return values_[head_++]; }
  double PeekValue() const { return values_[head_]; }
  /// Drops the numbers already taken, keeping those still queued.
  void CompactQueue();
  /// Numbers one point takes, the frequency included.
  std::size_t NumbersPerPoint() const;
  /// The highest frequency stored so far (Hz), 0 without points.
  double HighestFrequency() const { return highest_; }
  void PushValue(double v) { values_.push_back(v); }
  void ClearQueue();
  [[noreturn]] void ThrowConversion(std::string_view token);

  KTextInput& input_;
  int matrixKind_ = kKindS;
  int numberFormat_ = kMagAngle;
  double frequencyMultiplier_ = 1.0;
  double angleMultiplier_ = 1.0;
  double referenceImpedance_ = 50.0;
  /// The reference impedance the file's option line names (referenceImpedance_ may become
  /// a working value while the keywords are applied).
  double optionLineReference_ = 50.0;
  int portCount_ = 0;
  bool rowMajor_ = true;
  bool dB_ = false;
  int lineNumber_ = 0;
  char commentChar_;
  int matrixFormat_ = kMatrixFull;
  /// One reference impedance per port for S data when they differ; empty when every port
  /// has referenceImpedance_.
  std::vector<double> portReferences_;
  /// For mixed-mode data, the real orthogonal n x n matrix T (row by row) that takes the
  /// single-ended waves to the file's modes; a point M is then S = T^T M T. Empty for
  /// single-ended data.
  std::vector<double> modeTransform_;
  /// The impedance the optimum reflection of noise data is referenced to, and the factor
  /// that turns the file's noise resistance into ohms.
  double noiseReference_ = 50.0;
  double noiseResistanceScale_ = 50.0;

 private:
  void SortRecords();
  void SortNoise();
  void ReserveForFile();
  /// Files the elements of a point that need the angle form or a conversion.
  void StoreConverted(const double* v, std::size_t n);
  /// Turns the mixed-mode point in work_ into single-ended S (modeTransform_).
  void ToSingleEnded(std::size_t n);

  std::vector<double> values_;
  std::size_t head_ = 0;
  std::uint64_t headerBytes_ = 0;
  std::vector<double> frequencies_;
  std::vector<Complex, quill::HugePageAllocator<Complex>> elements_;
  std::vector<Complex> work_;
  std::vector<Complex> modeWork_;
  std::vector<KNoiseRecord> noise_;
  double highest_ = 0.0;
  bool sorted_ = true;
};
