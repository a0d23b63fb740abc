/*
 * Sets the strip's look and behaviour once in the constructor: south-facing triangular tabs,
 * scroll buttons, elided labels and no keyboard focus.
 */
#include "app/ui/scroll_note_tab.h"

KSrollNoteTab::KSrollNoteTab(QWidget* parent) : QTabBar(parent) {
  setObjectName(QStringLiteral("KSrollNoteTab"));
  setShape(QTabBar::TriangularSouth);
  setUsesScrollButtons(true);
  setExpanding(false);
  setDrawBase(true);
  setElideMode(Qt::ElideRight);
  setFocusPolicy(Qt::NoFocus);
}
