#pragma once
// The item factory of the program: real data file documents and simulators; graphs and
// the measurement manager come from the subsystems that make them once they plug in.

#include <functional>

#include "project/project_item_factory.h"

class KDefaultProjectItemFactory : public KProjectItemFactory {
 public:
  using TGraphMaker =
      std::function<std::unique_ptr<TGraphItemNode>(KDocManager&, const std::string&)>;
  using TMeasurementsMaker = std::function<std::unique_ptr<TOwningNodeContainer>()>;

  /// How graph documents are made ("grd" or "tbl"); without it no graph can be added.
  void SetGraphMaker(TGraphMaker maker) { graphMaker_ = std::move(maker); }
  /// How the measurement manager is made; without it measurements are never found.
  void SetMeasurementsMaker(TMeasurementsMaker maker) { measurementsMaker_ = std::move(maker); }

  std::unique_ptr<TSimDataDocument> CreateDataFileDocument(KDocManager& manager,
                                                           const std::string& path) override;
  std::unique_ptr<TBiGraphNode> CreateSimulator(const std::string& name) override;
  std::unique_ptr<TGraphItemNode> CreateGraph(KDocManager& manager,
                                              const std::string& typeKey) override;
  std::unique_ptr<TOwningNodeContainer> CreateMeasurementManager() override;

 private:
  TGraphMaker graphMaker_;
  TMeasurementsMaker measurementsMaker_;
};
