/*
 * Gives graph documents two views, a grid view under "grd" and an output data table under "tbl",
 * each built only from a TOutputDocument, and registers the window creator for each view name.
 */
#include "app/ui/graph_views.h"

#include <memory>

#include "formatdlg/ui/grid_property_dlg_widget.h"
#include "graph/output_data_table.h"
#include "graph/output_document.h"
#include "graph/ui/output_data_table_widget.h"
#include "platform/doc_manager.h"
#include "platform/qt/view_widget_registry.h"
#include "platform/view_names.h"
#include "render/grid_view_base.h"
#include "render/ui/grid_view_widget.h"

void RegisterGraphViews(KDocManager& docs) {
  docs.SetViewFactory("grd", [](KDocument& d) -> std::unique_ptr<KView> {
    auto* graph = dynamic_cast<quill::TOutputDocument*>(&d);
    // A document that is not a TOutputDocument gets no view; the dynamic cast guards the reference
    // handed to the view.
    if (graph == nullptr) return nullptr;
    return std::make_unique<quill::TGridViewBase>(*graph);
  });
  docs.SetViewFactory("tbl", [](KDocument& d) -> std::unique_ptr<KView> {
    auto* graph = dynamic_cast<quill::TOutputDocument*>(&d);
    if (graph == nullptr) return nullptr;
    return std::make_unique<quill::KOutputDataTable>(*graph);
  });
  KViewWidgetRegistry::Register(quill::views::kGridDocumentView, CreateGridViewWidget);
  // Double click on a graph, its popup and Edit > Format Graph... open the format dialog.
  InstallGridFormatRunner();
  KViewWidgetRegistry::Register(quill::views::kTabularView, CreateOutputDataTableWidget);
}
