#pragma once
// One case of a test script: a keyword (optionally after "VERBOSE") and its arguments,
// run against a project.

#include <ostream>
#include <string>
#include <vector>

class KProjectBase;

namespace quill {

/// Runs the case and writes its findings to results. True when it passed: a comparison's
/// verdict, every CNL group found its graph and compared well, the regression set was
/// written; an unknown keyword passes and writes nothing. When it fails for a reason the
/// results file does not carry, *problem (when given) says why.
bool ExecuteTestCase(KProjectBase& project, const std::vector<std::string>& lines,
                     std::ostream& results, std::string* problem = nullptr);

}  // namespace quill
