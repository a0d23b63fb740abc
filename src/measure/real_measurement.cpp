/*
 * Fills a real trace point by point: the sweep is obtained and its first point checked, then each
 * point's frequency and the ToDb of the kind's value are written inside a floating-point guard.
 */
#include "measure/real_measurement.h"

#include "datafile/simulator.h"
#include "platform/fp_errors.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

bool TRealMeasurement::Compute(TOutputData& data) {
  KMeasurementSweep sweep;
  if (!ObtainSweep(sweep)) return false;
  const int32_t n = sweep.Count();
  if (n > 0 && !ValidateSource(sweep.At(1))) return false;
  // A length mismatch throws rather than recording a message.
  if (n != data.PointCount()) throw std::logic_error("sweep and trace differ in length");
  TSimulator& source = *CachedSource();
  // A math error stops the loop part way, leaving earlier points written and returning false.
  try {
    quill::fp::Guarded([&] {
      for (int32_t k = 1; k <= n; ++k) {
        data.SetX(k, source.FrequencyAt(k));
        data.SetValue(k, ToDb(ValueAt(sweep.At(k))), 1);
      }
    });
  } catch (const TEvalError& e) {
    RecordMathError(e.Message());
    return false;
  }
  data.SetDataKind(DataKind());
  return true;
}

void TRealMeasurement::Write(quill::KObjectStreamWriter& out) const {
  out.WriteWord(1);
  TMeasurement::Write(out);
}

void TRealMeasurement::Read(quill::KObjectStreamReader& in, uint32_t version) {
  if (ReadBaseVersion(in)) TMeasurement::Read(in, version);
}
