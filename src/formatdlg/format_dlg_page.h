#pragma once
// The Format page: border and division colours, division line styles and weights, and
// the border, legend and shadow options. The grid rows edit the fields of the graph's
// own kind.

#include "formatdlg/property_page.h"

namespace quill {

class KFormatDlgPage : public KPropertyPage {
 public:
  enum : int {
    kBorderColourLabel = 160,
    kBorderColour = 162,
    kDivColourLabel = 150,
    kDivColour = 161,
    kXStyleLabel = 155,
    kXStyle = 154,
    kRightStyleLabel = 152,
    kRightStyle = 153,
    kLeftStyleLabel = 151,
    kLeftStyle = 156,
    kTickMarks = 157,
    kBorder = 147,
    kLegend = 146,
    kLegendBorder = 145,
    kShadows = 141,
    kBorderWeight = 115,
    kDivWeight = 114,
  };

  using KPropertyPage::KPropertyPage;
  std::string Title() const override { return "&Format"; }
  std::string HelpPage() const override { return "grid_format_format.html"; }
  std::vector<KControlDef> Controls() const override;
  void Setup(KDlgControls& view) override;
  bool StorePage(KDlgControls& view) override;

 private:
  /// The fields the grid rows edit, by the graph's kind.
  struct Fields {
    std::int32_t* borderColour;
    std::int32_t* divisionColour;
    std::int32_t* xStyle;
    std::int32_t* rightStyle;
    std::int32_t* leftStyle;  ///< null on polar and Smith charts
  };
  Fields KindFields();
};

}  // namespace quill
