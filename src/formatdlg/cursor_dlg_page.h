/*
 * Declares the Data Cursor property page: its control ids, its title and help page, and the
 * overrides that build, fill and store it.
 */
#pragma once
// The Data Cursor page: what the trace cursor's readout shows and how.

#include "formatdlg/property_page.h"

namespace quill {

class KCursorDlgPage : public KPropertyPage {
 public:
  // Ids of the page's resource; Controls, Setup and StorePage refer to the controls by these.
  enum : int {
    kShowFrequency = 125,
    kTransparent = 124,
    kFormatGroup = 120,
    kRealImag = 123,
    kMagAngle = 122,
    kDbMagAngle = 121,
    kTypeGroup = 119,
    kReflection = 118,
    kImpedance = 117,
    kAdmittance = 116,
  };

  using KPropertyPage::KPropertyPage;
  std::string Title() const override { return "Data &Cursor"; }
  std::string HelpPage() const override { return "grid_format_cursor.html"; }
  std::vector<KControlDef> Controls() const override;
  void Setup(KDlgControls& view) override;
  bool StorePage(KDlgControls& view) override;
};

}  // namespace quill
