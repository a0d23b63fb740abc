#pragma once
// The controls of one format-dialog page as plain state, for driving a page's rules with
// scripted input: built from the page's own control list, so a page that touches a
// control it does not declare fails the test.

#include <gtest/gtest.h>

#include <map>

#include "formatdlg/property_page.h"

namespace quill::testing {

class KScriptedControls : public KDlgControls {
 public:
  struct Control {
    KControlDef def;
    bool checked = false;
    std::string text;
    int selection = -1;
    std::vector<std::string> items;
    bool enabled = true;
    bool shown = true;
    int repaints = 0;
  };

  explicit KScriptedControls(const KPropertyPage& page) {
    for (const KControlDef& def : page.Controls()) {
      if (def.id == 0) continue;
      Control c;
      c.def = def;
      c.text = def.text;
      EXPECT_TRUE(controls_.emplace(def.id, c).second) << "id twice: " << def.id;
    }
  }

  Control& At(int id) {
    const auto it = controls_.find(id);
    if (it == controls_.end()) {
      ADD_FAILURE() << "no control " << id;
      return scratch_;
    }
    return it->second;
  }
  const Control& At(int id) const { return const_cast<KScriptedControls*>(this)->At(id); }

  // --- What the user does -----------------------------------------------------------
  /// Clicks a box (toggles), a radio (checks) or a button.
  void Click(KPropertyPage& page, int id) {
    Control& c = At(id);
    if (c.def.kind == KControlKind::Check) SetChecked(id, !c.checked);
    if (c.def.kind == KControlKind::Radio) SetChecked(id, true);
    page.Clicked(*this, id);
  }
  void Type(KPropertyPage& page, int id, const std::string& text) {
    At(id).text = text;
    page.TextChanged(*this, id);
  }
  void Choose(KPropertyPage& page, int id, int position) {
    At(id).selection = position;
    page.SelectionChanged(*this, id);
  }

  // --- KDlgControls ---------------------------------------------------------------------
  bool IsChecked(int id) const override { return At(id).checked; }
  void SetChecked(int id, bool checked) override {
    Control& c = At(id);
    if (checked && c.def.kind == KControlKind::Radio) {
      for (auto& [other, o] : controls_) {
        if (o.def.kind == KControlKind::Radio && o.def.radioGroup == c.def.radioGroup)
          o.checked = false;
      }
    }
    c.checked = checked;
  }
  std::string Text(int id) const override { return At(id).text; }
  void SetText(int id, const std::string& text) override {
    Control& c = At(id);
    c.text = c.def.maxChars > 0 ? text.substr(0, static_cast<std::size_t>(c.def.maxChars)) : text;
  }
  int Selection(int id) const override { return At(id).selection; }
  void SetSelection(int id, int position) override { At(id).selection = position; }
  void SetItems(int id, const std::vector<std::string>& items) override { At(id).items = items; }
  void Enable(int id, bool enabled) override { At(id).enabled = enabled; }
  void Show(int id, bool shown) override { At(id).shown = shown; }
  void Repaint(int id) override { ++At(id).repaints; }
  bool ChooseFont(KFontDescription& font, KColourValue& colour, int minSize, int maxSize) override {
    fontAsked = font;
    sizes = {minSize, maxSize};
    if (!fontAnswer) return false;
    font = *fontAnswer;
    colour = colourAnswer;
    return true;
  }

  /// The font chooser's answer (none: cancelled) and what it was given.
  std::optional<KFontDescription> fontAnswer;
  KColourValue colourAnswer;
  KFontDescription fontAsked;
  std::pair<int, int> sizes;

 private:
  std::map<int, Control> controls_;
  Control scratch_;
};

}  // namespace quill::testing
