#pragma once
// The project's simulator manager: one simulator per data file that a measurement reads.

#include <functional>
#include <memory>
#include <string>

#include "depgraph/owning_node_container.h"

/// Container of kind 4 named "SimulatorManager". It makes a simulator for a name of the
/// form "FIL:" + data file name through the installed factory; "LIN:" names make nothing.
class TSimulatorManager : public TOwningNodeContainer {
 public:
  using TFactory = std::function<std::unique_ptr<TBiGraphNode>(const std::string& name)>;

  explicit TSimulatorManager(TFactory factory = {});
  ~TSimulatorManager() override;

  /// Replaces the factory that makes file data simulators.
  void SetFactory(TFactory factory) { factory_ = std::move(factory); }

 protected:
  std::unique_ptr<TBiGraphNode> CreateItem(const std::string& name) override;

 private:
  TFactory factory_;
};
