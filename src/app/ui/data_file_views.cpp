/*
 * Registers one text edit view factory for both data file keys and the edit window's creator under
 * the edit view name.
 */
#include "app/ui/data_file_views.h"

#include <memory>

#include "datafile/file_data_document.h"
#include "datafile/file_data_edit_view.h"
#include "datafile/ui/file_data_edit_view_widget.h"
#include "platform/doc_manager.h"
#include "platform/qt/view_widget_registry.h"
#include "platform/view_names.h"

void RegisterDataFileViews(KDocManager& docs) {
  for (const char* key : {"snp", "prn"}) {
    docs.SetViewFactory(key, [](KDocument& d) -> std::unique_ptr<KView> {
      auto* data = dynamic_cast<KFileDataDocument*>(&d);
      // A document of another type under these keys gets no view rather than a bad cast.
      if (data == nullptr) return nullptr;
      return std::make_unique<KFileDataEditView>(*data);
    });
  }
  KViewWidgetRegistry::Register(quill::views::kEditView, CreateFileDataEditWidget);
}
