#pragma once
// The tab strip along the bottom of the client: trapezoid tabs, scroll buttons when they
// do not fit, the selected tab drawn on top.

#include <QTabBar>

class KSrollNoteTab : public QTabBar {
 public:
  static constexpr int kControlId = 312;
  explicit KSrollNoteTab(QWidget* parent);
};
