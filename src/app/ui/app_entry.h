#pragma once
// The program's entry: initialisation file, test mode, splash, cmdline.txt, the pending
// files, the application and its frame, and the "Exception" box for anything that escapes.

namespace quill::app {
int RunQuillView(int argc, char** argv);
}
