#pragma once
// The text views of data files ("snp" and "prn") with their windows.

class KDocManager;

/// Registers the text view of both data file types and its window by view name.
void RegisterDataFileViews(KDocManager& docs);
