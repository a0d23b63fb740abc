// Saving a data file's text: a file another program wrote since the text was read is
// never overwritten without a yes, and the text goes back to bytes line by line (each
// untouched line as it was, each line with its own end, nothing replaced by '?').
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "datafile/data_file_text.h"
#include "datafile/file_data_document.h"
#include "datafile/file_data_edit_view.h"
#include "platform/doc_manager.h"
#include "platform/file_stamp.h"
#include "platform/scripted_services.h"

namespace {

namespace fs = std::filesystem;

// The whole file as bytes; a missing file gives an empty string.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Truncating means a shorter write leaves none of the old bytes behind.
void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

/// The edit control as the document sees it: text to save, a modified flag, and a
/// count of the times it was told to read the file again.
struct TFakeEdit : KTextEditUi {
  // What a save writes. Reload counts the rereads and clears modified, as a window that reread the
  // file would.
  std::string bytes;
  bool modified = false;
  int reloads = 0;
  bool IsModified() const override { return modified; }
  void SetModified(bool m) override { modified = m; }
  std::string FileBytes() override { return bytes; }
  void SetReadOnly(bool) override {}
  void GoToLine(int) override {}
  void Reload() override {
    ++reloads;
    modified = false;
  }
  // No edit command is ever available.
  bool CanDo(int) const override { return false; }
  void Do(int) override {}
};

struct TextSaveTest : ::testing::Test {
  // The process id keeps directories of separate runs apart.
  fs::path dir = fs::temp_directory_path() / ("quill_text_save_" + std::to_string(::getpid()));
  fs::path amp = dir / "amp.s2p";
  KScriptedPlatform platform;
  std::unique_ptr<KFileDataDocument> document;
  KFileDataEditView* view = nullptr;
  TFakeEdit edit;

  // read is on disk when the text is read, edited is what the window holds, and other is what
  // another program writes afterwards.
  const std::string read = "! read\n# GHZ S MA R 50\n1 0.5 0 2 90 0.1 0 0.4 0\n";
  const std::string edited = "! edited\n# GHZ S MA R 50\n1 0.5 0 2 90 0.1 0 0.4 0\n";
  const std::string other = "! written by another program\n# GHZ S MA R 50\n";

  void SetUp() override {
    fs::create_directories(dir);
    Write(amp, read);
    document = std::make_unique<KFileDataDocument>(amp.string(), "amp");
    // AttachView takes ownership and returns the view it keeps, so the pointer is taken from that
    // reference.
    view = &dynamic_cast<KFileDataEditView&>(
        document->AttachView(std::make_unique<KFileDataEditView>(*document)));
    view->AttachUi(&edit);
    // The save compares the file's stamp on disk with the one noted here.
    view->NoteRead(FileStampOf(amp.string()));  // as the window does when it reads
    // Each test starts with edits pending over the file as it was read.
    edit.bytes = edited;
    edit.modified = true;
  }
  void TearDown() override {
    // edit is destroyed before document, so the view drops its pointer to it before the document
    // goes.
    view->AttachUi(nullptr);
    document.reset();
    fs::remove_all(dir);
  }
};

TEST_F(TextSaveTest, AnUnchangedFileIsSavedWithoutAQuestion) {
  // Nothing changed on disk since the read was noted, so no box is shown and the edited bytes are
  // written.
  EXPECT_TRUE(document->GetDocManager().SaveDocument(*document));
  EXPECT_TRUE(platform.ui.boxes.empty());
  EXPECT_EQ(Slurp(amp), edited);
  EXPECT_FALSE(edit.modified);
  EXPECT_FALSE(view->ChangedOnDisk()) << "its own save is not a change";
}

TEST_F(TextSaveTest, AFileChangedOnDiskIsOverwrittenOnlyAfterAYes) {
  struct Case {
    const char* what;
    KMsgAnswer answer;
    bool saved;          // what Save returns
    std::string onDisk;  // the file afterwards
    bool editsKept;
    int reloads;
  };
  // No reloads the file into the window and still returns true, leaving the other program's text
  // on disk. Cancel returns false and leaves the edits pending.
  const Case cases[] = {
      {"yes writes over it", KMsgAnswer::Yes, true, edited, false, 0},
      {"no drops the edits and shows the file", KMsgAnswer::No, true, other, false, 1},
      {"cancel keeps both", KMsgAnswer::Cancel, false, other, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts fresh: the file as read, its stamp noted, edits pending, no boxes recorded.
    Write(amp, read);
    view->NoteRead(FileStampOf(amp.string()));
    edit = TFakeEdit{};
    edit.bytes = edited;
    edit.modified = true;
    platform.ui.boxes.clear();
    Write(amp, other);  // another program, after the text was read
    // The scripted UI answers the boxes in the order the answers are queued.
    platform.ui.answers.push_back(c.answer);
    EXPECT_EQ(document->GetDocManager().SaveDocument(*document), c.saved);
    ASSERT_EQ(platform.ui.boxes.size(), 1u) << "one question, and no write error after it";
    const KRecordedBox& box = platform.ui.boxes[0];
    EXPECT_EQ(box.caption, "Save Data File");
    EXPECT_EQ(box.text, "The file " + amp.string() +
                            " was changed on disk after its text was read.\n\n"
                            "Yes: save your edits over it.\n"
                            "No: drop your edits and show the file as it is on disk.\n"
                            "Cancel: keep your edits unsaved and the file as it is.");
    EXPECT_EQ(box.icon, KMsgIcon::Question);
    EXPECT_EQ(box.buttons, KMsgButtons::YesNoCancel);
    EXPECT_EQ(Slurp(amp), c.onDisk);
    EXPECT_EQ(edit.modified, c.editsKept);
    EXPECT_EQ(edit.reloads, c.reloads);
  }
}

TEST_F(TextSaveTest, ClosingWithEditsOverAChangedFileAsksAgainAndCancelKeepsTheWindow) {
  Write(amp, other);
  // "Save the changes?" Yes, then the file changed: Cancel.
  platform.ui.answers = {KMsgAnswer::Yes, KMsgAnswer::Cancel};
  // False keeps the window open.
  EXPECT_FALSE(document->GetDocManager().FlushDoc(*document));
  ASSERT_EQ(platform.ui.boxes.size(), 2u);
  EXPECT_EQ(platform.ui.boxes[1].caption, "Save Data File");
  EXPECT_EQ(Slurp(amp), other);
  EXPECT_TRUE(edit.modified);

  // A file removed meanwhile is named so; Yes writes the edits as the file.
  fs::remove(amp);
  platform.ui.boxes.clear();
  platform.ui.answers = {KMsgAnswer::Yes};
  EXPECT_TRUE(document->GetDocManager().SaveDocument(*document));
  ASSERT_EQ(platform.ui.boxes.size(), 1u);
  EXPECT_NE(platform.ui.boxes[0].text.find(" was removed from the disk after its text was read."),
            std::string::npos);
  EXPECT_EQ(Slurp(amp), edited);
}

// ---- The text and back

/// Splits bytes in pieces of `step` as the window reads them; the text shown, and for each
/// line its state (-1 plain) and whether its bytes are kept.
struct TSplit {
  std::string text;
  std::vector<int> states;
  std::vector<std::string> kept;  // "" unless kept
  KTextLineSplitter lines;
};

// Bytes are fed in slices of step. After each piece, take appends its text and grows states by the
// newlines in it. A piece's line numbers count from the last, still open line of the text so far,
// since a piece can continue a line begun earlier. Finish hands over whatever is left.
void Split(const std::string& bytes, std::size_t step, TSplit& out) {
  const auto take = [&](const KTextLineSplitter::Piece& piece) {
    // The index of the open line that this piece continues.
    const std::size_t first = out.states.empty() ? 0 : out.states.size() - 1;
    std::size_t count = 0;
    for (char c : piece.text)
      count += c == '\n';
    if (out.states.empty()) {
      out.states.push_back(-1);
      out.kept.emplace_back();
    }
    out.states.resize(out.states.size() + count, -1);
    out.kept.resize(out.states.size());
    out.text += piece.text;
    for (const auto& [line, state] : piece.states)
      out.states.at(first + static_cast<std::size_t>(line)) = state;
    for (const auto& k : piece.kept)
      out.kept.at(first + static_cast<std::size_t>(k.line)) = k.bytes;
  };
  KTextLineSplitter::Piece piece;
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    out.lines.Feed(std::string_view(bytes).substr(at, step), piece);
    take(piece);
  }
  out.lines.Finish(piece);
  take(piece);
}

/// Writes the lines back as the window does when none was edited.
std::string Join(const TSplit& split) {
  // The byte order mark is not part of the shown text; it is written first when the splitter saw
  // one.
  std::string out = split.lines.HasByteOrderMark() ? "\xEF\xBB\xBF" : "";
  // The added "\n" makes getline return a final empty line when the text ends in a line break;
  // empty input then gives one empty line.
  std::istringstream shown(split.text + "\n");
  std::string line;
  for (std::size_t i = 0; i < split.states.size() && std::getline(shown, line); ++i) {
    // Kept bytes take the place of the shown line, where the shown text cannot give the bytes
    // back: U+2029 is shown as U+FFFD.
    if (!split.kept[i].empty()) {
      out += split.kept[i];
    } else {
      // A line's state of -1 takes the file's coding; otherwise the line's own coding is used.
      const KLineCoding coding = LineCodingOf(split.states[i], split.lines.FileCoding());
      EXPECT_FALSE(EncodeLine(line, coding, out).has_value()) << "line " << i + 1;
    }
    // The last line gets no end of its own; it is empty when the file ends with a line break.
    if (i + 1 < split.states.size())
      out += LineEndBytes(LineEndOf(split.states[i], split.lines.UsualEnd()));
  }
  return out;
}

TEST(DataFileText, EveryLineGoesBackAsItWasReadWhateverThePieces) {
  const std::string paraBreak = "\xE2\x80\xA9";  // U+2029, a paragraph break to a text control
  const std::string cases[] = {
      "! plain\n1 2 3\n",
      "! no end at the end\n1 2 3",
      "crlf\r\nlf\nlone cr\rcrlf again\r\n\r\n",
      "ends in a lone cr\r",
      "\xEF\xBB\xBF! byte order mark\n",
      "! \xC2\xB5m and \xE2\x84\xA6 in UTF-8\n! Latin-1 \xB5m and \xB0"
      "C\n! \xE9\xE8\n",
      "! half a UTF-8 sequence \xE2\x84\n! overlong \xC0\xAF, surrogate \xED\xA0\x80\n",
      "a" + paraBreak + "b\n",
      std::string("nul \0 inside\n", 13),
      "",
  };
  for (const std::string& bytes : cases) {
    // Slices of 1, 2 and 5 split CRLF pairs and multi-byte sequences across pieces, while 4096
    // takes each case in one piece.
    for (std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{4096}}) {
      SCOPED_TRACE(::testing::Message() << "piece " << step << ": " << bytes);
      TSplit split;
      Split(bytes, step, split);
      EXPECT_EQ(Join(split), bytes);
    }
  }
}

TEST(DataFileText, WhatTheWindowShows) {
  TSplit split;
  Split("! \xC2\xB5m\r\n! \xB5m\nplain\r\n", 4096, split);
  EXPECT_EQ(split.text, "! \xC2\xB5m\n! \xC2\xB5m\nplain\n");
  EXPECT_EQ(split.lines.UsualEnd(), KLineEnd::CrLf);
  EXPECT_EQ(split.lines.FileCoding(), KLineCoding::Latin1) << "one line is not UTF-8";
  // Three line ends make four lines, the last one empty.
  ASSERT_EQ(split.states.size(), 4u);
  EXPECT_EQ(LineCodingOf(split.states[0], KLineCoding::Latin1), KLineCoding::Utf8);
  EXPECT_EQ(LineCodingOf(split.states[1], KLineCoding::Utf8), KLineCoding::Latin1);
  EXPECT_EQ(LineEndOf(split.states[1], KLineEnd::CrLf), KLineEnd::Lf);
  EXPECT_EQ(split.states[2], -1) << "plain ASCII with the usual end";

  // Plain lines around the others, as most of a data file is: each line keeps its note.
  TSplit mixed;
  Split("a\nb\n\xB5m\nc\r\nd\ne\n", 4096, mixed);
  EXPECT_EQ(mixed.text, "a\nb\n\xC2\xB5m\nc\nd\ne\n");
  ASSERT_EQ(mixed.states.size(), 7u);
  const std::vector<int> plain = {0, 1, 4, 5, 6};
  for (int i : plain)
    EXPECT_EQ(mixed.states[static_cast<std::size_t>(i)], -1) << "line " << i + 1;
  EXPECT_EQ(mixed.states[2], PackLineState(KLineEnd::Lf, KLineCoding::Latin1));
  EXPECT_EQ(mixed.states[3], PackLineState(KLineEnd::CrLf, KLineCoding::Ascii));

  TSplit kept;
  Split(
      "a\xE2\x80\xA9"
      "b\n",
      4096, kept);
  EXPECT_EQ(kept.text,
            "a\xEF\xBF\xBD"
            "b\n")
      << "shown as one line";
  // The original bytes are kept so a save writes the paragraph break back rather than U+FFFD.
  EXPECT_EQ(kept.kept[0],
            "a\xE2\x80\xA9"
            "b");
}

TEST(DataFileText, ACharacterTheEncodingCannotHoldIsRefusedByName) {
  std::string out;
  // µ and é both exist in Latin-1, so each becomes one byte: B5 and E9.
  EXPECT_FALSE(EncodeLine("\xC2\xB5m \xC3\xA9", KLineCoding::Latin1, out).has_value());
  EXPECT_EQ(out, "\xB5m \xE9");
  out.clear();
  const auto refused = EncodeLine("5 \xE2\x82\xAC", KLineCoding::Latin1, out);  // the euro sign
  // The value returned is the code point Latin-1 cannot hold.
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(*refused, U'\u20AC');
  // The message gives the line number it is passed, the character itself, its code point and the
  // encoding.
  EXPECT_EQ(UnwritableCharacterMessage(*refused, 12, KLineCoding::Latin1),
            "Line 12 holds '\xE2\x82\xAC' (U+20AC), which Latin-1, the encoding of this file, "
            "cannot hold. Nothing was saved: replace or remove the character and save again.");
  out.clear();
  // UTF-8 holds the character, so the bytes go out unchanged.
  EXPECT_FALSE(EncodeLine("5 \xE2\x82\xAC", KLineCoding::Utf8, out).has_value());
  EXPECT_EQ(out, "5 \xE2\x82\xAC");
}

}  // namespace
