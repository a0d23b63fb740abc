#pragma once
// KFileDataSimulator: the sweeps of one data file. It copies the document's points, or
// resamples them onto a uniform grid when the file is marked for interpolation, and
// derives Y from S once per load.

#include <functional>
#include <string>

#include "datafile/file_data_document.h"
#include "datafile/interp_settings.h"
#include "datafile/simulator.h"

class KFileDataSimulator : public TLinearSimulator {
 public:
  static constexpr const char* kPrefix = "FIL:";

  /// Named "FIL:" + documentName; finds its document by name through its container.
  explicit KFileDataSimulator(const std::string& documentName);
  /// Bound to a document directly (a simulator used outside a project).
  explicit KFileDataSimulator(KFileDataDocument& document);
  ~KFileDataSimulator() override;

  /// The project's interpolation settings (not owned); the defaults without them.
  void SetInterpSettings(const KInterpSettings* settings) { settings_ = settings; }
  /// Called with true before and false after an interpolation (the wait cursor).
  static void SetBusyIndicator(std::function<void(bool)> indicator);

  const KSMatrixArray* GetS() override;
  const KYMatrixArray* GetY() override;
  std::string YError() const override { return yError_; }
  const KSMatrixArray* GetDisplayS() override;
  std::string DisplayError() const override { return displayError_; }
  KPortPairing PortPairing() override;
  const std::vector<KNoiseRecord>* GetNoise() override;
  double NoiseReference() override;
  int FrequencyCount() override;
  double FrequencyAt(int i) override;

  /// The part of the name after the first ':'.
  std::string DocumentName() const;

  void ForEachSource(TBiGraphNodeFunctionObject& fn) override;
  bool DetachSource(TBiGraphNode& source) override;

 private:
  KFileDataDocument* FindDocument();
  /// Brings the arrays up to date from the document; null when there is no document.
  const KSMatrixArray* Update();
  void Interpolate(KFileDataDocument& document, int n, int count, int outputCount);

  KFileDataDocument* document_ = nullptr;
  const KInterpSettings* settings_ = nullptr;
  KSMatrixArray s_;
  KYMatrixArray y_;
  KRealVector frequencies_;
  bool yOutOfDate_ = true;
  std::string yError_;
  KSMatrixArray displayS_;
  bool displayOutOfDate_ = true;
  std::string displayError_;
};
