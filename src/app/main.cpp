#include "app/ui/app_entry.h"

int main(int argc, char** argv) {
  return quill::app::RunQuillView(argc, argv);
}
