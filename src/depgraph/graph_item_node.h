#pragma once
// What the project needs of a graph document. The graph document class derives from this;
// the project's graph manager owns it.

#include <string>

#include "depgraph/bi_graph_node.h"

namespace quill {
class KObjectStreamWriter;
class KObjectStreamReader;
}  // namespace quill

/// Graph kinds (`graphType`).
enum KGraphType : int { kGraphPolar = 1, kGraphSmith = 2, kGraphRect = 3, kGraphTable = 4 };

/// The dependency-graph side of a graph document: a node named after the graph that
/// depends on the measurements it shows.
class TGraphItemNode : public TBiGraphNode {
 public:
  using TBiGraphNode::TBiGraphNode;
  ~TGraphItemNode() override;

  /// 1 polar, 2 Smith chart, 3 rectangular, 4 tabular.
  virtual int GetGraphType() const = 0;
  /// Sets the kind and that kind's default settings.
  virtual void SetGraphType(int type) = 0;
  /// Number of measurement records shown.
  virtual int MeasurementCount() const = 0;
  /// The full name of record i (1-based), as the tree shows it.
  virtual std::string RecordName(int i) const = 0;
  /// Appends a measurement entry by name; false when an equal one exists.
  virtual bool AddTemplate(const std::string& name) = 0;
  /// Removes the entry of that name; false when there is none.
  virtual bool RemoveTemplate(const std::string& name) = 0;
  /// Renames an entry in place (removes `oldName` when `newName` exists already).
  virtual bool ReplaceTemplate(const std::string& oldName, const std::string& newName) = 0;
  /// Expands the entries into records again (data files were added, removed or renamed).
  virtual bool RebuildRecords() = 0;
  /// The per-graph step of an update: re-evaluate the measurement slots.
  virtual void UpdateMeasurementSlots() = 0;
  /// Sends a view notification (e.g. 120 after an update) to the graph's views.
  virtual void NotifyGraphViews(int event) = 0;
  /// Sets the title shown on the graph's windows (its tab label).
  virtual void SetDocumentTitle(const std::string& /*title*/) {}

  /// Writes the graph's persistent content into the project file (drawing objects,
  /// settings, measurement entries); a template keeps only the All-Files entries. The
  /// graph is unmodified afterwards. A graph that cannot write itself fails the stream.
  virtual void WriteContent(quill::KObjectStreamWriter& out, bool asTemplate);
  /// Replaces the graph's content with what WriteContent wrote; a graph that cannot
  /// read fails the stream. The graph is unmodified afterwards.
  virtual void ReadContent(quill::KObjectStreamReader& in);

  /// Markers travel in a block of their own at the end of the project file, so that files
  /// without markers stay as they were. A template keeps those on All-Files entries.
  virtual bool HasMarkers(bool /*asTemplate*/) const { return false; }
  virtual void WriteMarkers(quill::KObjectStreamWriter& out, bool asTemplate) const;
  /// Fails the stream, with the reason in `error`, on a damaged list.
  virtual void ReadMarkers(quill::KObjectStreamReader& in, std::string* error);
};
