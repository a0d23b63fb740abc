#pragma once
// The fixed blocks of the project file (raw data format, data file record, interpolation
// settings) and the data file paths stored relative to the project file.

#include <string>
#include <vector>

#include "datafile/file_format_buffer.h"
#include "datafile/interp_settings.h"
#include "project/sim_data_record.h"

class TGraphItemNode;

namespace quill {
class KObjectStreamWriter;
class KObjectStreamReader;
}  // namespace quill

namespace quill::project_file {

/// The file's signature and version.
inline constexpr const char* kSignature = "QUILLVIEW+";
inline constexpr std::uint32_t kFileVersion = 1;
/// Bytes of the fixed blocks.
inline constexpr std::size_t kRawFormatBytes = 40;
inline constexpr std::size_t kInterpBytes = 20;
/// The least a data file record can take: two empty strings and three words.
inline constexpr std::size_t kMinDataFileBytes = 20;
/// The least a graph can take: its name, the plot-area and legend references, the object
/// count, settings and table options and the entry count.
inline constexpr std::size_t kMinGraphBytes = 4 + 1 + 1 + 4 + 4;

/// Block A: the raw data format, 40 bytes.
void WriteRawFormat(KObjectStreamWriter& out, const KFileFormatBuffer& format);
KFileFormatBuffer ReadRawFormat(KObjectStreamReader& in);

/// Block B: name, path relative to the project file, kind, use-interpolation, read-only.
void WriteDataFileRecord(KObjectStreamWriter& out, const TSimDataRecord& record,
                         const std::string& projectPath);
/// The record as stored; its path resolved against the project's directory.
TSimDataRecord ReadDataFileRecord(KObjectStreamReader& in, const std::string& projectPath);

/// Block D: point count, window size, a real and an integer, 20 bytes.
void WriteInterpSettings(KObjectStreamWriter& out, const KInterpSettings& settings);
KInterpSettings ReadInterpSettings(KObjectStreamReader& in);

/// The data files' display settings, after block D: the tag "DataFileDisplay", the
/// record count, and for each record its port pairing, its value count and the values.
/// Written only when some record differs from the default (50 ohm, adjacent pairs), so
/// a project without them keeps its old bytes; a file that ends after block D reads as
/// all defaults.
void WriteDataFileDisplay(KObjectStreamWriter& out, const std::vector<TSimDataRecord>& records);

/// The graphs' markers, after the display settings: the tag "GraphMarkers", the graph
/// count, and each graph's marker list in project order. Written only when a graph has
/// markers, so a project without them keeps its old bytes; a program that does not know
/// the block refuses the file with a message instead of dropping the markers.
void WriteGraphMarkers(KObjectStreamWriter& out, const std::vector<const TGraphItemNode*>& graphs,
                       bool asTemplate);

/// Reads the optional blocks at the end of the file (display settings, markers) into the
/// records and graphs. A damaged value throws TBaseException with a message that names the
/// data file or graph; a damaged layout or an unknown block fails the stream.
void ReadTrailingBlocks(KObjectStreamReader& in, std::vector<TSimDataRecord>& records,
                        const std::vector<TGraphItemNode*>& graphs);

/// The file's path relative to the project file: after the last directory both share,
/// preceded by "../" for each directory of the project beyond the shared ones; the full
/// path when they share none. Both are taken as absolute paths with '/'.
std::string MakeProjectRelative(const std::string& projectPath, const std::string& filePath);
/// A stored path ('/' or '\' as separators) resolved against the directory of the
/// project file and normalised; an absolute path stays as it is.
std::string ResolveProjectPath(const std::string& projectPath, const std::string& stored);

}  // namespace quill::project_file
