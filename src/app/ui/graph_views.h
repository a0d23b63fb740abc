#pragma once
// The views of graph documents: the graphical view of polar, Smith and rectangular graphs
// ("grd") and the tabular view ("tbl"), with their windows.

class KDocManager;

/// Registers both view types with the document manager and their windows by view name.
void RegisterGraphViews(KDocManager& docs);
