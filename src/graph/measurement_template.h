#pragma once
// One measurement entry the user added to a graph, and one measurement the graph shows.

#include <cstdint>
#include <string>

class TBiGraphNode;

namespace quill {

class KGraphMeasurement;

/// The source name that stands for every data file of the project.
inline constexpr const char* kAllFilesSource = "All Files";

struct TMeasurementTemplate {
  /// Flag bits.
  enum : std::int32_t {
    kDefaultDataName = 1,
    kDefaultMeasName = 2,
    kAllInLegend = 4,
  };

  TMeasurementTemplate() = default;
  /// Takes the name; allFiles follows its source part.
  explicit TMeasurementTemplate(std::string measurementName);

  /// Sets the name and recomputes allFiles.
  void SetName(std::string measurementName);
  /// Text before the first ":" (the whole name when there is none).
  std::string SourcePart() const;
  /// Text after the first ":" (empty when there is none).
  std::string LabelPart() const;

  /// Templates are the same entry when their names are equal.
  bool operator==(const TMeasurementTemplate& other) const { return name == other.name; }

  std::string name;
  bool allFiles = false;
  std::int32_t expandedCount = 0;
  bool leftAxis = true;
  std::string legendMeasName;
  std::string legendDataName;
  std::int32_t flags = kDefaultDataName | kDefaultMeasName | kAllInLegend;
};

/// Text before / after the first ":" of a measurement name.
std::string SourcePartOf(const std::string& name);
std::string LabelPartOf(const std::string& name);

struct TMeasurementRecord {
  std::string name;
  /// The entry the display options come from (owned by the graph).
  std::int32_t templateIndex = 0;
  /// The resolved measurement node (a dependency link, not owned), null until resolved.
  TBiGraphNode* node = nullptr;
  KGraphMeasurement* measurement = nullptr;
  bool inError = false;
};

}  // namespace quill
