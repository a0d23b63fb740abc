#pragma once
// Writing a data file's network as a Touchstone file: the choices that follow the input
// when none are made, and the export itself through a temporary file, for the
// command-line tool and the program's Save Data As alike.

#include <string>
#include <vector>

#include "datafile/touchstone_writer.h"

class KFileDataDocument;
class TSimulator;

/// The file's own version, format and unit where it is a Touchstone file (GHz where its
/// unit is not one the writer offers); version 1 RI in GHz for a raw file. S parameters.
KTouchstoneWriteOptions InputWriteOptions(KFileDataDocument& document);

/// The reference impedances the file declares: version 2's [Reference], else the option
/// line's R (the raw format's impedance for a raw file).
std::vector<double> InputReference(KFileDataDocument& document);

/// Whether two names are one file (the same path spelled differently, or a link to it): the
/// export never writes over its input unasked.
bool IsSameFile(const std::string& a, const std::string& b);

/// Writes the simulator's sweep (the interpolated points where the file uses
/// interpolation) and the file's noise data to `path` at `reference`, through a temporary
/// file: on any failure the file of that name is left as it was. Throws TBaseException
/// with the reason (TouchstoneWriteProblem's, the writer's, the file system's).
void ExportNetwork(TSimulator& simulator, const std::vector<double>& reference,
                   const KTouchstoneWriteOptions& options, const std::string& path);
