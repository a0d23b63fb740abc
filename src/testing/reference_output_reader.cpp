/*
 * Parses a whitespace-separated table written by another program into one graph snapshot. The
 * header is read in fixed steps: six skipped words, source names up to FREQ, one measurement name
 * per source, the frequency unit, one unit per value column, then one more skipped word. Rows of
 * numbers follow. Each source becomes a trace with frequencies scaled to hertz and a label built
 * by external_names. Any early end returns the graph with no traces.
 */
#include "testing/reference_output_reader.h"

#include <fstream>
#include <optional>
#include <vector>

#include "testing/external_names.h"
#include "testing/text_tokens.h"

namespace quill {

namespace {

double FrequencyFactor(const std::string& unit) {
  // Units match only in exact upper case; any other word leaves the frequencies unscaled.
  if (unit == "GHZ") return 1e9;
  if (unit == "MHZ") return 1e6;
  if (unit == "KHZ") return 1e3;
  return 1.0;
}

std::int32_t ValueFormatOfUnit(const std::string& unit) {
  if (unit == "DB") return KGridTraceBuffer::kDbAngle;
  // ANG also maps to magnitude/angle, because only the first unit of a trace's column pair decides
  // its format.
  if (unit == "MAG" || unit == "ANG") return KGridTraceBuffer::kMagnitudeAngle;
  return KGridTraceBuffer::kRealImaginary;
}

}  // namespace

KGridTestBuffer ReadReferenceOutput(std::istream& in, std::int32_t valueColumns) {
  KGridTestBuffer graph;
  graph.legendMode = KGridTestBuffer::kNoLegend;
  // Only one or two value columns per source are supported; any other count gives a graph with no
  // traces.
  if (valueColumns < 1 || valueColumns > 2) return graph;
  for (int i = 0; i < 6; ++i) {
    if (!ReadWord(in)) return graph;
  }
  std::vector<std::string> sources;
  for (;;) {
    std::optional<std::string> token = ReadWord(in);
    if (!token) return graph;
    if (*token == "FREQ") break;
    // More source names than a file may hold: not a reference output file.
    if (static_cast<std::int32_t>(sources.size()) == kMaxReferenceSources) return graph;
    sources.push_back(*token);
  }
  if (sources.empty()) return graph;
  std::vector<std::string> names;
  for (std::size_t t = 0; t < sources.size(); ++t) {
    std::optional<std::string> name = ReadWord(in);
    if (!name) return graph;
    // A name of K is followed by one extra word, which is skipped.
    if (*name == "K" && !ReadWord(in)) return graph;
    names.push_back(*name);
  }
  const std::optional<std::string> frequencyUnit = ReadWord(in);
  if (!frequencyUnit) return graph;
  const double factor = FrequencyFactor(*frequencyUnit);
  // With 3 sources and 2 columns there are 6 value columns, and each row holds 7 numbers, counting
  // the frequency.
  const std::size_t columns = sources.size() * static_cast<std::size_t>(valueColumns);
  std::vector<std::string> units;
  for (std::size_t c = 0; c < columns; ++c) {
    std::optional<std::string> unit = ReadWord(in);
    if (!unit) return graph;
    units.push_back(*unit);
  }
  if (!ReadWord(in)) return graph;

  // Rows until the end; a row cut short or holding something other than a number ends
  // the table.
  std::vector<std::vector<double>> rows;
  for (bool more = true; more;) {
    std::vector<double> row;
    // The loop uses <= because column 0 is the frequency.
    for (std::size_t c = 0; c <= columns; ++c) {
      std::optional<std::string> token = ReadWord(in);
      std::optional<double> value = token ? ParseReal(*token) : std::nullopt;
      if (!value) {
        more = false;
        break;
      }
      row.push_back(*value);
    }
    // A partial row is dropped along with everything after it.
    if (more) rows.push_back(std::move(row));
  }

  const auto points = static_cast<std::int32_t>(rows.size());
  for (std::size_t t = 0; t < sources.size(); ++t) {
    KGridTraceBuffer trace(points, valueColumns);
    for (std::int32_t k = 1; k <= points; ++k) {
      const std::vector<double>& row = rows[static_cast<std::size_t>(k - 1)];
      // Trace columns start at 1 + t*valueColumns: with 2 columns, source t=1 reads row[3] and
      // row[4].
      trace.SetX(k, row[0] * factor);
      for (std::int32_t c = 1; c <= valueColumns; ++c) {
        trace.SetValue(
            k,
            row[1 + t * static_cast<std::size_t>(valueColumns) + static_cast<std::size_t>(c - 1)],
            c);
      }
    }
    const std::string& firstUnit = units[t * static_cast<std::size_t>(valueColumns)];
    const std::string mapped = MapExternalName(names[t]);
    // With one column the unit becomes part of the label, so DB of S21 gives DB(|S[2,1]|); with
    // two columns the unit becomes the trace's value format instead.
    if (valueColumns == 1) {
      trace.label = ExternalLabel(mapped, firstUnit);
    } else {
      trace.label = mapped;
      trace.valueFormat = ValueFormatOfUnit(firstUnit);
    }
    trace.sourceName = sources[t];
    graph.traces.push_back(std::move(trace));
  }
  return graph;
}

KGridTestBuffer ReadReferenceOutput(const std::string& fileName, std::int32_t valueColumns) {
  std::ifstream in(fileName);
  if (!in) {
    KGridTestBuffer graph;
    graph.legendMode = KGridTestBuffer::kNoLegend;
    return graph;
  }
  return ReadReferenceOutput(in, valueColumns);
}

}  // namespace quill
