#pragma once
// Opening the project of a test case, and the Test menu's way of choosing the directory
// that relative names of a later run are resolved against.

#include <string>

class KDocManager;
class KClipboard;

namespace quill {

/// Closes the current project (false when it refuses), creates a project document from
/// path with the project type "prj", and for the project now current opens its graph
/// windows and computes everything. True also when no project resulted.
bool OpenTestProject(KDocManager& docs, const std::string& path);

/// "Make Regression Test Case": the clipboard's text becomes the current directory; when
/// there is none or it cannot be set, the "Test error" box says so. False then.
bool SetCurrentDirectoryFromClipboard(KClipboard& clipboard);

}  // namespace quill
