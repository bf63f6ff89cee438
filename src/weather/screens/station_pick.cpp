#include "weather/screens/station_pick.h"

#include "core/station_file.h"
#include "weather/weather_station.h"

namespace pelvane {

std::optional<std::string> pickStation(Context& ctx, QComboBox& list) {
    const int index = list.currentIndex();
    if (index < 0) {
        ctx.messages.show("Please select a location from the drop-down list", "Nothing selected");
        list.setFocus();
        return std::nullopt;
    }
    if (isOfflineWeatherStation(index + 1)) {
        ctx.messages.show("Please select a site that isn't off-line!", "Bad selection");
        list.setFocus();
        return std::nullopt;
    }
    std::string number = stationNumberText(list.itemData(index).toInt());
    // Without its block the new station would get all-zero default weather: the old one stays, so that
    // nothing later pairs this station's name with another's coefficients.
    if (!LoadStationBlockKeepingOld(ctx, number)) {
        list.setFocus();
        return std::nullopt;
    }
    return number;
}

}  // namespace pelvane
