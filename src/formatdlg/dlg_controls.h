#pragma once
// What a page of the format dialog knows of its window: its controls, by the ids of the
// page's resource, and the font chooser. The page describes its controls (kind, text,
// place in a grid of rows and columns) and the window builds them from that list.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graph/colour_table.h"
#include "platform/font_description.h"

namespace quill {

enum class KControlKind : std::uint8_t {
  Label,
  Group,  ///< a heading over the controls below it
  Edit,
  Check,
  Radio,
  Button,
  Spin,      ///< a spin edit with a range; reading gives the number the text reads as
  ListSpin,  ///< a spin edit over a list of texts; reading gives the position
  List,      ///< a list box of texts
  ColourCombo,
  SymbolCombo,
  LineCombo,      ///< line styles 1 ... 4, stored as position 0 ... 3
  LineNoneCombo,  ///< "none", then line styles 1 ... 5
  WeightCombo,
  TraceList,
};

struct KControlDef {
  /// Resource id; 0 for a text nothing refers to.
  int id = 0;
  KControlKind kind = KControlKind::Label;
  std::string text;
  int row = 0;
  int column = 0;
  int columnSpan = 1;
  /// Radios of one group exclude each other.
  int radioGroup = 0;
  /// Edits: the most characters taken (0: no limit).
  int maxChars = 0;
  /// Spins: the range offered.
  double low = 0.0;
  double high = 0.0;
  /// List spins: the texts.
  std::vector<std::string> items;

  KControlDef& Radio(int group) {
    radioGroup = group;
    return *this;
  }
  KControlDef& MaxChars(int count) {
    maxChars = count;
    return *this;
  }
  KControlDef& Range(double from, double to) {
    low = from;
    high = to;
    return *this;
  }
  KControlDef& Items(std::vector<std::string> texts) {
    items = std::move(texts);
    return *this;
  }
};

/// A control at (row, column) of the page's grid, over `span` columns.
inline KControlDef Ctl(int id, KControlKind kind, std::string text, int row, int column,
                       int span = 1) {
  KControlDef c;
  c.id = id;
  c.kind = kind;
  c.text = std::move(text);
  c.row = row;
  c.column = column;
  c.columnSpan = span;
  return c;
}

class KDlgControls {
 public:
  virtual ~KDlgControls() = default;
  virtual bool IsChecked(int id) const = 0;
  virtual void SetChecked(int id, bool checked) = 0;
  /// Edits, labels, buttons, spins (the text typed).
  virtual std::string Text(int id) const = 0;
  virtual void SetText(int id, const std::string& text) = 0;
  /// Combos, lists and list spins: the position from 0, -1 for none.
  virtual int Selection(int id) const = 0;
  virtual void SetSelection(int id, int position) = 0;
  /// Lists: the rows.
  virtual void SetItems(int id, const std::vector<std::string>& items) = 0;
  virtual void Enable(int id, bool enabled) = 0;
  virtual void Show(int id, bool shown) = 0;
  /// Draws the control again (the trace list after a format changed).
  virtual void Repaint(int id) = 0;
  /// The platform's font chooser on font and colour at sizes minSize ... maxSize; true
  /// (and both changed) when the user chose.
  virtual bool ChooseFont(KFontDescription& font, KColourValue& colour, int minSize,
                          int maxSize) = 0;
};

}  // namespace quill
