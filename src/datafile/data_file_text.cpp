/*
 * Splits a data file's bytes into lines for its text window and encodes edited lines back into
 * bytes. KTextLineSplitter holds incomplete bytes between Feed calls and strips a leading byte
 * order mark once. It decides each line's coding with DecodeUtf8 and records, per piece, the lines
 * whose end or coding differs from ASCII with the usual end, packed by PackLineState. Lines
 * holding paragraph-break characters are shown with U+FFFD while their bytes are kept. On save,
 * LineCodingOf and EncodeLine turn each shown line back into its coding and report the first
 * character Latin-1 cannot hold.
 */
#include "datafile/data_file_text.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

/// The well-formed UTF-8 sequence at text[at]: its length (0 when there is none) and
/// its character. Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& character) {
  // Reads byte k past at; trailing bytes are read only after the length check below confirms they
  // exist.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  // low and high bound only the second byte; later continuation bytes take the full 0x80..0xBF
  // range.
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0xC0 and 0xC1 could only begin overlong two-byte forms, so two-byte leads start at 0xC2;
  // 0x80..0xBF and 0xF5..0xFF are no leads at all.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is not UTF-8.
  if (at + length > text.size()) return 0;
  // Keeps the payload bits of the lead: for length 3 the mask is 0xFF >> 4 = 0x0F, so lead 0xE2
  // contributes 2.
  char32_t value = lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = byte(k);
    // E0 9F 80 fails here: 0x9F is below the raised low of 0xA0, which marks an overlong form.
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  character = value;
  return length;
}

/// Characters a text control takes as a paragraph break (or a frame's edge) inside a line.
bool BreaksALine(char32_t c) {
  return c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

// Encodes a code point up to U+10FFFF; 0xE9 takes the two-byte branch and gives C3 A9.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

/// The first byte in [from, to) that is a "\r" or not ASCII; `to` when there is none.
std::size_t FirstNotPlain(std::string_view text, std::size_t from, std::size_t to) {
  for (std::size_t at = from; at < to; ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c == '\r' || c >= 0x80) return at;
  }
  return to;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

int PackLineState(KLineEnd end, KLineCoding coding) {
  // Two bits of end, then two of coding: CrLf (1) with Latin1 (2) packs to 1 | 8 = 9.
  return static_cast<int>(end) | (static_cast<int>(coding) << 2);
}

KLineEnd LineEndOf(int state, KLineEnd usual) {
  // -1, the state of a plain or new line, takes the file's usual end.
  if (state < 0) return usual;
  const int end = state & 3;
  // The unused value 3 is no line end and falls back to usual.
  return end <= static_cast<int>(KLineEnd::Cr) ? static_cast<KLineEnd>(end) : usual;
}

KLineCoding LineCodingOf(int state, KLineCoding fileCoding) {
  // Ascii (0), an unset state and the unused value 3 all take the file's coding.
  const int coding = state < 0 ? 0 : (state >> 2) & 3;
  if (coding == static_cast<int>(KLineCoding::Utf8)) return KLineCoding::Utf8;
  if (coding == static_cast<int>(KLineCoding::Latin1)) return KLineCoding::Latin1;
  return fileCoding;
}

std::string_view LineEndBytes(KLineEnd end) {
  switch (end) {
    case KLineEnd::CrLf:
      return "\r\n";
    case KLineEnd::Cr:
      return "\r";
    case KLineEnd::Lf:
      break;
  }
  // Lf, and any value the switch does not name, writes "\n".
  return "\n";
}

const char* CodingName(KLineCoding coding) {
  return coding == KLineCoding::Latin1 ? "Latin-1" : "UTF-8";
}

void KTextLineSplitter::Feed(std::string_view bytes, Piece& piece) {
  piece.text.clear();
  piece.states.clear();
  piece.kept.clear();
  // Bytes stay in held_ until they complete a line, so a line split across two Feed calls is taken
  // whole.
  held_.append(bytes);
  // Too short yet to tell whether it begins with a byte order mark.
  if (!started_ && held_.size() < kByteOrderMark.size()) return;
  Split(false, piece);
}

void KTextLineSplitter::Finish(Piece& piece) {
  piece.text.clear();
  piece.states.clear();
  piece.kept.clear();
  Split(true, piece);
}

void KTextLineSplitter::Split(bool atEnd, Piece& piece) {
  if (!started_) {
    started_ = true;
    // Looked for once, at the very start of the data; the same bytes later are ordinary text.
    if (held_.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
      bom_ = true;
      held_.erase(0, kByteOrderMark.size());
    }
  }
  const std::string_view all(held_);
  // Only bytes up to the last line end are split now; the tail waits in held_ for the next call.
  std::size_t last = all.find_last_of("\r\n");
  // A "\r" at the very end may be the first half of "\r\n": its line waits for more.
  if (!atEnd && last != std::string_view::npos && all[last] == '\r' && last + 1 == all.size())
    last = last == 0 ? std::string_view::npos : all.find_last_of("\r\n", last - 1);
  // One past the last end taken, 0 when no complete line is held.
  const std::size_t cut = last == std::string_view::npos ? 0 : last + 1;
  std::size_t at = 0;
  int line = 0;
  while (at < cut) {
    if (!firstLine_ && usualEnd_ == KLineEnd::Lf) {
      // ASCII lines ended in "\n", the usual end, are shown as they are with nothing to
      // note: taken in one go up to the next line that is not such a line.
      const std::size_t other = FirstNotPlain(all, at, cut);
      // When no odd byte comes before cut, cut - 1 must be a "\n" (a "\r" would have stopped the
      // scan), so it closes the run; otherwise the last "\n" before the odd byte does.
      const std::size_t lf = other == cut ? cut - 1 : all.rfind('\n', other);
      // lf before at means the very next line is itself not plain, so nothing is taken in bulk.
      if (lf != std::string_view::npos && lf >= at) {
        const std::string_view plain = all.substr(at, lf + 1 - at);
        piece.text.append(plain);
        // Lines taken in bulk still advance the index that states and kept refer to.
        line += static_cast<int>(std::count(plain.begin(), plain.end(), '\n'));
        at = lf + 1;
        if (at >= cut) break;
      }
    }
    // Always found before cut, since cut - 1 is a line end.
    const std::size_t stop = all.find_first_of("\r\n", at);
    KLineEnd end = KLineEnd::Lf;
    std::size_t next = stop + 1;
    if (all[stop] == '\r') {
      end = KLineEnd::Cr;
      // "\r\n" counts as one end only when both bytes lie before cut; a final "\r" was held back
      // above until later bytes show whether "\n" follows.
      if (next < cut && all[next] == '\n') {
        end = KLineEnd::CrLf;
        ++next;
      }
    }
    TakeLine(all.substr(at, stop - at), end, line++, piece);
    at = next;
  }
  if (atEnd) {
    // At the end, whatever follows the last end, even nothing, is the last line and gets no end.
    TakeLine(all.substr(cut), std::nullopt, line, piece);
    held_.clear();
  } else {
    // The unsplit tail is carried into the next call.
    held_.erase(0, cut);
  }
}

void KTextLineSplitter::TakeLine(std::string_view content, std::optional<KLineEnd> end, int line,
                                 Piece& piece) {
  // Only the first line taken can set the usual end, and only when it has one; a file of a single
  // unended line keeps Lf.
  if (end && firstLine_) usualEnd_ = *end;
  firstLine_ = false;
  KLineCoding coding = KLineCoding::Ascii;
  if (IsAscii(content)) {
    piece.text.append(content);
  } else {
    bool utf8 = true;
    bool breaks = false;
    for (std::size_t at = 0; at < content.size();) {
      char32_t c = 0;
      const std::size_t length = DecodeUtf8(content, at, c);
      // One invalid sequence makes the whole line Latin-1.
      if (length == 0) {
        utf8 = false;
        break;
      }
      breaks = breaks || BreaksALine(c);
      at += length;
    }
    if (utf8) {
      coding = KLineCoding::Utf8;
      if (breaks) {
        // Shown with U+FFFD in their place; the bytes go back as they were.
        KeptLine kept{line, std::string(content), {}};
        for (std::size_t at = 0; at < content.size();) {
          char32_t c = 0;
          const std::size_t length = DecodeUtf8(content, at, c);
          if (BreaksALine(c))
            kept.shown.append(kReplacement);
          else
            kept.shown.append(content.substr(at, length));
          at += length;
        }
        piece.text.append(kept.shown);
        piece.kept.push_back(std::move(kept));
      } else {
        piece.text.append(content);
      }
    } else {
      coding = KLineCoding::Latin1;
      latin1Seen_ = true;
      // Each byte becomes the code point of the same value, so 0xE9 is shown as C3 A9 and written
      // back as 0xE9.
      for (const char c : content)
        AppendUtf8(static_cast<unsigned char>(c), piece.text);
    }
  }
  // The last line has no end; a line typed after it gets the usual one.
  const KLineEnd stored = end.value_or(usualEnd_);
  if (end) piece.text += '\n';
  // ASCII lines with the usual end get no state, so a piece of only such lines has an empty states
  // list.
  if (stored != usualEnd_ || coding != KLineCoding::Ascii)
    piece.states.emplace_back(line, PackLineState(stored, coding));
}

std::optional<char32_t> EncodeLine(std::string_view utf8, KLineCoding coding, std::string& out) {
  // Ascii and Utf8 lines go out as the window's UTF-8, unchanged.
  if (coding != KLineCoding::Latin1) {
    out.append(utf8);
    return std::nullopt;
  }
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(utf8, at, c);
    // Text that is not valid UTF-8 is reported as U+FFFD.
    if (length == 0) return U'\uFFFD';
    // Above 0xFF there is no Latin-1 byte; the bytes before this character remain in out.
    if (c > 0xFF) return c;
    out += static_cast<char>(static_cast<unsigned char>(c));
    at += length;
  }
  return std::nullopt;
}

std::string UnwritableCharacterMessage(char32_t character, int line, KLineCoding coding) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string code;
  // Four hex digits, or six above U+FFFF: U+E9 gives 00E9, U+1F600 gives 01F600.
  for (int shift = character > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
    code += kHex[(character >> shift) & 0xF];
  std::string shown;
  AppendUtf8(character, shown);
  return "Line " + std::to_string(line) + " holds '" + shown + "' (U+" + code + "), which " +
         CodingName(coding) +
         ", the encoding of this file, cannot hold. Nothing was saved: replace or remove the "
         "character and save again.";
}
