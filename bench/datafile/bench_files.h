#pragma once
// The large generated Touchstone files of the load goals, written in the layout
// instruments write. Shared by the load benchmark and the tool that writes them for the
// eval output test, so both see the same bytes.

#include <complex>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

namespace quill::bench {

struct FileShape {
  const char* name;
  int ports;
  int points;
  const char* format;     // RI, MA or DB
  char kind = 'S';        // the matrix kind of the option line
  bool keywords = false;  // written as version 2 (keywords around the same numbers)
};

// The large files of the load goals, a Y file that takes the conversion to S, and the
// 2-port and 4-port data again as version 2 files, whose loads must stay within 1.2
// times those of version 1.
inline constexpr FileShape kFiles[] = {
    {"one_port_ri.s1p", 1, 1000000, "RI"},
    {"two_port_ma.s2p", 2, 100000, "MA"},
    {"two_port_db.s2p", 2, 100000, "DB"},
    {"four_port_ri.s4p", 4, 20000, "RI"},
    {"two_port_y_ri.s2p", 2, 100000, "RI", 'Y'},
    {"two_port_ma_v2.ts", 2, 100000, "MA", 'S', true},
    {"four_port_ri_v2.ts", 4, 20000, "RI", 'S', true},
};

/// Writes the file into dir unless it is there already; returns its path.
inline std::string Generate(const std::filesystem::path& dir, const FileShape& shape) {
  const std::filesystem::path path = dir / shape.name;
  if (std::filesystem::exists(path)) return path.string();
  std::filesystem::create_directories(dir);
  std::FILE* out = std::fopen(path.string().c_str(), "w");
  if (out == nullptr) return path.string();
  const int n = shape.ports;
  if (shape.keywords) {
    std::fprintf(out, "! generated for the load benchmark\n[Version] 2.0\n# GHz %c %s R 50\n",
                 shape.kind, shape.format);
    std::fprintf(out, "[Number of Ports] %d\n%s[Number of Frequencies] %d\n[Network Data]\n", n,
                 n == 2 ? "[Two-Port Data Order] 21_12\n" : "", shape.points);
  } else {
    std::fprintf(out, "! generated for the load benchmark\n# GHz %c %s R 50\n", shape.kind,
                 shape.format);
  }
  for (int k = 0; k < shape.points; ++k) {
    const double f = 0.001 + 40.0 * k / shape.points;
    std::fprintf(out, "%.9g", f);
    for (int e = 0; e < n * n; ++e) {
      std::complex<double> s =
          (0.9 - 0.05 * e) * std::exp(std::complex<double>(-0.01 * f, -0.7 * f - e));
      // Admittances of a lossy line section: a diagonal that dominates keeps I + 50 Y
      // well away from singular.
      if (shape.kind == 'Y') s = (e == 0 || e == 3 ? 0.04 : 0.005) * (1.0 + 0.5 * s);
      double a = s.real(), b = s.imag();
      if (shape.format[0] == 'M') {
        a = std::abs(s);
        b = std::arg(s) * 180 / std::numbers::pi;
      } else if (shape.format[0] == 'D') {
        a = 20 * std::log10(std::abs(s));
        b = std::arg(s) * 180 / std::numbers::pi;
      }
      if (n != 2 && e > 0 && e % n == 0) std::fputc('\n', out);
      std::fprintf(out, " %.12g %.12g", a, b);
    }
    std::fputc('\n', out);
  }
  if (shape.keywords) std::fputs("[End]\n", out);
  std::fclose(out);
  return path.string();
}

}  // namespace quill::bench
