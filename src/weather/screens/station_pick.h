#pragma once
// The station picked in a weather window's station list, checked as every weather window checks it.

#include <QComboBox>
#include <optional>
#include <string>

#include "core/context.h"

namespace pelvane {

// The two-digit number of the station the list's current item names, with its default-weather block
// loaded into the program state. Nothing, after its message and with the focus back in the list, when
// no item is picked, the station is off-line, or its block cannot be read (the old block then stays).
std::optional<std::string> pickStation(Context& ctx, QComboBox& list);

}  // namespace pelvane
