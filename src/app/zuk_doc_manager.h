#pragma once
// The application's document manager: the file commands act on the project (a graph
// stands for its project), New and Open first close the open project, a graph document
// is never offered for saving by itself, and the main window's caption follows the
// project's title.

#include "platform/doc_manager.h"

class KProjectHooks;
class KAppFrame;

class KZukDocManager : public KDocManager {
 public:
  explicit KZukDocManager(std::string appName);

  void SetProjectHooks(KProjectHooks* hooks) { hooks_ = hooks; }
  void SetFrame(KAppFrame* frame) { frame_ = frame; }

  bool FlushDoc(KDocument& doc) override;
  void CmFileClose() override;
  /// Brings an open document forward as Open does for a document already open.
  void BringForward(KDocument& doc) { NotifyBringForward(doc); }
  /// True for a graph document (grid or table type).
  static bool IsGraphDocument(const KDocument& doc);
  /// The frame's caption follows the project: its title and whether it is modified. Asked
  /// after every file command and while the program is idle (a project opened from the
  /// command line, a change made in a graph).
  void RefreshCaption();

 protected:
  KDocument* CommandDocument() const override;
  bool PrepareNewOrOpen() override;
  const KDocTemplate* NewDocumentTemplate() const override;
  void AfterOpen(KDocument& doc) override;
  void AfterSave(KDocument& doc) override;
  void AfterFileCommand() override;

 private:
  KProjectHooks* hooks_ = nullptr;
  KAppFrame* frame_ = nullptr;
};
