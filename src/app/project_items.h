#pragma once
// The real items of a project: graph documents and the measurement manager. The GUI and
// the command-line tool install the same makers so both evaluate measurements alike.

#include <vector>

#include "measure/measurement_dialog.h"

class KDefaultProjectItemFactory;
class KProjectBase;

namespace quill::app {

/// Makes "grd" graphs (rectangular until the project sets the kind the user chose) and
/// "tbl" tables as graph documents that expand All-Files entries over the current
/// project's data files, and makes the measurement manager.
void InstallProjectItemMakers(KDefaultProjectItemFactory& factory);

/// The project's data files in project order as the measurement dialog offers them, each
/// with its port count when its file can be read (a file that cannot be read has none and
/// stays on offer; its error shows after the next update).
std::vector<TMeasurementDialog::DataFile> MeasurementDialogDataFiles(const KProjectBase& project);

}  // namespace quill::app
