#pragma once
// The program's command line, read before any window, platform or folder exists.

#include <optional>

namespace pelvane {

// Answers --help and --version, and refuses an unknown option or an argument with the usage. Returns the
// exit status when the program is to end here (0 after an answer, 2 for a wrong command line), nothing
// when it is to start. The options of Qt's own (-platform, -style, ...) pass through to the application.
std::optional<int> handleCommandLine(int argc, char** argv);

}  // namespace pelvane
