/*
 * Writes and reads the fixed blocks of the project file and the optional blocks that follow them,
 * and converts data file paths between project-relative storage and full paths. Each reader takes
 * every field of a block before checking the block. A broken layout only marks the stream failed
 * with Fail(), and the caller turns that into an error. A bad value in a trailing block throws
 * TBaseException naming the data file or graph. The trailing blocks are written only when
 * something differs from the default. ReadTrailingBlocks accepts each of them at most once, with
 * the display block before the markers block.
 */
#include "project/project_file_blocks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "depgraph/graph_item_node.h"
#include "platform/errors.h"
#include "platform/object_stream_reader.h"
#include "platform/object_stream_writer.h"

namespace fs = std::filesystem;

namespace quill::project_file {

namespace {

// When the path cannot be made absolute it is used as given; the result has '.' and '..' removed
// lexically, without resolving links, and uses '/' as separator.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) p = fs::path(path);
  return p.lexically_normal().generic_string();
}

// Expects backslashes already turned into '/'; for example "/data/a.s2p" and "C:/data/a.s2p" count
// as absolute, "data/a.s2p" does not.
bool IsAbsoluteStored(const std::string& path) {
  if (!path.empty() && path.front() == '/') return true;
  // A drive-letter path written on another system is kept, not joined to our directory.
  return path.size() >= 3 && path[1] == ':' && path[2] == '/';
}

}  // namespace

// The field order must match ReadRawFormat exactly, because the reader takes the values back by
// position and reads each bool as a 32-bit integer.
void WriteRawFormat(KObjectStreamWriter& out, const KFileFormatBuffer& format) {
  out.WriteInt32(format.dataType);
  out.WriteInt32(format.numberFormat);
  out.WriteInt32(format.angleUnit);
  out.WriteInt32(format.frequencyUnit);
  out.WriteBool(format.dB);
  out.WriteInt32(format.matrixSize);
  out.WriteDouble(format.impedance);
  out.WriteBool(format.rowMajor);
  out.WriteBool(format.oneMatrixPerLine);
}

// All fields are read before anything is checked. An invalid block only fails the stream and the
// parsed values are still returned, so the caller must check the stream. For example, angleUnit 20
// or impedance 0 fails it, and so does a matrixSize of 0 when oneMatrixPerLine is false.
KFileFormatBuffer ReadRawFormat(KObjectStreamReader& in) {
  KFileFormatBuffer format;
  format.dataType = in.ReadInt32();
  format.numberFormat = in.ReadInt32();
  format.angleUnit = in.ReadInt32();
  format.frequencyUnit = in.ReadInt32();
  format.dB = in.ReadInt32() != 0;
  format.matrixSize = in.ReadInt32();
  format.impedance = in.ReadDouble();
  format.rowMajor = in.ReadInt32() != 0;
  format.oneMatrixPerLine = in.ReadInt32() != 0;
  // What the Raw Data Format dialog could never have stored is a damaged file.
  const bool valid = format.dataType >= 0 && format.dataType <= 2 && format.numberFormat >= 0 &&
                     format.numberFormat <= 2 &&
                     (format.angleUnit == 18 || format.angleUnit == 19) &&
                     format.frequencyUnit >= 6 && format.frequencyUnit <= 10 &&
                     (format.oneMatrixPerLine || format.matrixSize > 0) &&
                     std::isfinite(format.impedance) && format.impedance > 0.0;
  if (!valid) in.Fail();
  return format;
}

void WriteDataFileRecord(KObjectStreamWriter& out, const TSimDataRecord& record,
                         const std::string& projectPath) {
  out.WriteString(record.name);
  // Stored relative to the project file, so a project moved together with its data files still
  // finds them.
  out.WriteString(MakeProjectRelative(projectPath, record.path));
  out.WriteInt32(record.kind);
  out.WriteBool(record.useInterpolation);
  out.WriteBool(record.readOnly);
}

TSimDataRecord ReadDataFileRecord(KObjectStreamReader& in, const std::string& projectPath) {
  TSimDataRecord record;
  record.name = in.ReadString();
  const std::string stored = in.ReadString();
  record.kind = in.ReadInt32();
  record.useInterpolation = in.ReadInt32() != 0;
  record.readOnly = in.ReadInt32() != 0;
  // A path is resolved only from a stream that has not failed, so a truncated record keeps the
  // default path.
  if (!in.Failed()) record.path = ResolveProjectPath(projectPath, stored);
  return record;
}

// The reserved real and integer are written back as they were read, so they survive a load and
// save unchanged.
void WriteInterpSettings(KObjectStreamWriter& out, const KInterpSettings& settings) {
  out.WriteInt32(settings.points);
  out.WriteInt32(settings.window);
  out.WriteDouble(settings.reserved);
  out.WriteInt32(settings.reservedInt);
}

KInterpSettings ReadInterpSettings(KObjectStreamReader& in) {
  KInterpSettings settings;
  settings.points = in.ReadInt32();
  settings.window = in.ReadInt32();
  settings.reserved = in.ReadDouble();
  settings.reservedInt = in.ReadInt32();
  return settings;
}

namespace {

constexpr const char* kDisplayTag = "DataFileDisplay";
/// More values than ports a data file can have is a damaged file.
constexpr std::uint32_t kMaxDisplayValues = 99;

bool IsDefaultDisplay(const TSimDataRecord& record) {
  return record.displayReference.IsDefault() && record.portPairing == kPairAdjacent;
}

}  // namespace

// Nothing is written when every record has default display settings, which includes an empty
// record list, so such files end after block D as before.
void WriteDataFileDisplay(KObjectStreamWriter& out, const std::vector<TSimDataRecord>& records) {
  if (std::all_of(records.begin(), records.end(), IsDefaultDisplay)) return;
  out.WriteString(kDisplayTag);
  out.WriteWord(static_cast<std::uint32_t>(records.size()));
  for (const TSimDataRecord& record : records) {
    out.WriteInt32(record.portPairing);
    const std::vector<double>& values = record.displayReference.Values();
    out.WriteWord(static_cast<std::uint32_t>(values.size()));
    for (double v : values)
      out.WriteDouble(v);
  }
}

namespace {

constexpr const char* kMarkersTag = "GraphMarkers";

// The record count must equal the number of records already read, and each value count is capped
// at kMaxDisplayValues before the vector is sized. Layout problems only fail the stream. An
// unknown pairing, or values that KDisplayReference rejects, throws with the data file's name.
void ReadDataFileDisplay(KObjectStreamReader& in, std::vector<TSimDataRecord>& records) {
  const std::uint32_t count = in.ReadCount32(8);
  if (in.Failed() || count != records.size()) {
    in.Fail();
    return;
  }
  for (TSimDataRecord& record : records) {
    const std::int32_t pairing = in.ReadInt32();
    const std::uint32_t n = in.ReadCount32(8);
    if (in.Failed() || n > kMaxDisplayValues) {
      in.Fail();
      return;
    }
    std::vector<double> values(n);
    for (double& v : values)
      v = in.ReadDouble();
    if (in.Failed()) return;
    const std::string where = "Damaged display settings of data file '" + record.name + "': ";
    if (pairing != kPairAdjacent && pairing != kPairHalves)
      throw TBaseException(where + "unknown port pairing " + std::to_string(pairing));
    std::string error;
    const auto reference = KDisplayReference::FromValues(values, &error);
    if (!reference) throw TBaseException(where + error);
    record.displayReference = *reference;
    record.portPairing = static_cast<KPortPairing>(pairing);
  }
}

// The graph count must match the graphs already read. A graph that fails with an error message
// throws with the graph's name, and one that fails without a message only stops the reading.
void ReadGraphMarkers(KObjectStreamReader& in, const std::vector<TGraphItemNode*>& graphs) {
  const std::uint32_t count = in.ReadCount32(4);
  if (in.Failed() || count != graphs.size()) {
    in.Fail();
    return;
  }
  for (TGraphItemNode* graph : graphs) {
    std::string error;
    graph->ReadMarkers(in, &error);
    if (in.Failed() && !error.empty())
      throw TBaseException("Damaged markers of graph '" + graph->GetName() + "': " + error);
    if (in.Failed()) return;
  }
}

}  // namespace

void WriteGraphMarkers(KObjectStreamWriter& out, const std::vector<const TGraphItemNode*>& graphs,
                       bool asTemplate) {
  // When any graph has markers, every graph's list is written, empty ones included, so the stored
  // count equals the graph count that ReadGraphMarkers demands.
  if (std::none_of(graphs.begin(), graphs.end(),
                   [&](const TGraphItemNode* g) { return g->HasMarkers(asTemplate); }))
    return;
  out.WriteString(kMarkersTag);
  out.WriteWord(static_cast<std::uint32_t>(graphs.size()));
  for (const TGraphItemNode* graph : graphs)
    graph->WriteMarkers(out, asTemplate);
}

void ReadTrailingBlocks(KObjectStreamReader& in, std::vector<TSimDataRecord>& records,
                        const std::vector<TGraphItemNode*>& graphs) {
  // Each block at most once, in the order they are written.
  bool display = false;
  bool markers = false;
  // Stops at the end of the stream or at the first failure. For example, display then markers is
  // accepted; markers then display fails, because display is refused once markers were seen; a
  // repeated or unknown tag fails too.
  while (!in.AtEnd() && !in.Failed()) {
    const std::string tag = in.ReadString();
    if (in.Failed()) return;
    if (tag == kDisplayTag && !display && !markers) {
      display = true;
      ReadDataFileDisplay(in, records);
    } else if (tag == kMarkersTag && !markers) {
      markers = true;
      ReadGraphMarkers(in, graphs);
    } else {
      in.Fail();
    }
  }
}

// Only slashes inside the common prefix count as shared, so "/a/bc" and "/a/bd" share only "/a/".
// Example: project "/a/b/p.qvp" has 3 slashes and file "/a/c/d.s2p" shares 2 of them (the last at
// index 2). One "../" is added, giving "../c/d.s2p". A file in the project's own directory gets no
// "../".
std::string MakeProjectRelative(const std::string& projectPath, const std::string& filePath) {
  const std::string project = Absolute(projectPath);
  const std::string file = Absolute(filePath);
  // Compared as they are: Linux file names are case-sensitive.
  const auto projectSlashes = std::count(project.begin(), project.end(), '/');
  std::ptrdiff_t shared = 0;
  std::size_t lastShared = std::string::npos;
  for (std::size_t i = 0; i < project.size() && i < file.size() && project[i] == file[i]; ++i) {
    if (file[i] == '/') {
      ++shared;
      lastShared = i;
    }
  }
  if (shared == 0) return file;
  std::string result;
  for (auto i = shared; i < projectSlashes; ++i)
    result += "../";
  return result + file.substr(lastShared + 1);
}

// Backslashes become '/' first. An empty or absolute path comes back without normalising; any
// other is joined to the project's directory, so "..\c\d.s2p" with project "/a/b/p.qvp" gives
// "/a/c/d.s2p".
std::string ResolveProjectPath(const std::string& projectPath, const std::string& stored) {
  std::string path = stored;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty() || IsAbsoluteStored(path)) return path;
  const fs::path directory = fs::path(Absolute(projectPath)).parent_path();
  return (directory / fs::path(path)).lexically_normal().generic_string();
}

}  // namespace quill::project_file
