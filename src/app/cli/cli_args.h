#pragma once
// The commands' arguments as data: each command lists its options (name, values, help, what
// taking one does) and its positional arguments, and says in its own words what an unknown
// option, a missing value or an argument too many is. One parser reads them all and answers
// --help.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quill::cli {

/// One option of a command.
struct CliOption {
  std::string name;                 ///< "--out"
  std::vector<std::string> values;  ///< names of the values that follow it; none for a flag
  std::string help;                 ///< one sentence for --help
  /// Takes the option's values; returns "" or the message that stops the parse.
  std::function<std::string(const std::vector<std::string>& values)> take;
  /// When set and false, the option is not expected at this point (a second --tree) and
  /// counts as an unknown argument.
  std::function<bool()> expected = {};
  /// The message when its values are missing; empty: the syntax's missingValue.
  std::string missingValues = {};
};

/// A positional argument, for --help.
struct CliArgument {
  std::string name;  ///< "PROJECT", "LABEL..."
  std::string help;
};

/// A command's arguments. In the messages "{}" stands for the argument concerned; an empty
/// message shows the usage alone.
struct CliSyntax {
  std::string command;  ///< "render"
  std::string usage;    ///< "Usage: quillvue-cli render ...\n", shown after every error
  std::vector<CliOption> options = {};
  std::vector<CliArgument> arguments = {};
  /// Takes a positional argument; false when the command has all it takes (an argument
  /// too many).
  std::function<bool(const std::string&)> takePositional;
  /// An argument that starts with this and is not an option here is unknown; with an empty
  /// prefix every such argument is positional.
  std::string optionPrefix = "--";
  std::string unknownOption = {};    ///< also an option given where it is not expected
  std::string missingValue = {};     ///< empty: as an unknown option
  std::string extraPositional = {};  ///< a positional argument too many
};

/// A taker that stores an option's single value in `target`.
std::function<std::string(const std::vector<std::string>&)> StoreIn(std::string& target);

/// A positional taker for a command that takes one argument (the project): stores it in
/// `target` and refuses a second.
std::function<bool(const std::string&)> OneArgument(std::string& target);

/// Reads `args` by `syntax`, calling the takers in the order of the arguments. Returns
/// nothing when the command is to go on, or its exit status: 0 after --help (printed on
/// standard output), 2 after a mistake (its message and the usage on standard error).
std::optional<int> ParseArguments(const CliSyntax& syntax, const std::vector<std::string>& args);

/// Prints "quillvue-cli COMMAND: MESSAGE" when there is a message, then the usage, on
/// standard error; returns 2, the exit status of a command line not understood.
int UsageError(const CliSyntax& syntax, const std::string& message = {});

/// The text of `quillvue-cli COMMAND --help`.
std::string HelpText(const CliSyntax& syntax);

}  // namespace quill::cli
