#pragma once
// Each subsystem's view widgets, found by view name when a view is created.
//
// Use (at start-up, by the subsystem's *_ui library):
//   KViewWidgetRegistry::Register(quill::views::kProjectTreeView,
//       [](KView& v, QWidget* parent) -> QWidget* { return new KProjTreeWidget(v, parent); });
// The application destroys the widget before its view.

#include <QWidget>
#include <functional>
#include <string>

class KView;

namespace KViewWidgetRegistry {
using Factory = std::function<QWidget*(KView& view, QWidget* parent)>;
void Register(const std::string& viewName, Factory factory);
/// The widget for the view; none when no factory is registered for its name.
QWidget* Create(KView& view, QWidget* parent);
}  // namespace KViewWidgetRegistry
