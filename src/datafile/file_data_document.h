#pragma once
// KFileDataDocument: one data file of the project. It loads the file on demand with a
// fresh reader, remembers the file's last-write time and tells when the file changed on
// disk. Load failures are recorded on the node (level 3) and passed to the caller.
// It is also a document of the document manager ("snp" and "prn" types): its text view
// edits the file's text, and saving writes the text back safely.

#include <complex>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datafile/data_file_reader.h"
#include "datafile/display_reference.h"
#include "datafile/file_format_buffer.h"
#include "depgraph/sim_data_document.h"
#include "netmath/mixed_mode.h"
#include "platform/document.h"
#include "platform/ui_services.h"

class KFileDataEditView;

class KFileDataDocument : public TSimDataDocument, public KDocument {
 public:
  /// path: the file; name: the display name (the node's name); kind: kReaderTouchstone
  /// or kReaderRaw.
  KFileDataDocument(KDocManager& manager, std::string path, std::string name,
                    int readerKind = kReaderTouchstone);
  /// A data file read on its own, outside any project (the command-line tool): it belongs
  /// to a document manager of its own that has no windows.
  KFileDataDocument(std::string path, std::string name, int readerKind = kReaderTouchstone);
  ~KFileDataDocument() override;

  /// The raw data format raw files are read with (the project's; not owned). Without
  /// one the default format applies.
  void SetRawFormat(const KFileFormatBuffer* format) { rawFormat_ = format; }

  /// Reads the file. Throws the reader's messages or "Could not open file: " + path.
  void Load();

  int PortCount();
  int PointCount();
  double FrequencyAt(int i);
  /// Record i's S-parameters at 50 ohm, n*n row by row; null when out of range.
  const std::complex<double>* SMatrixAt(int i);
  /// The noise-parameter points the file holds, ascending by frequency.
  const std::vector<KNoiseRecord>& Noise();
  /// The file format's version as the reader names it ("1", "2.0"; empty for raw files).
  std::string FormatVersion();
  /// The per-port reference impedances the file declares (empty when it declares none).
  std::vector<double> ReferenceImpedances();
  /// How the file wrote its numbers (format, frequency unit, the option line's impedance).
  KDataFileReader::KLayout Layout();

  /// The reference impedances S-based measurements of this file are shown at.
  const KDisplayReference& DisplayReference() const { return displayReference_; }
  /// Changes them; a change marks the document, and with it every dependent, out of date.
  void SetDisplayReference(const KDisplayReference& reference);
  /// How the file's ports pair into the logical ports of mixed-mode measurements.
  KPortPairing PortPairing() const { return portPairing_; }
  /// Changes it; a change marks the document, and with it every dependent, out of date.
  void SetPortPairing(KPortPairing pairing);

  /// True when the file is unchanged; false, after marking the document out of date,
  /// when it is newer on disk than at the last load.
  bool CheckFileChanged() override;
  /// Marks the document, and with it every dependent, out of date.
  virtual void MarkOutOfDate();
  bool IsOutOfDate() const { return IsChanged(); }
  /// The display name + " in file " + path.
  virtual std::string Description() const;

  std::string GetFilePath() const override { return path_; }
  void SetFilePath(std::string path);
  void SetReaderKind(int kind) override;

  // ---- The text view
  /// The text view, or null when none is open.
  KFileDataEditView* EditView() const;
  bool HasUnsavedEdits() const override;
  /// Modified: the text view holds edits not saved yet.
  bool IsDirty() const override;
  /// Saves the text view's edits (Commit); false when saving failed.
  bool SaveEdits() override;
  /// Writes the text view's text to the file through a temporary file, so a failure leaves
  /// the old file; the document then reads the file again when next used. A failure is
  /// shown under "Error saving data file" and returns false, the edits staying. When the
  /// file changed on disk since the text was read, the user is asked first: Yes writes
  /// over it, No drops the edits (the text is read again), Cancel keeps both as they are
  /// and returns false (CommitCancelled).
  bool Commit(bool force) override;
  bool CommitCancelled() const override { return commitCancelled_; }
  /// Writes text as the file's new content (see Commit). Throws TBaseException.
  void SaveText(const std::string& text);
  /// Also makes the text view read-only or editable.
  void SetReadOnly(bool readOnly) override;
  int ViewCount() const override { return static_cast<int>(GetViews().size()); }
  void SetDocumentTitle(const std::string& title) override { SetTitle(title); }

 private:
  /// Loads when out of date; records a failure and re-throws it.
  void EnsureLoaded();
  /// Whether to save the edits over a file changed on disk (Yes, No: drop them, Cancel).
  KMsgAnswer AskToSaveOverChange() const;

  std::string path_;
  const KFileFormatBuffer* rawFormat_ = nullptr;
  std::unique_ptr<KTextInput> input_;
  std::unique_ptr<KDataFileReader> reader_;
  /// The file's time on disk when it was last read, whether the read worked or not.
  std::filesystem::file_time_type fileTime_ = std::filesystem::file_time_type::min();
  bool readTried_ = false;
  bool commitCancelled_ = false;
  KDisplayReference displayReference_;
  KPortPairing portPairing_ = kPairAdjacent;
};
