#pragma once
// The season run of the current field.

namespace pelvane {

struct Context;

// Brings the current field (ctx.state.CurrentField) up to date: runs its daily soil-water balance from
// the day after its start (or depletion-reset) day through measured and default weather to the end of
// its season, stores the run in the field file and the prediction in the field's status record.
// The caller has loaded the field's header (IsHayField tells the kind), the field table, and the
// station's LastWeatherDay and default-weather coefficients; a caller that edited the field file has
// committed it. Problems are reported in message boxes; returns false when the run stored nothing.
bool UpdateField(Context& ctx);

}  // namespace pelvane
