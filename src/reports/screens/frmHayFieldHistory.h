#pragma once
// The day-by-day history of a hay field: the window of frmFieldHistory.h in its hay form (growth onset
// or last cutting, the next cutting, a cut number instead of the root depth, no field report button).

#include "reports/screens/frmFieldHistory.h"

namespace pelvane {

// No meta-object of its own: reach it through QtScreens::get, not qobject_cast.
class frmHayFieldHistory : public FieldHistoryWindow {
public:
    static constexpr const char* kName = "frmHayFieldHistory";
    explicit frmHayFieldHistory(Context& ctx) : FieldHistoryWindow(ctx, kName, FieldKind::Hay) {}
};

}  // namespace pelvane
