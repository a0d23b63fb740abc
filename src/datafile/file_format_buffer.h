#pragma once
// KFileFormatBuffer: the project's description of the layout of raw data files.

/// Field order and defaults are those the project file stores.
struct KFileFormatBuffer {
  int dataType = 0;              ///< 0 S, 1 Y, 2 Z
  int numberFormat = 1;          ///< 0 real/imaginary, 1 magnitude/angle, 2 real part only
  int angleUnit = 19;            ///< unit code: 18 radians, 19 degrees
  int frequencyUnit = 9;         ///< unit code 6 (Hz) .. 10 (THz)
  bool dB = true;                ///< magnitudes (or real values) in dB
  int matrixSize = 2;            ///< ports, when the size is specified
  double impedance = 50.0;       ///< reference impedance (S) or normalisation impedance (Y, Z)
  bool rowMajor = true;          ///< the matrix comes row by row
  bool oneMatrixPerLine = true;  ///< infer the port count from the first data line

  bool operator==(const KFileFormatBuffer&) const = default;
};
