#pragma once
// The options that the commands reading one data file share (eval, convert): the
// interpolation, the reference impedances and the mixed-mode port pairs, each with the
// same values and messages wherever it is taken.

#include <optional>
#include <string>

#include "app/cli/cli_args.h"
#include "datafile/display_reference.h"
#include "datafile/interp_settings.h"
#include "netmath/mixed_mode.h"

namespace quill::cli {

/// The whole text as a decimal int; false otherwise.
bool ParseInt(const std::string& text, int& value);

/// --interpolate POINTS WINDOW: POINTS from 2 to maxPoints, WINDOW from 1 to 1000.
CliOption InterpolateOption(KInterpSettings& interp, bool& interpolate, int maxPoints,
                            std::string help);
/// --z0 R|R1,R2,...: one real impedance above 0 for every port, or one per port.
CliOption ReferenceOption(std::optional<KDisplayReference>& reference, std::string help);
/// --pairs adjacent|halves.
CliOption PairsOption(KPortPairing& pairing, std::string help);

}  // namespace quill::cli
