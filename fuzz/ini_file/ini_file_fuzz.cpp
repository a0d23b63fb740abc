// The initialisation file: any bytes load (or are refused as a whole), every lookup answers,
// and a rewrite of what was read reads back with the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/profile.h"

namespace {

std::filesystem::path ScratchFile(const char* suffix) {
  return std::filesystem::temp_directory_path() /
         ("quill_ini_fuzz_" + std::to_string(::getpid()) + suffix);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = ScratchFile(".ini");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  KProfile ini(file);
  const int h = ini.GetInt("Window Position", "H", -1);
  const std::string dir = ini.GetString("Directories", "Data", "none", 260);
  if (dir.size() > 260) __builtin_trap();
  if (ini.LoadError().empty()) {
    // A value written into a file we loaded must read back, and the rest must survive.
    ini.WriteInt("Fuzz", "Value", 42);
    if (!ini.Flush()) __builtin_trap();
    KProfile again(file);
    if (again.GetInt("Fuzz", "Value", 0) != 42) __builtin_trap();
    if (again.GetInt("Window Position", "H", -1) != h) __builtin_trap();
  }
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return 0;
}
