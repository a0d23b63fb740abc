/*
 * Ends a command's run, in release builds by flushing output and exiting without destructors.
 */
#include "app/cli/cli_exit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace quill::cli {

int FinishRun(int status) {
#ifdef NDEBUG
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(status);
#else
  return status;
#endif
}

}  // namespace quill::cli
