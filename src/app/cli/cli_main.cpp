// quillvue-cli: the headless command-line tool.
#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "Usage: quillvue-cli COMMAND [ARGS...]\n"
    "\n"
    "Options:\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "--version") {
    std::cout << "quillvue-cli " << QUILL_VERSION << '\n';
    return 0;
  }
  std::cerr << "quillvue-cli: unknown command '" << command << "'\n" << kUsage;
  return 2;
}
