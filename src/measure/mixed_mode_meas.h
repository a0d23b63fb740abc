#pragma once
// Mixed-mode S-parameters SDD[i,j], SDC[i,j], SCD[i,j] and SCC[i,j] of a data file with 2N
// ports, i and j logical ports 1 ... N: the first letter after S is the mode of the wave
// leaving logical port i, the second that of the wave entering logical port j. Which ports
// form a logical port is the data file's setting (its port pairing).

#include "measure/port_parameter.h"
#include "netmath/mixed_mode.h"

class KMixedModeMeas : public TPortParameter {
 public:
  bool ValidateSource(const KComplexMatrix& first) override;
  complex ValueAt(const KComplexMatrix& m) const override;
  void TakeSourceSettings(TSimulator& source) override { pairing_ = source.PortPairing(); }

  void Write(quill::KObjectStreamWriter& out) const override;
  void Read(quill::KObjectStreamReader& in, uint32_t version) override;

 protected:
  KMixedModeMeas(KSignalMode outMode, KSignalMode inMode) : out_(outMode), in_(inMode) {}
  KMixedModeMeas(const char* shortName, KSignalMode outMode, KSignalMode inMode,
                 std::string sourceName, int32_t port1, int32_t port2, int32_t complexModifier,
                 int32_t dbFlag);

 private:
  KSignalMode out_;
  KSignalMode in_;
  KPortPairing pairing_ = kPairAdjacent;
};

/// Differential out, differential in.
class KSddParMeas : public KMixedModeMeas {
 public:
  KSddParMeas() : KMixedModeMeas(kModeDifferential, kModeDifferential) {}
  KSddParMeas(std::string sourceName, int32_t port1, int32_t port2, int32_t complexModifier,
              int32_t dbFlag)
      : KMixedModeMeas("SDD", kModeDifferential, kModeDifferential, std::move(sourceName), port1,
                       port2, complexModifier, dbFlag) {}
  std::string StreamableName() const override { return "KSddParMeas"; }
};

/// Differential out, common in.
class KSdcParMeas : public KMixedModeMeas {
 public:
  KSdcParMeas() : KMixedModeMeas(kModeDifferential, kModeCommon) {}
  KSdcParMeas(std::string sourceName, int32_t port1, int32_t port2, int32_t complexModifier,
              int32_t dbFlag)
      : KMixedModeMeas("SDC", kModeDifferential, kModeCommon, std::move(sourceName), port1, port2,
                       complexModifier, dbFlag) {}
  std::string StreamableName() const override { return "KSdcParMeas"; }
};

/// Common out, differential in.
class KScdParMeas : public KMixedModeMeas {
 public:
  KScdParMeas() : KMixedModeMeas(kModeCommon, kModeDifferential) {}
  KScdParMeas(std::string sourceName, int32_t port1, int32_t port2, int32_t complexModifier,
              int32_t dbFlag)
      : KMixedModeMeas("SCD", kModeCommon, kModeDifferential, std::move(sourceName), port1, port2,
                       complexModifier, dbFlag) {}
  std::string StreamableName() const override { return "KScdParMeas"; }
};

/// Common out, common in.
class KSccParMeas : public KMixedModeMeas {
 public:
  KSccParMeas() : KMixedModeMeas(kModeCommon, kModeCommon) {}
  KSccParMeas(std::string sourceName, int32_t port1, int32_t port2, int32_t complexModifier,
              int32_t dbFlag)
      : KMixedModeMeas("SCC", kModeCommon, kModeCommon, std::move(sourceName), port1, port2,
                       complexModifier, dbFlag) {}
  std::string StreamableName() const override { return "KSccParMeas"; }
};
