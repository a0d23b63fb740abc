#pragma once
// What the project needs of a data file document. The data file document class derives
// from this (and from the document base); the project's data file manager owns it.

#include <string>

#include "depgraph/bi_graph_node.h"
#include "depgraph/graph_node_container.h"

/// Reader kinds of a data file document.
enum KReaderKind : int { kReaderTouchstone = 0, kReaderRaw = 1 };

/// The dependency-graph side of a data file document: a node named after the data file
/// and a container of kind 3 that links the project's simulator manager.
class TSimDataDocument : public TBiGraphNode, public TGraphNodeContainer {
 public:
  explicit TSimDataDocument(std::string name = "default");
  ~TSimDataDocument() override;

  /// The data file's full path.
  virtual std::string GetFilePath() const = 0;
  /// False, after marking the document changed, when the file on disk is newer than what
  /// was read; true otherwise.
  virtual bool CheckFileChanged() = 0;
  /// True while a text view holds edits not yet saved to the file.
  virtual bool HasUnsavedEdits() const { return false; }
  /// Saves the text edits to the file; false on failure.
  virtual bool SaveEdits() { return true; }
  /// The number of open views (text windows) on the document.
  virtual int ViewCount() const { return 0; }
  /// Sets the title shown on the document's windows.
  virtual void SetDocumentTitle(const std::string& /*title*/) {}

  bool UseInterpolation() const { return useInterpolation_; }
  /// Overrides may also refresh what depends on the setting; callers mark the node changed.
  virtual void SetUseInterpolation(bool use) { useInterpolation_ = use; }
  bool IsReadOnly() const { return readOnly_; }
  /// Overrides also make the document's text views read-only or editable.
  virtual void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  /// True when the file itself cannot be written (no write permission or missing).
  virtual bool IsFileReadOnlyOnDisk() const;
  int GetReaderKind() const { return readerKind_; }
  /// Chooses the reader (kReaderTouchstone or kReaderRaw) for the next load.
  virtual void SetReaderKind(int kind) { readerKind_ = kind; }

 private:
  bool useInterpolation_ = false;
  bool readOnly_ = false;
  int readerKind_ = kReaderTouchstone;
};
