#include "measure/noise_meas.h"

#include <cmath>
#include <stdexcept>

#include "datafile/simulator.h"
#include "measure/measurement_name.h"
#include "platform/fp_errors.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace {

constexpr double kNoiseDataReference = 50.0;

int32_t NoiseCount(TSimulator& source) {
  const std::vector<KNoiseRecord>* noise = source.GetNoise();
  return noise != nullptr ? static_cast<int32_t>(noise->size()) : 0;
}

std::string NoNoiseMessage(const std::string& sourceName) {
  return "Data file '" + sourceName + "' has no noise data";
}

}  // namespace

complex OptimumReflectionAt(const KNoiseRecord& point, double r) {
  const complex gamma(point.optimumReflection.real(), point.optimumReflection.imag());
  const double g = (r - kNoiseDataReference) / (r + kNoiseDataReference);
  return (gamma - g) / (1.0 - g * gamma);
}

double NoiseFigureAt(const KNoiseRecord& point, double r) {
  // F = Fmin + Rn / Gs |Ys - Yopt|^2 with the source admittance Ys = 1 / r; Yopt from the
  // optimum reflection at 50 ohm, in the form that stays finite for an open.
  const complex gamma(point.optimumReflection.real(), point.optimumReflection.imag());
  const complex yopt = (1.0 - gamma) / (kNoiseDataReference * (1.0 + gamma));
  const double fmin = std::pow(10.0, point.minimumNoiseFigure / 10.0);
  const double f = fmin + point.noiseResistance * r * norm(1.0 / r - yopt);
  return 10.0 * std::log10(f);
}

namespace {

/// The source's noise points; null when the file has none.
const std::vector<KNoiseRecord>* NoiseOrNothing(TSimulator& source) {
  const std::vector<KNoiseRecord>* noise = source.GetNoise();
  return noise != nullptr && !noise->empty() ? noise : nullptr;
}

}  // namespace

KNoiseFigureMeas::KNoiseFigureMeas(Which which, const char* shortName, std::string sourceName,
                                   int32_t dbFlag)
    : TRealMeasurement(std::move(sourceName), dbFlag), which_(which) {
  SetKind(false, TOutputData::kNone, false);
  SetLabel(quill::measure::BuildLabel(shortName, {}, 0, DbFlag(), false));
}

double KNoiseFigureMeas::ValueAt(const KComplexMatrix& /*m*/) const {
  throw std::logic_error("noise parameters have no value at a network point");
}

int32_t KNoiseFigureMeas::PointCount(TSimulator& source) {
  const int32_t n = NoiseCount(source);
  if (n == 0) SetError(3, NoNoiseMessage(GetSourceName()));
  return n;
}

bool KNoiseFigureMeas::Compute(TOutputData& data) {
  KMeasurementSweep sweep;
  if (!ObtainSweep(sweep)) return false;
  TSimulator& source = *CachedSource();
  const std::vector<KNoiseRecord>* noise = NoiseOrNothing(source);
  if (noise == nullptr) {
    SetError(3, NoNoiseMessage(GetSourceName()));
    return false;
  }
  const auto n = static_cast<int32_t>(noise->size());
  if (n != data.PointCount()) throw std::logic_error("noise points and trace differ in length");
  const double r = source.NoiseReference();
  try {
    quill::fp::Guarded([&] {
      for (int32_t k = 1; k <= n; ++k) {
        const KNoiseRecord& point = (*noise)[static_cast<size_t>(k - 1)];
        double v = point.minimumNoiseFigure;
        if (which_ == kResistance) v = point.noiseResistance;
        if (which_ == kAtReference) v = NoiseFigureAt(point, r);
        data.SetX(k, point.frequency);
        data.SetValue(k, ToDb(v), 1);
      }
    });
  } catch (const TEvalError& e) {
    RecordMathError(e.Message());
    return false;
  }
  data.SetDataKind(DataKind());
  return true;
}

KGoptMeas::KGoptMeas(std::string sourceName, int32_t complexModifier, int32_t dbFlag)
    : TComplexMeasurement(std::move(sourceName), complexModifier, dbFlag) {
  SetKind(false, TOutputData::kReflection, false);
  SetLabel(quill::measure::BuildLabel("GOPT", {}, ComplexModifier(), DbFlag(), true));
}

complex KGoptMeas::ValueAt(const KComplexMatrix& /*m*/) const {
  throw std::logic_error("noise parameters have no value at a network point");
}

int32_t KGoptMeas::PointCount(TSimulator& source) {
  const int32_t n = NoiseCount(source);
  if (n == 0) SetError(3, NoNoiseMessage(GetSourceName()));
  return n;
}

bool KGoptMeas::Compute(TOutputData& data) {
  KMeasurementSweep sweep;
  if (!ObtainSweep(sweep)) return false;
  TSimulator& source = *CachedSource();
  const std::vector<KNoiseRecord>* noise = NoiseOrNothing(source);
  if (noise == nullptr) {
    SetError(3, NoNoiseMessage(GetSourceName()));
    return false;
  }
  const auto n = static_cast<int32_t>(noise->size());
  if (n != data.PointCount()) throw std::logic_error("noise points and trace differ in length");
  const double r = source.NoiseReference();
  try {
    quill::fp::Guarded([&] {
      for (int32_t k = 1; k <= n; ++k) {
        const KNoiseRecord& point = (*noise)[static_cast<size_t>(k - 1)];
        data.SetX(k, point.frequency);
        StoreValue(data, k, OptimumReflectionAt(point, r));
      }
    });
  } catch (const TEvalError& e) {
    RecordMathError(e.Message());
    return false;
  }
  data.SetDataKind(DataKind());
  return true;
}

void KGoptMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TComplexMeasurement::Write(out);
}

void KGoptMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TComplexMeasurement::Read(in, version);
}

void KNoiseFigureMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TRealMeasurement::Write(out);
}

void KNoiseFigureMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TRealMeasurement::Read(in, version);
}
