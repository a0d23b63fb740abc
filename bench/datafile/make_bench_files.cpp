// Writes the generated benchmark files into the folder given, as the load benchmark does.
#include <cstdio>

#include "bench_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_bench_files FOLDER\n", stderr);
    return 2;
  }
  for (const auto& shape : quill::bench::kFiles)
    quill::bench::Generate(argv[1], shape);
  return 0;
}
