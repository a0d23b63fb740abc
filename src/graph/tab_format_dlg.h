#pragma once
// The "Tabular Graph Format" dialog: how a table shows complex values, the precision of
// its numbers and the header font. It edits a copy of the table options.

#include <string>

#include "graph/table_options.h"

namespace quill {

/// What the dialog's window shows and reads.
class KTabFormatDlgView {
 public:
  virtual ~KTabFormatDlgView() = default;
  /// Checks the radio of displayFormat 0, 1 or 2.
  virtual void SetDisplayFormat(int format) = 0;
  virtual int GetDisplayFormat() const = 0;
  virtual void SetPrecisionText(const std::string& text) = 0;
  virtual std::string GetPrecisionText() const = 0;
  /// The system font dialog on `font`; true when the user chose one.
  virtual bool ChooseFont(KFontDescription& font) = 0;
};

class KTabFormatDlg {
 public:
  static constexpr int kHelpContext = 144;
  /// Radio button ids of displayFormat 0, 1 and 2.
  static constexpr int kRealImag = 123;
  static constexpr int kMagAngle = 122;
  static constexpr int kDbMagAngle = 121;
  /// The precision edit takes at most this many characters.
  static constexpr std::size_t kPrecisionChars = 30;

  explicit KTabFormatDlg(const KODTableOptions& options) : options_(options) {}

  /// Shows the copy in the view.
  void Setup(KTabFormatDlgView& view) const;
  /// Font...: the font dialog on the copy's font.
  void ChooseFont(KTabFormatDlgView& view);
  /// OK: reads the view into the copy (precision as atol reads it).
  void Apply(const KTabFormatDlgView& view);
  const KODTableOptions& Options() const { return options_; }

  static void Help();

 private:
  KODTableOptions options_;
};

}  // namespace quill
