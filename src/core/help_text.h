#pragma once
// The texts of the help screen and the name of the user's manual in the data folder.

#include <string>
#include <string_view>

namespace pelvane {

inline constexpr const char* kManualFileName = "PVGUIDE.doc";

// The version line with the credits, then the authors and the technical assistance, joined by CR LF.
std::string helpVersionText(std::string_view versionText);

// The five instructions for the main menu, their line breaks CR LF.
std::string helpInstructionsText();

}  // namespace pelvane
