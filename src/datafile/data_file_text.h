#pragma once
// A data file's text as its text window holds it, and back to bytes. Data files are
// mostly ASCII, but their comments may be UTF-8 or Latin-1, even both in one file, and
// their lines may end in "\n", "\r\n" or "\r", mixed. Saving must give back every line
// the user did not touch byte for byte, so each line is read on its own: valid UTF-8 as
// UTF-8, anything else as Latin-1 (which reads every byte as one character and writes it
// back as that byte), and its end is remembered with it. A line holding a character that
// a text control takes as a paragraph break keeps its bytes as they were.
//
// Use: KTextLineSplitter lines;
//      KTextLineSplitter::Piece piece;
//      while (more) { lines.Feed(bytes, piece); show(piece); }  // complete lines only
//      lines.Finish(piece); show(piece);                        // the last one, no end
//      ... EncodeLine(shownUtf8, LineCodingOf(state, lines.FileCoding()), out);

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class KLineEnd : std::uint8_t { Lf = 0, CrLf = 1, Cr = 2 };
enum class KLineCoding : std::uint8_t { Ascii = 0, Utf8 = 1, Latin1 = 2 };

/// A line's end and coding in one number a text block can carry. A plain line (ASCII
/// with the file's usual end) carries none (-1), as does a line typed new.
int PackLineState(KLineEnd end, KLineCoding coding);
/// The end of a line of that state; `usual` for -1.
KLineEnd LineEndOf(int state, KLineEnd usual);
/// The coding a line of that state is written in: a plain or new line takes the file's.
KLineCoding LineCodingOf(int state, KLineCoding fileCoding);
/// "\n", "\r\n" or "\r".
std::string_view LineEndBytes(KLineEnd end);
/// "UTF-8", "Latin-1".
const char* CodingName(KLineCoding coding);

class KTextLineSplitter {
 public:
  /// A line shown differently from its bytes; its bytes are written back while the line
  /// still shows `shown`.
  struct KeptLine {
    int line = 0;       ///< 0-based within the piece
    std::string bytes;  ///< as in the file, without the end
    std::string shown;  ///< UTF-8
  };
  struct Piece {
    /// UTF-8; every line ends in "\n" but the file's last (Finish).
    std::string text;
    /// Lines that are not plain: (0-based line within the piece, state).
    std::vector<std::pair<int, int>> states;
    std::vector<KeptLine> kept;
  };

  /// Fills piece with the lines that are complete with these bytes (read after any given
  /// before). The piece is emptied first; its buffers are reused.
  void Feed(std::string_view bytes, Piece& piece);
  /// Fills piece with everything held back: the file's last line, with no end.
  void Finish(Piece& piece);

  /// The file began with a UTF-8 byte order mark (not part of the text).
  bool HasByteOrderMark() const { return bom_; }
  /// The first line's end: what a plain or new line ends in.
  KLineEnd UsualEnd() const { return usualEnd_; }
  /// Latin-1 once any line was not UTF-8; UTF-8 otherwise.
  KLineCoding FileCoding() const { return latin1Seen_ ? KLineCoding::Latin1 : KLineCoding::Utf8; }

 private:
  /// Takes the complete lines held (at the end of the file all of them, the last without
  /// an end) into piece.
  void Split(bool atEnd, Piece& piece);
  void TakeLine(std::string_view content, std::optional<KLineEnd> end, int line, Piece& piece);

  std::string held_;
  bool started_ = false;  ///< the byte order mark was looked for
  bool bom_ = false;
  bool firstLine_ = true;
  bool latin1Seen_ = false;
  KLineEnd usualEnd_ = KLineEnd::Lf;
};

/// Appends the line (UTF-8, as the window shows it) to out in coding (Ascii: plain ASCII,
/// or UTF-8). Returns the first character the coding cannot hold; out then holds part of
/// the line.
std::optional<char32_t> EncodeLine(std::string_view utf8, KLineCoding coding, std::string& out);

/// The refusal of a save for a character the file's coding cannot hold.
std::string UnwritableCharacterMessage(char32_t character, int line, KLineCoding coding);
