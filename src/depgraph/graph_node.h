#pragma once
// Base of every item of the dependency graph: error, dependents and change marks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"

class TBiGraphNode;

/// A node of the dependency graph. It knows the nodes that read from it (its dependents);
/// the nodes it reads from are held by the subclasses.
class TGraphNode {
 public:
  static constexpr std::uint8_t kMarkChanged = 1;  ///< the mark an update reads
  static constexpr std::uint8_t kMarkCreated = 2;  ///< set with kMarkChanged on a new simulator

  TGraphNode() = default;
  virtual ~TGraphNode();
  TGraphNode(const TGraphNode&) = delete;
  TGraphNode& operator=(const TGraphNode&) = delete;

  /// 0 when there is no error; 2, 3 or 4 otherwise.
  virtual std::int32_t GetErrorLevel() const;
  /// The recorded error, or null.
  virtual const TBaseException* GetError() const;
  /// The error's message; without one "dependent error" at level 2, else
  /// "no additional information available".
  virtual std::string GetDescription() const;

  /// The nodes that depend on this one, in the order they were linked; no duplicates.
  const std::vector<TBiGraphNode*>& GetDependents() const { return dependents_; }
  /// The mark bits (kMarkChanged, kMarkCreated).
  std::uint8_t GetMarks() const { return marks_; }
  /// True while the changed mark is set.
  bool IsChanged() const { return (marks_ & kMarkChanged) != 0; }
  /// Clears the given mark bits here only (an update clears its own mark).
  void ClearMarks(std::uint8_t bits) { marks_ = static_cast<std::uint8_t>(marks_ & ~bits); }

  /// Sets `bits` and passes them to every dependent; stops at a node that has them all
  /// already, so shared subgraphs are walked once.
  void MarkChanged(std::uint8_t bits);

  /// Records an error when `level` is at least the current level (the old one is replaced)
  /// and raises the global error level; marks the node changed in every case.
  void SetError(std::int32_t level, const std::string& message);
  /// As above with a ready exception object (null records an error without a message).
  void SetError(std::int32_t level, std::unique_ptr<TBaseException> error);
  /// Level 0, error deleted.
  void ClearError();

 protected:
  /// The dependents list for the linking operations of TBiGraphNode.
  std::vector<TBiGraphNode*>& MutableDependents() { return dependents_; }

 private:
  std::unique_ptr<TBaseException> error_;
  std::vector<TBiGraphNode*> dependents_;
  std::uint8_t marks_ = 0;
  std::int32_t errorLevel_ = 0;
};
