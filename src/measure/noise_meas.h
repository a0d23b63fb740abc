#pragma once
// Noise parameters of a data file with noise data, one value per noise point at the noise
// frequencies: NFMIN (minimum noise figure, dB), RN (equivalent noise resistance, ohm),
// NF50 (noise figure in dB with a source at the display reference of port 1, Gs = 0) and
// GOPT (optimum source reflection at that reference, complex).

#include <span>
#include <vector>

#include "datafile/data_file_reader.h"
#include "measure/complex_measurement.h"
#include "measure/real_measurement.h"

/// The optimum source reflection of a noise point at the reference impedance r (ohm).
complex OptimumReflectionAt(const KNoiseRecord& point, double r);
/// Noise figure in dB with a source of impedance r.
double NoiseFigureAt(const KNoiseRecord& point, double r);

/// What every noise kind shares: its points are the file's noise points, not the sweep's,
/// and a file without noise data gives the same message. Base is the real or the complex
/// measurement; a kind says only how one noise point becomes its value.
template <class Base>
class TNoiseKind : public Base {
 public:
  bool Compute(TOutputData& data) override;
  /// The number of noise points; none (with the message recorded) without noise data.
  int32_t PointCount(TSimulator& source) override;

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;

 protected:
  using Base::Base;
  /// Stores point k (1-based) of the trace; r is the display reference of port 1.
  virtual void StorePoint(TOutputData& data, int32_t k, const KNoiseRecord& point,
                          double r) const = 0;
};

extern template class TNoiseKind<TRealMeasurement>;
extern template class TNoiseKind<TComplexMeasurement>;

/// A real noise parameter.
class KNoiseFigureMeas : public TNoiseKind<TRealMeasurement> {
 public:
  enum Which : int32_t { kMinimum = 0, kResistance = 1, kAtReference = 2 };

  /// Noise kinds are computed from the noise points, not from a network matrix.
  double ValueAt(const KComplexMatrix& m) const override;

 protected:
  explicit KNoiseFigureMeas(Which which) : which_(which) {}
  KNoiseFigureMeas(Which which, const char* shortName, std::string sourceName, int32_t dbFlag);
  void StorePoint(TOutputData& data, int32_t k, const KNoiseRecord& point, double r) const override;

 private:
  Which which_;
};

class KNfMinMeas : public KNoiseFigureMeas {
 public:
  KNfMinMeas() : KNoiseFigureMeas(kMinimum) {}
  KNfMinMeas(std::string sourceName, int32_t /*complexModifier*/, int32_t dbFlag)
      : KNoiseFigureMeas(kMinimum, "NFMIN", std::move(sourceName), dbFlag) {}
  std::string StreamableName() const override { return "KNfMinMeas"; }
};

class KRnMeas : public KNoiseFigureMeas {
 public:
  KRnMeas() : KNoiseFigureMeas(kResistance) {}
  KRnMeas(std::string sourceName, int32_t /*complexModifier*/, int32_t dbFlag)
      : KNoiseFigureMeas(kResistance, "RN", std::move(sourceName), dbFlag) {}
  std::string StreamableName() const override { return "KRnMeas"; }
};

class KNf50Meas : public KNoiseFigureMeas {
 public:
  KNf50Meas() : KNoiseFigureMeas(kAtReference) {}
  KNf50Meas(std::string sourceName, int32_t /*complexModifier*/, int32_t dbFlag)
      : KNoiseFigureMeas(kAtReference, "NF50", std::move(sourceName), dbFlag) {}
  std::string StreamableName() const override { return "KNf50Meas"; }
};

/// The optimum source reflection.
class KGoptMeas : public TNoiseKind<TComplexMeasurement> {
 public:
  KGoptMeas() = default;
  KGoptMeas(std::string sourceName, int32_t complexModifier, int32_t dbFlag);

  std::string StreamableName() const override { return "KGoptMeas"; }
  /// Noise kinds are computed from the noise points, not from a network matrix.
  complex ValueAt(const KComplexMatrix& m) const override;

 protected:
  void StorePoint(TOutputData& data, int32_t k, const KNoiseRecord& point, double r) const override;
};
