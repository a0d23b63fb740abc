/*
 * Writes and reads regression set files. A file holds a version and a graph count, then for each
 * graph its title, type, legend mode, traces and legend strings, one item per line.
 * WriteRegressionSet and KSetReader go through the same items in the same order, so a change to
 * one must be mirrored in the other. KSetReader turns every missing or malformed item into an
 * exception, which Read catches; it keeps the graphs finished so far and records the reason. The
 * file wrappers imbue the classic locale, so numbers are written and parsed with a dot and no
 * digit grouping.
 */
#include "testing/regression_set_file.h"

#include <cstring>
#include <fstream>
#include <locale>
#include <optional>
#include <stdexcept>
#include <vector>

#include "testing/text_tokens.h"

namespace quill {

namespace {

void WriteTrace(std::ostream& out, const KGridTraceBuffer& t) {
  // The reader takes the source name as a whole trimmed line but the label as a single word.
  out << t.sourceName << '\n' << t.label << '\n' << t.formatNumber << '\n';
  out << (t.inError ? 1 : 0) << '\n';
  // A trace in error has no point count and no points; the reader stops at the same place when the
  // flag is 1.
  if (t.inError) return;
  const std::int32_t columns = t.ValueColumnCount();
  out << t.PointCount() << '\t' << columns << '\n';
  // The value format line exists only when there are two columns, and the reader expects it under
  // the same condition.
  if (columns > 1) out << ValueFormatName(t.valueFormat) << '\n';
  for (std::int32_t k = 1; k <= t.PointCount(); ++k) {
    out << t.X(k) << '\t';
    for (std::int32_t c = 1; c <= columns; ++c)
      out << t.Value(k, c) << '\t';
    out << '\n';
  }
}

/// Reads one set; every step stops at the first item that is missing or malformed.
class KSetReader {
 public:
  explicit KSetReader(std::istream& in) : in_(in) {}

  KRegressionSetRead Read() {
    KRegressionSetRead read;
    try {
      read.set.version = Int("version");
      const std::int32_t graphs = Count("number of graphs");
      for (std::int32_t g = 1; g <= graphs; ++g) {
        // A graph is pushed only after it has been read completely, so a Fail partway through
        // discards that graph.
        KGridTestBuffer graph = Graph();
        read.set.graphs.push_back(std::move(graph));
      }
    } catch (const std::runtime_error& e) {
      read.error = e.what();
    }
    return read;
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) {
    throw std::runtime_error("missing or malformed " + what);
  }

  std::string Word(const char* what) {
    std::optional<std::string> word = ReadWord(in_);
    if (!word) Fail(what);
    return *word;
  }
  std::int32_t Int(const char* what) {
    // Word consumes the token before it is parsed, so a malformed number fails under the item's
    // own name.
    std::optional<std::int32_t> value = ParseInt(Word(what));
    if (!value) Fail(what);
    return *value;
  }
  std::int32_t Count(const char* what) {
    const std::int32_t n = Int(what);
    // Negative counts are rejected; zero is allowed and gives an empty loop.
    if (n < 0) Fail(what);
    return n;
  }
  double Real(const char* what) {
    std::optional<double> value = ParseReal(Word(what));
    if (!value) Fail(what);
    return *value;
  }
  std::string Line(const char* what) {
    std::optional<std::string> line = ReadTrimmedLine(in_);
    if (!line) Fail(what);
    return *line;
  }

  KGridTestBuffer Graph() {
    KGridTestBuffer graph;
    // The title is read as a line rather than a word, so titles containing spaces survive the
    // round trip.
    graph.title = Line("graph title");
    graph.graphType = Int("graph type");
    graph.legendMode = Int("legend mode");
    const std::int32_t traces = Count("number of traces");
    for (std::int32_t i = 1; i <= traces; ++i)
      graph.traces.push_back(Trace());
    const std::int32_t strings = Count("number of legend strings");
    // Legend strings are whole lines as written, so an empty one keeps its place.
    ReadExactLine(in_);
    // The bare ReadExactLine before this loop consumes what is left of the count's line, so the
    // first legend string is the line after it.
    for (std::int32_t i = 1; i <= strings; ++i) {
      std::optional<std::string> line = ReadExactLine(in_);
      if (!line) Fail("legend string");
      graph.legendStrings.push_back(std::move(*line));
    }
    return graph;
  }

  KGridTraceBuffer Trace() {
    std::string sourceName = Line("source name");
    std::string label = Word("label");
    const std::int32_t formatNumber = Int("trace format number");
    const std::int32_t inError = Int("error flag");
    // The flag must be exactly 0 or 1.
    if (inError != 0 && inError != 1) Fail("error flag");
    if (inError == 1) {
      KGridTraceBuffer trace = KGridTraceBuffer::InError();
      trace.sourceName = std::move(sourceName);
      trace.label = std::move(label);
      trace.formatNumber = formatNumber;
      return trace;
    }
    const std::int32_t points = Count("point count");
    const std::int32_t columns = Int("value column count");
    // Only one or two value columns are accepted; any other count marks the file as damaged.
    if (columns < 1 || columns > 2) Fail("value column count");
    std::int32_t valueFormat = KGridTraceBuffer::kRealImaginary;
    if (columns > 1) {
      const std::string word = Word("value format");
      // An unrecognised format word leaves Real/Imaginary in place and does not fail.
      for (std::int32_t f : {KGridTraceBuffer::kMagnitudeAngle, KGridTraceBuffer::kDbAngle}) {
        if (word == ValueFormatName(f)) valueFormat = f;
      }
    }
    // The points are read before anything is sized by the stated count.
    std::vector<double> values;
    for (std::int32_t k = 1; k <= points; ++k) {
      // Each point takes columns + 1 reals: the x value, then one per value column.
      for (std::int32_t c = 0; c <= columns; ++c)
        values.push_back(Real("point value"));
    }
    KGridTraceBuffer trace(points, columns);
    std::size_t i = 0;
    // values holds exactly points*(columns+1) reals, so i never runs past its end.
    for (std::int32_t k = 1; k <= points; ++k) {
      trace.SetX(k, values[i++]);
      for (std::int32_t c = 1; c <= columns; ++c)
        trace.SetValue(k, values[i++], c);
    }
    trace.sourceName = std::move(sourceName);
    trace.label = std::move(label);
    trace.formatNumber = formatNumber;
    trace.valueFormat = valueFormat;
    return trace;
  }

  std::istream& in_;
};

}  // namespace

void WriteRegressionSet(std::ostream& out, const KAllGridsBuffer& set) {
  out << set.version << '\n' << set.graphs.size() << '\n';
  for (const KGridTestBuffer& graph : set.graphs) {
    out << graph.title << '\n' << graph.graphType << '\n' << graph.legendMode << '\n';
    out << graph.traces.size() << '\n';
    for (const KGridTraceBuffer& trace : graph.traces) {
      WriteTrace(out, trace);
      out << '\n';
    }
    out << graph.legendStrings.size() << '\n';
    for (const std::string& s : graph.legendStrings)
      out << s << '\n';
  }
}

KRegressionSetRead ReadRegressionSet(std::istream& in) {
  return KSetReader(in).Read();
}

bool WriteRegressionSetFile(const std::string& path, const KAllGridsBuffer& set) {
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (!out) return false;
  // The classic locale keeps the decimal point a dot, whatever the global locale is.
  out.imbue(std::locale::classic());
  WriteRegressionSet(out, set);
  out.flush();
  // The flush comes first so that a failed write shows in the stream state returned here.
  return static_cast<bool>(out);
}

bool ReadRegressionSetFile(const std::string& path, KRegressionSetRead& read) {
  std::ifstream in(path);
  if (!in) return false;
  in.imbue(std::locale::classic());
  // This returns true even for a damaged file; the caller must check read.Ok().
  read = ReadRegressionSet(in);
  return true;
}

}  // namespace quill
