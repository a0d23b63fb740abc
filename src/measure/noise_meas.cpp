/*
 * Reads noise parameters from a data file's noise records rather than from network matrices.
 * TNoiseKind::Compute fetches the sweep, the noise points and the source's reference resistance.
 * It then fills one trace point per record through the subclass's StorePoint inside a
 * floating-point guard, turning math errors into a recorded error. KNoiseFigureMeas stores NFmin,
 * Rn or the noise figure at that resistance, and KGoptMeas the optimum reflection referred to it.
 * ValueAt of both throws.
 */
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
  // g is the reflection of r against the 50 ohm data reference; r = 50 gives g = 0 and returns
  // gamma unchanged.
  const double g = (r - kNoiseDataReference) / (r + kNoiseDataReference);
  return (gamma - g) / (1.0 - g * gamma);
}

double NoiseFigureAt(const KNoiseRecord& point, double r) {
  // F = Fmin + Rn / Gs |Ys - Yopt|^2 with the source admittance Ys = 1 / r; Yopt from the
  // optimum reflection at 50 ohm, in the form that stays finite for an open.
  const complex gamma(point.optimumReflection.real(), point.optimumReflection.imag());
  // gamma = 0 gives 1/50 S, an optimum source of 50 ohm.
  const complex yopt = (1.0 - gamma) / (kNoiseDataReference * (1.0 + gamma));
  // The dB figure becomes a linear factor, so 3 dB is about 2.0.
  const double fmin = std::pow(10.0, point.minimumNoiseFigure / 10.0);
  // Rn / Gs is written as Rn * r; for r = 50 and gamma = 0 the norm term is 0, so F equals Fmin.
  const double f = fmin + point.noiseResistance * r * norm(1.0 / r - yopt);
  return 10.0 * std::log10(f);
}

namespace {

/// The source's noise points; null when the file has none.
const std::vector<KNoiseRecord>* NoiseOrNothing(TSimulator& source) {
  const std::vector<KNoiseRecord>* noise = source.GetNoise();
  // An empty list counts as none, so Compute reports missing noise data in both cases.
  return noise != nullptr && !noise->empty() ? noise : nullptr;
}

}  // namespace

template <class Base>
int32_t TNoiseKind<Base>::PointCount(TSimulator& source) {
  const int32_t n = NoiseCount(source);
  // The error is recorded, but 0 is still returned to the caller.
  if (n == 0) this->SetError(3, NoNoiseMessage(this->GetSourceName()));
  return n;
}

template <class Base>
bool TNoiseKind<Base>::Compute(TOutputData& data) {
  KMeasurementSweep sweep;
  if (!this->ObtainSweep(sweep)) return false;
  TSimulator& source = *this->CachedSource();
  const std::vector<KNoiseRecord>* noise = NoiseOrNothing(source);
  if (noise == nullptr) {
    this->SetError(3, NoNoiseMessage(this->GetSourceName()));
    return false;
  }
  const auto n = static_cast<int32_t>(noise->size());
  // The trace must already hold one point per noise record; a mismatch throws instead of writing
  // out of range.
  if (n != data.PointCount()) throw std::logic_error("noise points and trace differ in length");
  const double r = source.NoiseReference();
  try {
    quill::fp::Guarded([&] {
      // Trace points are 1-based and records 0-based, hence k - 1.
      for (int32_t k = 1; k <= n; ++k) {
        const KNoiseRecord& point = (*noise)[static_cast<size_t>(k - 1)];
        data.SetX(k, point.frequency);
        StorePoint(data, k, point, r);
      }
    });
  } catch (const TEvalError& e) {
    this->RecordMathError(e.Message());
    return false;
  }
  data.SetDataKind(this->DataKind());
  return true;
}

template <class Base>
void TNoiseKind<Base>::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  Base::Write(out);
}

template <class Base>
void TNoiseKind<Base>::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (Base::ReadBaseVersion(in)) Base::Read(in, version);
}

// The template bodies live in this file, so both bases used by the kinds below are instantiated
// here.
template class TNoiseKind<TRealMeasurement>;
template class TNoiseKind<TComplexMeasurement>;

KNoiseFigureMeas::KNoiseFigureMeas(Which which, const char* shortName, std::string sourceName,
                                   int32_t dbFlag)
    : TNoiseKind(std::move(sourceName), dbFlag), which_(which) {
  SetKind(false, TOutputData::kNone, false);
  SetLabel(quill::measure::BuildLabel(shortName, {}, 0, DbFlag(), false));
}

double KNoiseFigureMeas::ValueAt(const KComplexMatrix& /*m*/) const {
  throw std::logic_error("noise parameters have no value at a network point");
}

void KNoiseFigureMeas::StorePoint(TOutputData& data, int32_t k, const KNoiseRecord& point,
                                  double r) const {
  // NFmin is the default, and the two ifs replace it for Rn or for the figure at r.
  double v = point.minimumNoiseFigure;
  if (which_ == kResistance) v = point.noiseResistance;
  if (which_ == kAtReference) v = NoiseFigureAt(point, r);
  data.SetValue(k, ToDb(v), 1);
}

KGoptMeas::KGoptMeas(std::string sourceName, int32_t complexModifier, int32_t dbFlag)
    : TNoiseKind(std::move(sourceName), complexModifier, dbFlag) {
  SetKind(false, TOutputData::kReflection, false);
  SetLabel(quill::measure::BuildLabel("GOPT", {}, ComplexModifier(), DbFlag(), true));
}

complex KGoptMeas::ValueAt(const KComplexMatrix& /*m*/) const {
  throw std::logic_error("noise parameters have no value at a network point");
}

void KGoptMeas::StorePoint(TOutputData& data, int32_t k, const KNoiseRecord& point,
                           double r) const {
  // The complex reflection goes to StoreValue of the complex base, which applies the modifier.
  StoreValue(data, k, OptimumReflectionAt(point, r));
}
