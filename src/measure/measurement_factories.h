#pragma once
// The measurement kinds of the catalogue: one template (with its factory) per kind.

#include <optional>

#include "measure/measurement.h"
#include "measure/object_template.h"

/// Factory of a port-parameter kind: [1] source name, [2] port 1, [3] port 2,
/// [4] complex modifier, [5] dB flag.
template <class Meas>
class KMODPortParameterT : public KObjectTemplate<TMeasurement> {
 public:
  KMODPortParameterT(const char* name, const char* description,
                     const char* category = "Port Parameters");
  std::unique_ptr<TMeasurement> Create(const std::vector<KArgument>& args) const override;
};

/// Factory of a scalar real kind: [1] source name, [2] complex modifier (ignored), [3] dB flag.
template <class Meas>
class KMODRealFigureT : public KObjectTemplate<TMeasurement> {
 public:
  KMODRealFigureT(const char* name, const char* description,
                  const char* category = "Real Measurements", int32_t resultKind = 1);
  std::unique_ptr<TMeasurement> Create(const std::vector<KArgument>& args) const override;
};

class TSParMeas;
class TYParMeas;
class TZParMeas;
class ThParMeas;
class TgParMeas;
class TABCDParMeas;
class TGMaxMeas;
class TKMeas;
class TB1Meas;
class KMaxStabGain;
class KMu1Meas;
class KMu2Meas;
class KUnilateralGainMeas;
class KPassivityMeas;
class KReciprocityMeas;

class KNfMinMeas;
class KRnMeas;
class KNf50Meas;
class KGoptMeas;
class KSddParMeas;
class KSdcParMeas;
class KScdParMeas;
class KSccParMeas;

class KMODTSParMeas : public KMODPortParameterT<TSParMeas> {
 public:
  KMODTSParMeas();
};
class KMODTYParMeas : public KMODPortParameterT<TYParMeas> {
 public:
  KMODTYParMeas();
};
class KMODTZParMeas : public KMODPortParameterT<TZParMeas> {
 public:
  KMODTZParMeas();
};
class KMODThParMeas : public KMODPortParameterT<ThParMeas> {
 public:
  KMODThParMeas();
};
class KMODTgParMeas : public KMODPortParameterT<TgParMeas> {
 public:
  KMODTgParMeas();
};
class KMODTABCDParMeas : public KMODPortParameterT<TABCDParMeas> {
 public:
  KMODTABCDParMeas();
};
class KMODTGMaxMeas : public KMODRealFigureT<TGMaxMeas> {
 public:
  KMODTGMaxMeas();
};
class KMODTKMeas : public KMODRealFigureT<TKMeas> {
 public:
  KMODTKMeas();
};
class KMODTB1Meas : public KMODRealFigureT<TB1Meas> {
 public:
  KMODTB1Meas();
};
class KMODKMaxStabGain : public KMODRealFigureT<KMaxStabGain> {
 public:
  KMODKMaxStabGain();
};
class KMODKMu1Meas : public KMODRealFigureT<KMu1Meas> {
 public:
  KMODKMu1Meas();
};
class KMODKMu2Meas : public KMODRealFigureT<KMu2Meas> {
 public:
  KMODKMu2Meas();
};
class KMODKUnilateralGainMeas : public KMODRealFigureT<KUnilateralGainMeas> {
 public:
  KMODKUnilateralGainMeas();
};
class KMODKPassivityMeas : public KMODRealFigureT<KPassivityMeas> {
 public:
  KMODKPassivityMeas();
};
class KMODKReciprocityMeas : public KMODRealFigureT<KReciprocityMeas> {
 public:
  KMODKReciprocityMeas();
};

/// Factory of VSWR: [1] source name, [2] port, [3] complex modifier (ignored), [4] dB flag.
class KMODKVSWRMeas : public KObjectTemplate<TMeasurement> {
 public:
  KMODKVSWRMeas();
  std::unique_ptr<TMeasurement> Create(const std::vector<KArgument>& args) const override;
};

/// Factory of group delay of one port-parameter kind: [1] source name, [2] port 1,
/// [3] port 2, [4] aperture (points each side, 0 for the gradient), [5] complex modifier
/// and [6] dB flag (both ignored).
class KMODGroupDelay : public KObjectTemplate<TMeasurement> {
 public:
  explicit KMODGroupDelay(const std::string& innerName);
  std::unique_ptr<TMeasurement> Create(const std::vector<KArgument>& args) const override;

 private:
  std::string innerName_;
};

/// Factory of the unwrapped phase of one port-parameter kind: [1] source name, [2] port 1,
/// [3] port 2, [4] complex modifier and [5] dB flag (both ignored).
class KMODUnwrappedPhase : public KObjectTemplate<TMeasurement> {
 public:
  explicit KMODUnwrappedPhase(const std::string& innerName);
  std::unique_ptr<TMeasurement> Create(const std::vector<KArgument>& args) const override;

 private:
  std::string innerName_;
};

/// Mixed-mode S-parameters of a file with 2N ports, in a category of their own.
class KMODKSddParMeas : public KMODPortParameterT<KSddParMeas> {
 public:
  KMODKSddParMeas();
};
class KMODKSdcParMeas : public KMODPortParameterT<KSdcParMeas> {
 public:
  KMODKSdcParMeas();
};
class KMODKScdParMeas : public KMODPortParameterT<KScdParMeas> {
 public:
  KMODKScdParMeas();
};
class KMODKSccParMeas : public KMODPortParameterT<KSccParMeas> {
 public:
  KMODKSccParMeas();
};

/// The noise parameters of a 2-port with noise data, in a category of their own.
class KMODKNfMinMeas : public KMODRealFigureT<KNfMinMeas> {
 public:
  KMODKNfMinMeas();
};
class KMODKRnMeas : public KMODRealFigureT<KRnMeas> {
 public:
  KMODKRnMeas();
};
class KMODKNf50Meas : public KMODRealFigureT<KNf50Meas> {
 public:
  KMODKNf50Meas();
};
/// GOPT is complex: the same arguments as a real figure, the modifier taken.
class KMODKGoptMeas : public KMODRealFigureT<KGoptMeas> {
 public:
  KMODKGoptMeas();
};
