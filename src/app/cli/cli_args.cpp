/*
 * Parses command-line arguments against a CliSyntax and builds that command's help text.
 * ParseArguments walks the arguments left to right. A listed option that passes its expected check
 * consumes its fixed number of following values and hands them to take. Anything else must not
 * look like an option and is offered to takePositional. Errors go through UsageError, which prints
 * to standard error and returns 2. --help prints HelpText and returns 0. StoreIn and OneArgument
 * build callbacks that fill caller-owned strings.
 */
#include "app/cli/cli_args.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "app/cli/cli_command.h"

namespace quill::cli {

namespace {

constexpr std::size_t kWidth = 80;
constexpr std::size_t kMaxLeftColumn = 26;

// Only the first "{}" is replaced; a message without one is returned unchanged.
std::string WithArgument(const std::string& message, const std::string& argument) {
  std::string text = message;
  if (const auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

const CliOption* FindOption(const CliSyntax& syntax, const std::string& name) {
  for (const CliOption& option : syntax.options)
    if (option.name == name) return &option;
  return nullptr;
}

// Appends `text` broken into lines of at most kWidth columns, the first starting at column
// `column` (already written), the others indented by `indent`.
void AppendWrapped(std::string& out, const std::string& text, std::size_t column,
                   std::size_t indent) {
  std::istringstream words(text);
  std::string word;
  bool first = true;
  while (words >> word) {
    // A break happens only before a word that is not the first, so a word wider than the line
    // overflows instead of looping. Example: at column 78, the word "list" gives 78 + 1 + 4 = 83 >
    // 80, so it starts a new line.
    if (!first && column + 1 + word.size() > kWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
    } else if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    first = false;
  }
  // Always ends the text with a newline, even when the text has no words.
  out += '\n';
}

// Two columns: the left texts, then each help text wrapped beside them.
void AppendTable(std::string& out, const std::vector<std::pair<std::string, std::string>>& rows) {
  std::size_t left = 0;
  for (const auto& row : rows)
    left = std::max(left, row.first.size());
  // Example: a longest left text of 10 gives column 14, while one of 30 is capped to 26 + 4 = 30.
  left = std::min(left, kMaxLeftColumn) + 4;  // two spaces before, at least two after
  for (const auto& [name, help] : rows) {
    out += "  " + name;
    std::size_t column = 2 + name.size();
    // Example: with left 30 and a 28-character name, column is 30 and 30 + 2 > 30, so the help
    // starts on the next line at column 30.
    if (column + 2 > left) {
      out += '\n';
      column = 0;
    }
    out.append(left - column, ' ');
    AppendWrapped(out, help, left, left);
  }
}

}  // namespace

std::optional<int> ParseArguments(const CliSyntax& syntax, const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      std::cout << HelpText(syntax);
      return 0;
    }
    const CliOption* option = FindOption(syntax, arg);
    // An option whose expected check fails is treated as absent here and then reported as unknown
    // further down.
    if (option != nullptr && option->expected && !option->expected()) option = nullptr;
    if (option != nullptr) {
      const std::size_t count = option->values.size();
      // Counts the arguments after this one; i < args.size() keeps the subtraction from wrapping.
      if (args.size() - 1 - i < count) {
        if (!option->missingValues.empty()) return UsageError(syntax, option->missingValues);
        if (!syntax.missingValue.empty())
          return UsageError(syntax, WithArgument(syntax.missingValue, arg));
        return UsageError(syntax, WithArgument(syntax.unknownOption, arg));
      }
      const auto from = args.begin() + static_cast<std::ptrdiff_t>(i + 1);
      const std::vector<std::string> values(from, from + static_cast<std::ptrdiff_t>(count));
      // Skips the consumed values so they are not parsed as options or positionals.
      i += count;
      if (const std::string error = option->take(values); !error.empty())
        return UsageError(syntax, error);
      continue;
    }
    // Unknown means the argument has the option prefix or names a listed option that expected
    // rejected.
    const bool unknown = (!syntax.optionPrefix.empty() && arg.rfind(syntax.optionPrefix, 0) == 0) ||
                         FindOption(syntax, arg) != nullptr;
    if (unknown) return UsageError(syntax, WithArgument(syntax.unknownOption, arg));
    if (!syntax.takePositional(arg))
      return UsageError(syntax, WithArgument(syntax.extraPositional, arg));
  }
  // No value means every argument was consumed without help or an error, and the caller should go
  // on.
  return std::nullopt;
}

int UsageError(const CliSyntax& syntax, const std::string& message) {
  if (!message.empty()) std::cerr << "quillvue-cli " << syntax.command << ": " << message << '\n';
  std::cerr << syntax.usage;
  return 2;
}

std::string HelpText(const CliSyntax& syntax) {
  std::string out = syntax.usage;
  for (const CliCommand& command : Commands()) {
    if (command.name == syntax.command) {
      out += '\n';
      AppendWrapped(out, command.summary, 0, 0);
    }
  }
  if (!syntax.arguments.empty()) {
    out += "\nArguments:\n";
    std::vector<std::pair<std::string, std::string>> rows;
    for (const CliArgument& argument : syntax.arguments)
      rows.emplace_back(argument.name, argument.help);
    AppendTable(out, rows);
  }
  out += "\nOptions:\n";
  std::vector<std::pair<std::string, std::string>> rows;
  for (const CliOption& option : syntax.options) {
    std::string left = option.name;
    for (const std::string& value : option.values)
      left += ' ' + value;
    rows.emplace_back(left, option.help);
  }
  // Every command lists --help last, since ParseArguments handles it before any option lookup.
  rows.emplace_back("--help", "show this help and exit");
  AppendTable(out, rows);
  return out;
}

// The callback keeps a reference to target, which must outlive it. It stores values.front(), so it
// suits options that declare at least one value.
std::function<std::string(const std::vector<std::string>&)> StoreIn(std::string& target) {
  return [&target](const std::vector<std::string>& values) {
    target = values.front();
    return std::string();
  };
}

// Accepts only the first positional argument; a second returns false, which ParseArguments reports
// with the extraPositional message.
std::function<bool(const std::string&)> OneArgument(std::string& target) {
  return [&target](const std::string& arg) {
    if (!target.empty()) return false;
    target = arg;
    return true;
  };
}

}  // namespace quill::cli
