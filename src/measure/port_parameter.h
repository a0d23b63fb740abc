#pragma once
// A complex measurement of one element (port1, port2) of a network-parameter matrix.

#include "measure/complex_measurement.h"

class TPortParameter : public TComplexMeasurement {
 public:
  int32_t Port1() const { return port1_; }
  int32_t Port2() const { return port2_; }

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;

 protected:
  TPortParameter() = default;
  /// Builds the label from shortName, the ports, the modifier wrap and dB.
  TPortParameter(const std::string& shortName, std::string sourceName, int32_t port1, int32_t port2,
                 int32_t complexModifier, int32_t dbFlag);

  /// The port check of S, Y and Z.
  bool CheckElement(const KComplexMatrix& first) { return CheckPorts(first, {port1_, port2_}); }
  unsigned Row() const { return static_cast<unsigned>(port1_); }
  unsigned Col() const { return static_cast<unsigned>(port2_); }

 private:
  int32_t port1_ = 1;
  int32_t port2_ = 1;
};
