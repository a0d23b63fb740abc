#pragma once
// The process-wide list of live nodes and the global error level.

#include <cstdint>
#include <vector>

class TBiGraphNode;

/// Whoever shows the error report (the error report view) and rebuilds it on request.
class KErrorReportListener {
 public:
  virtual ~KErrorReportListener();
  /// The set of errors changed.
  virtual void RebuildErrorReport() = 0;
};

/// Every live TBiGraphNode, newest first, and the highest error level since the last reset.
class TNodeRegistry {
 public:
  /// The one registry of the process.
  static TNodeRegistry& Instance();

  /// Puts the node at the head (done by the node's constructor).
  void Register(TBiGraphNode& node);
  /// Takes the node out (done by its destructor); a free node with an error makes the
  /// registered error report rebuild.
  void Unregister(TBiGraphNode& node);
  /// Clears every node's error, rebuilds the error report and sets the global level to 0.
  void Reset();

  /// The live nodes, newest first.
  std::vector<TBiGraphNode*> Nodes() const;
  /// The highest error level recorded since the last reset.
  std::int32_t GetGlobalErrorLevel() const { return globalErrorLevel_; }
  /// Raises the global level to `level` when it is lower.
  void RaiseGlobalErrorLevel(std::int32_t level);

  /// The error report to refresh, or none.
  void SetErrorReportListener(KErrorReportListener* listener) { listener_ = listener; }
  KErrorReportListener* GetErrorReportListener() const { return listener_; }

 private:
  TNodeRegistry() = default;
  TBiGraphNode* head_ = nullptr;
  std::int32_t globalErrorLevel_ = 0;
  KErrorReportListener* listener_ = nullptr;
};
