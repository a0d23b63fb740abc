#include "app/ui/app_entry.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build reports leaks at exit. The session bus library keeps one buffer for
// the life of the process that it never frees; that is its own, not ours, and must not turn
// a clean exit into a failing one.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv) {
  return quill::app::RunQuillView(argc, argv);
}
