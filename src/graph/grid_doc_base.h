#pragma once
// The graph document's common part: a dependency-graph node (graphs depend on their
// measurements) joined with a drawing document whose container holds the plot area and
// the legend. It keeps the settings, the status read-out and the persistent form; the
// measurement access is supplied by the output document.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "depgraph/graph_item_node.h"
#include "draw/drag_object_document.h"
#include "graph/grid_data.h"
#include "graph/grid_doc_imp_base.h"
#include "graph/measurement_template.h"
#include "graph/mouse_readout.h"
#include "graph/table_options.h"
#include "measure/output_data.h"

namespace quill {

class TGridDocBase : public TGraphItemNode, public TDragObjectDocument {
 public:
  /// One status-bar text field of the graph view.
  using TStatusField = std::function<void(const std::string&)>;

  TGridDocBase(KDocManager& manager, std::string name);
  ~TGridDocBase() override;

  TGridDocImpBase& Page() const;
  KGridData& Settings() { return settings_; }
  const KGridData& Settings() const { return settings_; }
  KODTableOptions& TableOptions() { return tableOptions_; }
  const KODTableOptions& TableOptions() const { return tableOptions_; }
  /// Stores new table options (the table format dialog's OK): the graph is modified and
  /// tells its observers (event 10 through the node's event interface).
  void SetTableOptions(const KODTableOptions& options);

  int GetGraphType() const override { return settings_.graphType; }
  void SetGraphType(int type) override;
  void SetDocumentTitle(const std::string& title) override { SetTitle(title); }

  // --- Persistent part after the drawing container ------------------------------------------
  bool WriteExtra(KObjectStreamWriter& out) const override;
  bool ReadExtra(KObjectStreamReader& in) override;

  /// Union of every drawing object's bounds, 20 lower (and 20 wider with shadows);
  /// (0, 0, 4096, 4096) with no objects.
  TRect GetExtent() const;

  // --- Status read-out ----------------------------------------------------------------------
  /// kind 1 frequency, 2 first coordinate, 3 second coordinate; else "bad case".
  std::string FormatStatus(std::int32_t kind, double value) const override;
  void ShowStatus() override;
  void ClearStatus() override;
  /// Unless the read-out options ask for a transparent background.
  bool OpaqueReadout() const override {
    return (settings_.readoutFlags & kReadoutTransparent) == 0;
  }
  /// The view hands its three status fields over (or takes them back with none).
  void SetStatusFields(std::array<TStatusField, 3> fields);
  void ClearStatusFields();
  bool HasStatusFields() const { return hasStatusFields_; }
  /// The plot box the grid reported at its last render (page units); the plot-area
  /// object's rectangle until then.
  void SetPlotBox(const TRect& box) {
    plotBox_ = box;
    hasPlotBox_ = true;
  }
  TRect PlotBox() const;
  KReadout MouseReadoutAt(TPoint p) const;
  /// The trace cursor's values (status kind 3): first and second coordinate, frequency.
  void SetCursorStatus(double first, double second, double frequency);

  // --- Units --------------------------------------------------------------------------------
  void SetFrequencyUnit(std::string name, double scale);
  std::string FrequencyUnitName() const { return frequencyUnitName_; }
  double FrequencyUnitScale() const { return frequencyUnitScale_; }
  void SetAngleUnit(KAngleUnit unit) { angleUnit_ = std::move(unit); }
  const KAngleUnit& AngleUnit() const { return angleUnit_; }

  // --- Legend -------------------------------------------------------------------------------
  const std::vector<std::string>& LegendNames() const { return legendNames_; }
  std::vector<std::int32_t>& WeightWidths() { return weightWidths_; }

  // --- Measurement access (1-based record indices) -------------------------------------------
  virtual std::string SourceName(int i) = 0;
  virtual std::string MeasurementLabel(int i) = 0;
  virtual int TraceCount(int i) = 0;
  virtual const TOutputData* TraceData(int i, int k) = 0;
  /// Whether measurement i is drawn against the left Y axis (its entry's choice).
  virtual bool IsOnLeftAxis(int i) const = 0;
  virtual bool IsPowerQuantity(int i) = 0;
  /// The unit measurement i's values are shown in, when it names one ("ns").
  virtual std::string ValueUnitName(int /*i*/) { return {}; }
  virtual void SetRecordError(int i, bool flag) = 0;
  virtual bool GetRecordError(int i) const = 0;
  virtual const std::vector<TMeasurementTemplate>& Templates() const = 0;
  virtual void CopyTemplateOptions(const std::vector<TMeasurementTemplate>& list) = 0;

 protected:
  /// The templates written after the settings (the output document's).
  virtual void WriteTemplates(KObjectStreamWriter& out) const = 0;
  virtual void ReadTemplates(KObjectStreamReader& in) = 0;

  KGridData settings_;
  KODTableOptions tableOptions_;
  std::vector<std::string> legendNames_;
  std::vector<std::int32_t> weightWidths_;

 private:
  void SetField(std::size_t i, const std::string& text);

  std::array<TStatusField, 3> statusFields_;
  bool hasStatusFields_ = false;
  KReadout cursor_;
  double cursorFrequency_ = 0.0;
  TRect plotBox_;
  bool hasPlotBox_ = false;
  std::string frequencyUnitName_ = "GHz";
  double frequencyUnitScale_ = 1e9;
  KAngleUnit angleUnit_;
};

}  // namespace quill
