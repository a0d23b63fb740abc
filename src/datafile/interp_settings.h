#pragma once
// KInterpSettings: how data files marked for interpolation are resampled (one record per
// project, stored in the project file).

#include <cstdint>

struct KInterpSettings {
  static constexpr int kMinPoints = 2;
  static constexpr int kMaxPoints = 1000;
  static constexpr int kMinWindow = 4;
  static constexpr int kMaxWindow = 40;

  std::int32_t points = 200;  ///< number of interpolated points
  std::int32_t window = 8;    ///< points used around each output frequency
  double reserved = 0.0;      ///< stored with the project, not used
  std::int32_t reservedInt = 0;

  bool operator==(const KInterpSettings&) const = default;
};
