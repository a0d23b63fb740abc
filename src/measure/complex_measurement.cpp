/*
 * Computes a complex-valued measurement over its source's sweep and stores one value per point in
 * a trace. Compute obtains the sweep and validates its first matrix. It then writes frequency and
 * value point by point inside the floating-point guard, turning an evaluation error into a math
 * error on this node. StoreValue reduces each complex value by the modifier or keeps both parts.
 */
#include "measure/complex_measurement.h"

#include <numbers>

#include "datafile/simulator.h"
#include "measure/measurement_name.h"
#include "platform/fp_errors.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"
#include "units/units.h"

bool TComplexMeasurement::Compute(TOutputData& data) {
  KMeasurementSweep sweep;
  if (!ObtainSweep(sweep)) return false;
  const int32_t n = sweep.Count();
  if (n > 0 && !ValidateSource(sweep.At(1))) return false;
  // The trace was sized by UpdateData from the source's point count, so a sweep of a different
  // length is a logic error rather than bad input.
  if (n != data.PointCount()) throw std::logic_error("sweep and trace differ in length");
  TSimulator& source = *CachedSource();
  try {
    quill::fp::Guarded([&] {
      for (int32_t k = 1; k <= n; ++k) {
        data.SetX(k, source.FrequencyAt(k));
        StoreValue(data, k, ValueAt(sweep.At(k)));
      }
    });
  } catch (const TEvalError& e) {
    RecordMathError(e.Message());
    return false;
  }
  data.SetDataKind(DataKind());
  data.SetRefImpedance(50.0);
  return true;
}

void TComplexMeasurement::StoreValue(TOutputData& data, int32_t k, const complex& v) const {
  double r = 0.0;
  switch (ComplexModifier()) {
    case quill::measure::kRealPart:
      r = v.real();
      break;
    case quill::measure::kImagPart:
      r = v.imag();
      break;
    case quill::measure::kMagnitude:
      r = abs(v);
      break;
    case quill::measure::kAngle:
      // Divides the angle in radians by the unit factor. With a factor of π/180, for example, π/2
      // becomes 90.
      r = arg(v) / UnitFactor(kUnitAngle);
      break;
    default:
      data.SetValue(k, v.real(), 1);
      data.SetValue(k, v.imag(), 2);
      return;
  }
  // Reduced values pass through ToDb, which changes them only when dB is asked. Modifier 0 returns
  // above without any dB conversion.
  data.SetValue(k, ToDb(r), 1);
}

void TComplexMeasurement::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TMeasurement::Write(out);
}

void TComplexMeasurement::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TMeasurement::Read(in, version);
}
