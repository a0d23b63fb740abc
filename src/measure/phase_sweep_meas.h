#pragma once
// A real measurement derived from the phase of a complex one over the whole sweep (its
// unwrapped phase, its group delay). The complex measurement (S[2,1], Z[1,1], ...) is held
// as a private object built from the catalogue: its kind, port checks and errors are used
// as they are.

#include <memory>
#include <span>
#include <string>

#include "measure/complex_measurement.h"
#include "measure/real_measurement.h"

class TPhaseSweepMeas : public TRealMeasurement {
 public:
  bool Compute(TOutputData& data) override;
  double ValueAt(const KComplexMatrix& m) const override;
  bool UsesDisplayReference() const override {
    return inner_ == nullptr || inner_->UsesDisplayReference();
  }
  void TakeSourceSettings(TSimulator& source) override {
    if (inner_ != nullptr) inner_->TakeSourceSettings(source);
  }
  /// The complex measurement's label, e.g. S[2,1].
  const std::string& InnerLabel() const { return innerLabel_; }

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;

 protected:
  TPhaseSweepMeas() = default;
  /// innerName is a port-parameter kind of the catalogue (S, Y, Z, H, G, ABCD, SDD ...).
  TPhaseSweepMeas(std::string sourceName, const std::string& innerName, int32_t port1,
                  int32_t port2);

  /// The label around the inner one; called once the inner label is known.
  virtual std::string MakeLabel() const = 0;
  /// Turns the unwrapped phase (radians) at the angular frequencies omega into the values.
  virtual void Finish(std::span<const double> phase, std::span<const double> omega,
                      std::span<double> values) const = 0;
  /// The fewest points the kind can be computed on, and the message when there are fewer.
  virtual int32_t MinimumPoints() const { return 1; }
  virtual std::string TooFewPointsMessage() const { return {}; }

  void Relabel() { SetLabel(MakeLabel()); }

 private:
  void MakeInner();

  std::string innerLabel_;
  std::unique_ptr<TComplexMeasurement> inner_;
};
