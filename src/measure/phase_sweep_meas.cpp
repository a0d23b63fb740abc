/*
 * Builds the wrapped complex measurement from the catalogue using the source name and inner label.
 * A real trace is then made by collecting that measurement's phase at every point and handing the
 * whole phase and angular-frequency arrays to the subclass's Finish. Failures of the inner
 * measurement's source check are reported as this measurement's own error. The inner label is
 * streamed after the base data, and the inner measurement is rebuilt on reading.
 */
#include "measure/phase_sweep_meas.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "datafile/simulator.h"
#include "measure/measurement_catalogue.h"
#include "measure/measurement_name.h"
#include "platform/fp_errors.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace {
constexpr int32_t kErrorLevel = 3;
}  // namespace

TPhaseSweepMeas::TPhaseSweepMeas(std::string sourceName, const std::string& innerName,
                                 int32_t port1, int32_t port2)
    : TRealMeasurement(std::move(sourceName), 0),
      innerLabel_(quill::measure::BuildLabel(innerName, {port1, port2}, 0, 0, true)) {
  MakeInner();
}

void TPhaseSweepMeas::MakeInner() {
  inner_.reset();
  // Only a result that is a TComplexMeasurement is kept. Any other object is destroyed with made,
  // leaving inner_ null so that Compute reports the error. The admittance-sweep flag then follows
  // the inner kind.
  std::unique_ptr<TMeasurement> made =
      MeasurementCatalogue().CreateFromName(GetSourceName() + ":" + innerLabel_);
  if (auto* complexKind = dynamic_cast<TComplexMeasurement*>(made.get())) {
    made.release();
    inner_.reset(complexKind);
  }
  SetKind(inner_ ? inner_->UseAdmittanceSweep() : false, TOutputData::kNone, false);
}

double TPhaseSweepMeas::ValueAt(const KComplexMatrix& m) const {
  return inner_ ? arg(inner_->ValueAt(m)) : 0.0;
}

bool TPhaseSweepMeas::Compute(TOutputData& data) {
  if (!inner_) {
    SetError(kErrorLevel, "'" + innerLabel_ + "' is not a complex measurement");
    return false;
  }
  KMeasurementSweep sweep;
  if (!ObtainSweep(sweep)) return false;
  const int32_t n = sweep.Count();
  if (n > 0 && !ValidateSource(sweep.At(1))) return false;
  if (n > 0 && !inner_->ValidateSource(sweep.At(1))) {
    const TBaseException* e = inner_->GetError();
    SetError(kErrorLevel, e != nullptr ? e->Message() : "Error in '" + innerLabel_ + "'");
    return false;
  }
  // Checked after the source checks, so a port error is reported before any too-few-points
  // message.
  if (n < MinimumPoints()) {
    SetError(kErrorLevel, TooFewPointsMessage());
    return false;
  }
  if (n != data.PointCount()) throw std::logic_error("sweep and trace differ in length");
  TSimulator& source = *CachedSource();
  const auto count = static_cast<size_t>(n);
  std::vector<double> phase(count);
  std::vector<double> omega(count);
  std::vector<double> values(count);
  try {
    // Phases for all points are gathered before Finish runs, because Finish works on the whole
    // sweep. Values reach data only after the guarded block succeeds, so a math error leaves the
    // value column unwritten even though frequencies were set.
    quill::fp::Guarded([&] {
      for (int32_t k = 1; k <= n; ++k) {
        const double f = source.FrequencyAt(k);
        data.SetX(k, f);
        omega[static_cast<size_t>(k - 1)] = 2.0 * std::numbers::pi * f;
        phase[static_cast<size_t>(k - 1)] = arg(inner_->ValueAt(sweep.At(k)));
      }
      Finish(phase, omega, values);
    });
  } catch (const TEvalError& e) {
    RecordMathError(e.Message());
    return false;
  }
  for (int32_t k = 1; k <= n; ++k)
    data.SetValue(k, values[static_cast<size_t>(k - 1)], 1);
  data.SetDataKind(DataKind());
  return true;
}

void TPhaseSweepMeas::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TRealMeasurement::Write(out);
  out.WriteString(innerLabel_);
}

void TPhaseSweepMeas::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (!ReadBaseVersion(in)) return;
  TRealMeasurement::Read(in, version);
  innerLabel_ = in.ReadString();
  if (in.Failed()) return;
  MakeInner();
  // A stored label that names no complex kind is damage, not a measurement.
  if (!inner_) in.Fail();
}
