#include "core/help_text.h"

namespace pelvane {

std::string helpVersionText(std::string_view versionText) {
    return std::string(versionText) +
           "   Pelvane Irrigation Scheduling System, written in C++ with Qt\r\n"
           "Written by the Pelvane developers\r\n"
           "Weather data: the stations of the QELMO weather network";
}

std::string helpInstructionsText() {
    return "- CLICK on [Field Options] for all actions & reports relating to your crop fields.\r\n\r\n"
           "- CLICK on [Weather Data] if you need to download or edit weather data.\r\n"
           "  You will be automatically taken to this screen if your weather data is not current.\r\n\r\n"
           "- CLICK on [Configuration] if you need to verify or change the location of weather data.\r\n\r\n"
           "- CLICK on EXIT if you are done using the program.\r\n\r\n\r\n\r\n"
           "- CLICK on [User's Manual] at the bottom of this screen for detailed instructions!";
}

}  // namespace pelvane
