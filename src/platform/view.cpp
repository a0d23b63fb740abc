/*
 * Gives each new view the next number of a file-wide counter that starts at 1.
 */
#include "platform/view.h"

namespace {
int g_nextViewId = 1;
}

KView::KView(KDocument& doc) : doc_(&doc), id_(g_nextViewId++) {}

KView::~KView() = default;

bool KView::VnEvent(int, long long) {
  return false;
}
