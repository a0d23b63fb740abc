#pragma once
// A measurement turns the sweep of one data file into one trace: at every frequency point
// it derives one quantity from the point's network-parameter matrix. Measurements are
// dependency-graph nodes named source + ":" + label; one object exists per name.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datafile/simulator.h"
#include "depgraph/bi_graph_node.h"
#include "measure/graph_measurement.h"
#include "measure/output_data.h"
#include "netmath/complex_matrix.h"
#include "platform/streamable.h"

/// The matrices a measurement reads: the source's S- or Y-parameter sweep.
class KMeasurementSweep {
 public:
  KMeasurementSweep() = default;
  explicit KMeasurementSweep(const KSMatrixArray& s) : s_(&s), count_(s.Count()) {}
  explicit KMeasurementSweep(const KYMatrixArray& y) : y_(&y), count_(y.Count()) {}

  int32_t Count() const { return count_; }
  /// Matrix of point k (1 ... Count()). The sweep has one working matrix: the reference
  /// stays good until the next call.
  const KComplexMatrix& At(int32_t k) const {
    if (s_ != nullptr) {
      s_->Get(k, sPoint_);
      return sPoint_;
    }
    y_->Get(k, yPoint_);
    return yPoint_;
  }

 private:
  const KSMatrixArray* s_ = nullptr;
  const KYMatrixArray* y_ = nullptr;
  int32_t count_ = 0;
  mutable SMatrix sPoint_;
  mutable YMatrix yPoint_;
};

class TMeasurement : public TBiGraphNode,
                     public quill::KStreamable,
                     public quill::KGraphMeasurement {
 public:
  /// sourceKind values.
  enum : int32_t { kLinearCircuit = 0, kDataFile = 3 };

  ~TMeasurement() override;

  // Dependency-graph node: the one source is the cached simulator.
  void ForEachSource(TBiGraphNodeFunctionObject& fn) override;
  bool DetachSource(TBiGraphNode& source) override;

  /// Number of trace data objects held.
  int32_t TraceDataCount() const override;
  /// The k-th trace counted from the newest (1); null in an error state or out of range.
  TOutputData* GetTraceData(int32_t k) const override;
  std::string GetSourceName() const override { return sourceName_; }
  std::string GetLabel() const override { return label_; }
  /// The last update recorded an error on the measurement or on what it depends on.
  bool InErrorState() const override { return GetErrorLevel() != 0; }
  bool IsPowerQuantity() const override { return powerQuantity_; }
  /// 1 real, 2 complex.
  virtual int32_t GetValueKind() const { return 1; }
  virtual std::pair<int32_t, int32_t> ReservedPair() const { return {2, 0}; }
  /// The simulator that supplies the sweep, found by name and cached; null (with an error
  /// recorded) when there is none.
  virtual TSimulator* GetSource();
  /// An S-based kind is taken at the data file's display reference impedances; a kind
  /// that only uses S as the network's description (Z from S at 50 ohm) says no.
  virtual bool UsesDisplayReference() const { return true; }
  /// The number of points the kind computes: the source's frequency count (the noise kinds
  /// have one per noise point).
  virtual int32_t PointCount(TSimulator& source) { return source.FrequencyCount(); }
  /// Takes what the kind needs of the source's settings besides the sweep (the port
  /// pairing of mixed-mode kinds); called whenever a sweep was obtained.
  virtual void TakeSourceSettings(TSimulator& /*source*/) {}
  /// Fills data with the values at every point of the sweep.
  virtual bool Compute(TOutputData& data);
  /// Checks the first point's matrix before a computation; records why it fails.
  virtual bool ValidateSource(const KComplexMatrix& first);
  /// A new trace for pointCount points with GetValueKind() value columns.
  virtual std::unique_ptr<TOutputData> NewTraceData(int32_t pointCount) const;

  /// Brings the traces up to date when the node is marked changed (mode 1).
  bool UpdateData(int32_t mode);

  int32_t SourceKind() const { return sourceKind_; }
  int32_t ComplexModifier() const { return complexModifier_; }
  int32_t DbFlag() const { return dbFlag_; }
  bool PowerQuantity() const { return powerQuantity_; }
  bool UseAdmittanceSweep() const { return useAdmittanceSweep_; }
  int32_t DataKind() const { return dataKind_; }
  TSimulator* CachedSource() const { return cachedSource_; }

  /// Persistent form: the TMeasurement part. Each subclass writes the version word 1, then
  /// its base class's part, then its own fields.
  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;

 protected:
  TMeasurement();
  TMeasurement(std::string sourceName, int32_t complexModifier, int32_t dbFlag);

  /// Sets the label and renames the node to sourceName + ":" + label.
  void SetLabel(std::string label);
  void SetKind(bool useAdmittanceSweep, int32_t dataKind, bool powerQuantity);
  void SetComplexModifier(int32_t modifier) { complexModifier_ = modifier; }

  /// The sweep to compute on, or nothing (with the reason recorded).
  bool ObtainSweep(KMeasurementSweep& sweep);
  /// Converts a real result to dB when dbFlag is 1 (|v| clamped at 1e-40).
  double ToDb(double v) const;
  /// Records the port message and returns false unless 1 <= port <= ports for every port.
  bool CheckPorts(const KComplexMatrix& first, std::initializer_list<int32_t> ports);
  /// Records message and returns false unless the matrix is a 2-port.
  bool CheckTwoPort(const KComplexMatrix& first, const std::string& message);
  /// Records a math error at level 3.
  void RecordMathError(const std::string& message);

  /// Reads the version word that precedes a base-class part; fails the stream unless it is 1.
  static bool ReadBaseVersion(quill::KObjectStreamReader& in);

 private:
  std::string sourceName_;
  TSimulator* cachedSource_ = nullptr;
  int32_t reservedA_ = 2;
  int32_t reservedB_ = 1;
  int32_t sourceKind_ = kDataFile;
  int32_t complexModifier_ = 0;
  int32_t dbFlag_ = 0;
  bool powerQuantity_ = false;
  bool useAdmittanceSweep_ = true;
  int32_t dataKind_ = TOutputData::kNone;
  std::string label_;
  std::vector<std::unique_ptr<TOutputData>> traceList_;  // newest last
};
