#pragma once
// The program's own directory (from the running executable), where quillvue.ini,
// cmdline.txt and the help pages' fallback location live.
//
// Use: auto ini = quill::platform::ProgramDirectory() / "quillvue.ini";

#include <filesystem>
#include <string>

namespace quill::platform {
/// The directory of the running executable; argv0's directory when that cannot be read.
std::filesystem::path ProgramDirectory(const std::string& argv0 = {});
}  // namespace quill::platform
