/*
 * Makes file data simulators on demand: CreateItem passes only names of "FIL:" plus at least one
 * more character to the factory, and marks each new simulator as changed and created.
 */
#include "project/simulator_manager.h"

namespace {
constexpr const char* kFilePrefix = "FIL:";
}

TSimulatorManager::TSimulatorManager(TFactory factory)
    : TOwningNodeContainer(kContainerSimulators, "SimulatorManager"),
      factory_(std::move(factory)) {}

TSimulatorManager::~TSimulatorManager() = default;

std::unique_ptr<TBiGraphNode> TSimulatorManager::CreateItem(const std::string& name) {
  const std::string prefix = kFilePrefix;
  // Nothing is made without a factory, for the bare prefix, or for any other name.
  if (!factory_ || name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
    return nullptr;
  }
  std::unique_ptr<TBiGraphNode> simulator = factory_(name);
  // A new simulator has everything still to compute.
  if (simulator) simulator->MarkChanged(TGraphNode::kMarkChanged | TGraphNode::kMarkCreated);
  return simulator;
}
