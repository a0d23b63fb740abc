#pragma once
// The tree of errors the error report view shows, built from the node registry.

#include <cstdint>
#include <string>
#include <vector>

/// One line of the error report with the errors of its dependents under it.
struct TErrorReportItem {
  std::string text;
  int icon = 0;
  std::int32_t level = 0;
  std::vector<TErrorReportItem> children;
  /// The name of the node that holds the error, and the error's own message.
  std::string source;
  std::string message;
};

/// Icon index of an error level: 2 for level 1, 1 for level 2, 0 otherwise.
int ErrorReportIcon(std::int32_t level);

/// Empty when the global error level is 0. Otherwise one top-level item per attached node
/// (registry order) that holds an error of level 3 or more, and under it, recursively, its
/// dependents whose level is not 0.
std::vector<TErrorReportItem> BuildErrorReportTree();
