#pragma once
// Ending a command that holds a large project.

namespace quill::cli {

/// Returns `status`. In release builds it first flushes the standard streams and ends the
/// process at once: tearing down a project of a million points and the GUI library gives
/// back nothing the system does not reclaim anyway, and takes a noticeable part of a
/// short run. Debug and sanitizer builds return normally, so that every destructor runs
/// and leak checking sees the whole run.
int FinishRun(int status);

}  // namespace quill::cli
