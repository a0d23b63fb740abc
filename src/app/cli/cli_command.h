#pragma once
// Sub-commands of quillvue-cli register themselves here; each lives in a file
// cmd_<name>.cpp of this folder.

#include <functional>
#include <string>
#include <vector>

namespace quill::cli {

/// A sub-command gets its arguments (after the command name) and returns the exit status.
using CommandFn = std::function<int(const std::vector<std::string>& args)>;

struct CliCommand {
  std::string name;
  std::string synopsis;  ///< one line: "check [--raw] FILE..."
  std::string summary;   ///< one line: what it does
  CommandFn run;
};

std::vector<CliCommand>& Commands();

/// Registers a command at static-initialisation time.
struct CommandRegistrar {
  explicit CommandRegistrar(CliCommand command);
};

}  // namespace quill::cli
