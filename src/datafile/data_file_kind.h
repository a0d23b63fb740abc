#pragma once
// Which reader a file gets when it arrives without a chosen file type (dropped on the
// window, named on the command line, checked by quillvue-cli).

#include <string>

/// kReaderTouchstone when the extension has four characters with the dot and its second
/// character is s, y, z, g or h (either case), when it is one of those letters, a port
/// count of 10 to 99 and p (".s12p"), or when it is ".ts"; kReaderRaw otherwise.
int ReaderKindForFile(const std::string& path);
