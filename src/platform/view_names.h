#pragma once
// Names that tell the kinds of views apart (KView::GetViewName).

namespace quill::views {
inline constexpr const char* kEditView = "Edit View";
inline constexpr const char* kGridDocumentView = "Grid Document View";
inline constexpr const char* kTabularView = "Tabular View";
inline constexpr const char* kProjectTreeView = "Project Tree View";
inline constexpr const char* kErrorReportView = "Error Report View";
inline constexpr const char* kWindowView = "Window View";
}  // namespace quill::views
