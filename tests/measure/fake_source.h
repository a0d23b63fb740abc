#pragma once
// A simulator that serves given S-matrices (and the Y derived from them), placed in a
// container chain like the project's: measurement manager -> simulator container.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "datafile/simulator.h"
#include "depgraph/owning_node_container.h"
#include "measure/measurement_manager.h"
#include "netmath/conversions.h"
#include "netmath/s_matrix.h"
#include "netmath/y_matrix.h"

using Points = std::vector<std::vector<complex>>;

class TFakeSimulator : public TSimulator {
 public:
  explicit TFakeSimulator(const std::string& name) : TSimulator("FIL:" + name) {}

  /// Replaces the sweep; each point is a row-major list of S elements.
  void SetPoints(const std::vector<double>& freqs, const Points& s) {
    freqs_ = freqs;
    const int count = static_cast<int>(s.size());
    const int n = s.empty() ? 0 : static_cast<int>(std::lround(std::sqrt(s[0].size())));
    s_.Shape(count, n);
    y_.Shape(count, n);
    yFails_ = false;
    for (int k = 1; k <= count; ++k) {
      const auto& elements = s[static_cast<size_t>(k - 1)];
      const auto un = static_cast<unsigned>(n);
      SMatrix point(un);
      for (unsigned i = 1; i <= un; ++i)
        for (unsigned j = 1; j <= un; ++j)
          point(i, j) = elements[(i - 1) * un + (j - 1)];
      s_.Set(k, point);
      try {
        YMatrix y(un);
        SToY(point, complex(50.0), y);
        y_.Set(k, y);
      } catch (const TEvalError&) {
        yFails_ = true;
      }
    }
    MarkChanged(kMarkChanged);
  }

  // Like a real simulator, serving the sweep makes it current again.
  const KSMatrixArray* GetS() override {
    ClearMarks(kMarkChanged | kMarkCreated);
    return &s_;
  }
  const KYMatrixArray* GetY() override { return yFails_ ? nullptr : &y_; }
  std::string YError() const override {
    return yFails_ ? "Error in Y-Parameter conversion -> Singular matrix" : std::string();
  }
  int FrequencyCount() override { return static_cast<int>(freqs_.size()); }
  double FrequencyAt(int i) override { return freqs_.at(static_cast<size_t>(i - 1)); }

 private:
  std::vector<double> freqs_;
  KSMatrixArray s_;
  KYMatrixArray y_;
  bool yFails_ = false;
};

/// A measurement manager whose chain ends at a container holding fake simulators.
struct TFakeProject {
  TOwningNodeContainer simulators{kContainerSimulators, "SimulatorManager"};
  TMeasurementManager measurements;

  TFakeProject() { measurements.LinkContainer(simulators); }

  TFakeSimulator& AddSource(const std::string& name, const std::vector<double>& freqs,
                            const Points& s) {
    auto sim = std::make_unique<TFakeSimulator>(name);
    sim->SetPoints(freqs, s);
    auto& ref = *sim;
    simulators.AddItem(std::move(sim));
    return ref;
  }
};
