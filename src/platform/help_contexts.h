#pragma once
// Help context numbers and the pages of docs/help they open.
//
// Use: KHelpContexts::Register(35, "raw_data_format.html");   // once, at start-up
//      KHelpContexts::PageFor(35) -> "raw_data_format.html"
// A command number used as a context (context help mode) opens the page registered for
// it, else the page of the menu it belongs to, else the index.

#include <string>

namespace KHelpContexts {
inline constexpr const char* kIndexPage = "index.html";
inline constexpr const char* kHelpOnHelpPage = "using_help.html";

void Register(int context, const std::string& page);
/// The page for a context number; the index page when none is known.
std::string PageFor(int context);
}  // namespace KHelpContexts
