/*
 * Base of the measurement nodes in the dependency graph: it finds and caches its simulator source,
 * gets the S or Y sweep from it, keeps the trace list and streams its settings. UpdateData is the
 * entry point. It works only while the node is marked changed, keeps exactly one trace sized to
 * the source's point count and calls the subclass's Compute, clearing the error and the changed
 * mark only on success. This node's own failures are recorded at level 3, and failures of its
 * source at level 2.
 */
#include "measure/measurement.h"

#include <algorithm>
#include <cmath>

#include "datafile/simulator.h"
#include "depgraph/node_functions.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace {
constexpr int32_t kErrorLevel = 3;
constexpr int32_t kDependentErrorLevel = 2;
}  // namespace

// A new measurement has no traces yet: it starts marked as changed so that the next
// update computes it.
TMeasurement::TMeasurement() {
  MarkChanged(kMarkChanged);
}

TMeasurement::TMeasurement(std::string sourceName, int32_t complexModifier, int32_t dbFlag)
    : sourceName_(std::move(sourceName)),
      complexModifier_(complexModifier >= 0 && complexModifier <= 4 ? complexModifier : 0),
      dbFlag_(dbFlag) {
  MarkChanged(kMarkChanged);
}

TMeasurement::~TMeasurement() = default;

void TMeasurement::ForEachSource(TBiGraphNodeFunctionObject& fn) {
  // Only the cached source is reported, so before GetSource finds one the node lists no sources.
  if (cachedSource_ != nullptr) fn(*cachedSource_);
}

bool TMeasurement::DetachSource(TBiGraphNode& source) {
  // Detaches only when the given node is the cached source; the return value tells the caller
  // whether anything changed.
  if (cachedSource_ == nullptr || static_cast<TBiGraphNode*>(cachedSource_) != &source)
    return false;
  cachedSource_ = nullptr;
  return true;
}

int32_t TMeasurement::TraceDataCount() const {
  return static_cast<int32_t>(traceList_.size());
}

TOutputData* TMeasurement::GetTraceData(int32_t k) const {
  // No trace is handed out while the node is in error. Traces are numbered from the back, so k = 1
  // is the newest; with three traces, k = 1 reads index 2.
  if (GetErrorLevel() != 0 || k < 1 || static_cast<size_t>(k) > traceList_.size()) return nullptr;
  return traceList_[traceList_.size() - static_cast<size_t>(k)].get();
}

TSimulator* TMeasurement::GetSource() {
  if (cachedSource_ != nullptr) return cachedSource_;
  const bool dataFile = sourceKind_ == kDataFile;
  // Sources are looked up by a kind prefix followed by the source name, for example "FIL:" plus
  // the name for a data file.
  const std::string key = (dataFile ? "FIL:" : "LIN:") + sourceName_;
  if (sourceKind_ == kDataFile || sourceKind_ == kLinearCircuit)
    cachedSource_ = dynamic_cast<TSimulator*>(LookupSource(key, true));
  if (cachedSource_ == nullptr) {
    SetError(kErrorLevel, "Can't find " + std::string(dataFile ? "data file" : "linear circuit") +
                              " simulator for document '" + sourceName_ + "'");
  }
  return cachedSource_;
}

bool TMeasurement::ObtainSweep(KMeasurementSweep& sweep) {
  TSimulator* source = GetSource();
  if (source == nullptr) return false;
  const KYMatrixArray* y = nullptr;
  const KSMatrixArray* s = nullptr;
  // The display reference applies only to S sweeps; Y sweeps ignore it.
  const bool display = !useAdmittanceSweep_ && UsesDisplayReference();
  try {
    if (useAdmittanceSweep_) {
      y = source->GetY();
      if (y != nullptr) sweep = KMeasurementSweep(*y);
    } else {
      s = display ? source->GetDisplayS() : source->GetS();
      if (s != nullptr) sweep = KMeasurementSweep(*s);
    }
  } catch (const TBaseException&) {
    // The source (its data file) has recorded what went wrong; this node only depends on it.
    SetError(kDependentErrorLevel, "Error in simulation");
    return false;
  }
  // Also checked after a normal return, so a source that is already in error fails this node at
  // the dependent level.
  if (source->GetErrorLevel() != 0) {
    SetError(kDependentErrorLevel, "Error in simulation");
    return false;
  }
  // S was there but Y could not be derived: this measurement's own failure.
  if (useAdmittanceSweep_ && y == nullptr && !source->YError().empty()) {
    SetError(kErrorLevel, source->YError());
    return false;
  }
  // Likewise S at the display reference impedances.
  if (display && s == nullptr && !source->DisplayError().empty()) {
    SetError(kErrorLevel, source->DisplayError());
    return false;
  }
  // Reached once nothing above failed. A null matrix with no recorded error also gets here,
  // leaving the sweep empty.
  TakeSourceSettings(*source);
  return true;
}

bool TMeasurement::Compute(TOutputData& /*data*/) {
  // The base versions report failure; subclasses override them to produce data.
  return false;
}

bool TMeasurement::ValidateSource(const KComplexMatrix& /*first*/) {
  return false;
}

std::unique_ptr<TOutputData> TMeasurement::NewTraceData(int32_t pointCount) const {
  return std::make_unique<TOutputData>(pointCount, GetValueKind());
}

bool TMeasurement::UpdateData(int32_t /*mode*/) {
  // An unchanged node keeps its trace and reports success without recomputing.
  if (!IsChanged()) return true;
  try {
    KMeasurementSweep sweep;
    if (!ObtainSweep(sweep)) return false;
    // The point count comes from the cached source, which ObtainSweep has just set.
    const int32_t n = PointCount(*cachedSource_);
    // With no points, the traces are dropped and the update fails while the changed mark stays
    // set, so the next update tries again.
    if (n <= 0) {
      traceList_.clear();
      return false;
    }
    // A trace of the wrong length is discarded. Otherwise only the newest trace is kept and
    // reused, so three traces, for example, become one.
    if (!traceList_.empty() && traceList_.back()->PointCount() != n) traceList_.clear();
    if (traceList_.empty()) {
      traceList_.push_back(NewTraceData(n));
    } else if (traceList_.size() > 1) {
      traceList_.erase(traceList_.begin(), traceList_.end() - 1);
    }
    const bool ok = Compute(*traceList_.back());
    if (ok) {
      // On failure the changed mark stays set, so the next update computes again.
      ClearError();
      ClearMarks(kMarkChanged);
    }
    return ok;
  } catch (...) {
    SetError(kErrorLevel, "Unexpected exception in TMeasurement::UpdateData()");
    return false;
  }
}

void TMeasurement::SetLabel(std::string label) {
  label_ = std::move(label);
  // The node name is source, colon, label: source amp with label K gives amp:K.
  SetName(sourceName_ + ":" + label_);
}

void TMeasurement::SetKind(bool useAdmittanceSweep, int32_t dataKind, bool powerQuantity) {
  useAdmittanceSweep_ = useAdmittanceSweep;
  dataKind_ = dataKind;
  powerQuantity_ = powerQuantity;
}

double TMeasurement::ToDb(double v) const {
  if (dbFlag_ != 1) return v;
  // Power quantities use 10·log10 and others 20·log10. The magnitude is floored at 1e-40, so zero
  // gives -400 dB for a power quantity and -800 dB otherwise.
  return (powerQuantity_ ? 10.0 : 20.0) * std::log10(std::max(std::fabs(v), 1e-40));
}

bool TMeasurement::CheckPorts(const KComplexMatrix& first, std::initializer_list<int32_t> ports) {
  // Ports are checked against the row count of the first matrix, and the first bad port ends the
  // check; port 3 on a 2-port, for example, fails.
  const auto m = static_cast<int64_t>(first.Rows());
  for (int32_t p : ports) {
    if (p < 1) {
      SetError(kErrorLevel, "Port index below 1 in '" + sourceName_ + "'");
      return false;
    }
    if (p > m) {
      SetError(kErrorLevel, "Port index exceeds number of ports in '" + sourceName_ + "'");
      return false;
    }
  }
  return true;
}

bool TMeasurement::CheckTwoPort(const KComplexMatrix& first, const std::string& message) {
  if (first.Rows() == 2 && first.Cols() == 2) return true;
  SetError(kErrorLevel, message);
  return false;
}

void TMeasurement::RecordMathError(const std::string& message) {
  SetError(kErrorLevel, "Math error in measurement computation (" + message + ")");
}

void TMeasurement::Write(quill::KObjectStreamWriter& out) const {
  // The field order must match Read. The name is written first, but Read applies it only after all
  // the other fields have been read.
  out.WriteString(GetName());
  out.WriteString(sourceName_);
  out.WriteString(label_);
  out.WriteInt32(reservedA_);
  out.WriteInt32(reservedB_);
  out.WriteInt32(sourceKind_);
  out.WriteInt32(complexModifier_);
  out.WriteInt32(dbFlag_);
  out.WriteInt32(dataKind_);
  out.WriteBool(powerQuantity_);
  out.WriteBool(useAdmittanceSweep_);
}

void TMeasurement::Read(quill::KObjectStreamReader& in, uint32_t /*version*/) {
  std::string name = in.ReadString();
  sourceName_ = in.ReadString();
  label_ = in.ReadString();
  reservedA_ = in.ReadInt32();
  reservedB_ = in.ReadInt32();
  sourceKind_ = in.ReadInt32();
  complexModifier_ = in.ReadInt32();
  dbFlag_ = in.ReadInt32();
  dataKind_ = in.ReadInt32();
  powerQuantity_ = in.ReadBool();
  useAdmittanceSweep_ = in.ReadBool();
  // A modifier outside 0...4 fails the stream. On a failed read the method returns before touching
  // the source, the traces or the name, though the fields above already hold the values read.
  if (complexModifier_ < 0 || complexModifier_ > 4) in.Fail();
  if (in.Failed()) return;
  if (cachedSource_ != nullptr) {
    // Let go of the old source properly so its use count stays right.
    TBiGraphNode* old = cachedSource_;
    old->RemoveDependent(*this);
    cachedSource_ = nullptr;
  }
  // The old traces belong to the old settings; clearing them and marking the node changed makes
  // the next update recompute.
  traceList_.clear();
  SetName(name);
  MarkChanged(kMarkChanged);
}

bool TMeasurement::ReadBaseVersion(quill::KObjectStreamReader& in) {
  // Each subclass writes the word 1 before its base fields. Any other value fails the stream, and
  // the callers read on only while the stream is good.
  if (in.ReadWord() != 1) in.Fail();
  return !in.Failed();
}
