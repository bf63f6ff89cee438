"""From FAO-56 stages in days to the program's crop parameters in degree days."""
import math

from . import model
from .climate import daily_climatology
from .f32 import f32
from .linalg import least_squares
from .regions import REGIONS

CUMULATIVE = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334]
# After harvest the curve closes to 0 over a share of the season's degree days that grows with the
# coefficient at harvest: a six-term series cannot fall from a high Kc to 0 at once.
TAIL_BASE, TAIL_PER_END = 0.04, 0.14
GRID = 600


def day_of_year(mm_dd: str) -> int:
    m, d = (int(x) for x in mm_dd.split("-"))
    return CUMULATIVE[m - 1] + d


def region_named(name):
    return next(r for r in REGIONS if r["name"] == name)


def season_days(block, plant_doy, n_days):
    """Default weather of the n days after the planting day (day 1 is the day after planting)."""
    out = []
    for k in range(1, n_days + 1):
        doy = (plant_doy + k - 1) % 365 + 1
        out.append((doy, model.default_weather_day(block, doy)))
    return out


def cumulative_gdd(days, upper, base):
    """Degree days accumulated to the end of each day, as the program accumulates them."""
    gdd, out = 0.0, []
    for _, w in days:
        gdd = f32(gdd + model.degree_days_between(w[0], w[1], f32(upper), f32(base)))
        out.append(gdd)
    return out


def reference_ratio(region, days):
    """FAO-56 Penman-Monteith over the program's FAO-24 Penman reference, summed over the days."""
    e56 = sum(daily_climatology(region, doy)["eto56"] for doy, _ in days)
    e24 = sum(w[7] for _, w in days)
    return e56 / e24


def stage_target(g, bounds, kc):
    """FAO-56 basal curve in degree days: flat, rising, flat, falling, then closing to 0 at the end."""
    g1, g2, g3, g4, s = bounds
    k_ini, k_mid, k_end = kc
    if g <= g1:
        return k_ini
    if g <= g2:
        return k_ini + (k_mid - k_ini) * (g - g1) / (g2 - g1)
    if g <= g3:
        return k_mid
    if g <= g4:
        return k_mid + (k_end - k_mid) * (g - g3) / (g4 - g3)
    return k_end * max(0.0, (s - g) / (s - g4))


def fit_sine_series(bounds, kc):
    s = bounds[4]
    xs = [s * (i + 0.5) / GRID for i in range(GRID)]
    rows = [[math.sin(k * math.pi * x / s) for k in range(1, 7)] for x in xs]
    return least_squares(rows, [stage_target(x, bounds, kc) for x in xs])


def fit_ordinary(crop, block):
    region = region_named(crop["region"])
    plant = day_of_year(crop["plant"])
    total = sum(crop["stages"])
    days = season_days(block, plant, total)
    gdd = cumulative_gdd(days, crop["upper"], crop["base"])
    ends = [sum(crop["stages"][:i + 1]) for i in range(4)]
    g1, g2, g3, g4 = (gdd[e - 1] for e in ends)
    s = round(g4 * (1.0 + TAIL_BASE + TAIL_PER_END * crop["kcb"][2] / crop["kcb"][1]), 1)
    ratio = reference_ratio(region, days)
    kc = tuple(k * ratio for k in crop["kcb"])
    coeffs = [round(c, 5) for c in fit_sine_series((g1, g2, g3, g4, s), kc)]
    return {
        "name": crop["name"], "BaseTemp": crop["base"], "UpperCutoffTemp": crop["upper"],
        "InitialRootDepth": crop["roots"][0], "MaxRootDepth": crop["roots"][1], "SeasonGdd": s,
        "KcCoefficient": coeffs, "MaxRootGdd": int(round(g2)), "SeasonDays": total + 7,
        "diag": {"stage_gdd": (g1, g2, g3, g4), "ratio": ratio, "target": kc, "plant": plant},
    }


# ---- hay ------------------------------------------------------------------------------------------

def _ramp(x, lo, hi):
    return min(1.0, max(0.0, (x - lo) / (hi - lo)))


def fit_decay(target, xs, m_grid, a_grid):
    """(a, m) of F(a, m, x) closest to target(x) over xs, by a coarse-to-fine grid search."""
    best = None
    for m in m_grid:
        for a in a_grid:
            err = sum((model.decay_curve(a, m, x) - target(x)) ** 2 for x in xs)
            if best is None or err < best[0]:
                best = (err, a, m)
    return best[1], best[2]


def refine_decay(target, xs, a, m, rounds=4):
    da, dm = a * 0.25, 0.05
    for _ in range(rounds):
        a_grid = [a + da * i / 5 for i in range(-5, 6) if a + da * i / 5 > 0]
        m_grid = [m + dm * i / 5 for i in range(-5, 6) if 0.05 < m + dm * i / 5 < 0.98]
        a, m = fit_decay(target, xs, m_grid, a_grid)
        da, dm = da / 4, dm / 4
    return a, m


def eq70(kcb, u2, rh_min, height):
    """FAO-56 eq. 70: the basal coefficient adjusted to the day's wind (m/s) and minimum humidity (%)."""
    return kcb + (0.04 * (u2 - 2.0) - 0.004 * (rh_min - 45.0)) * (height / 3.0) ** 0.3


def fit_hay(crop, block):
    region = region_named(crop["region"])
    plant = day_of_year(crop["plant"])
    days = season_days(block, plant, crop["season"])
    ratio = reference_ratio(region, days)

    # Humidity response: 1 in air at or below 20 % minimum humidity, 0 at or above 80 % (eq. 70 range).
    rh_target = lambda rh: 1.0 - _ramp(rh, 20.0, 80.0)
    rh_xs = [float(x) for x in range(0, 101, 2)]
    a, m = fit_decay(rh_target, rh_xs, [0.5 + 0.05 * i for i in range(10)],
                     [0.005 * i for i in range(1, 21)])
    rh_a, rh_m = refine_decay(rh_target, rh_xs, a, m)

    # Wind response on wind run x 1000 / 800: 0 at 2 m/s and below, 1 at 6 m/s and above.
    to_x = lambda u2: u2 * 86.4 * 1000.0 / 800.0
    wind_target = lambda x: _ramp(x, to_x(2.0), to_x(6.0))
    wind_xs = [float(x) for x in range(0, 901, 15)]
    target_f = lambda x: 1.0 - wind_target(x)
    a, m = fit_decay(target_f, wind_xs, [0.5 + 0.05 * i for i in range(10)],
                     [0.0005 * i for i in range(1, 21)])
    wind_a, wind_m = refine_decay(target_f, wind_xs, a, m)

    # The bell over one cycle: base until the initial stage ends, full cover at the end of development.
    ini, dev, mid, late = crop["cycle"]
    total = ini + dev + mid + late
    x_ini, x_full = 1000.0 * ini / total, 1000.0 * (ini + dev) / total
    shape_target = lambda x: 1.0 if x >= x_full else (0.0 if x <= x_ini else (x - x_ini) / (x_full - x_ini))
    shape_xs = [float(x) for x in range(0, 1001, 10)]
    a, m = fit_decay(lambda x: 1.0 - shape_target(x), shape_xs, [0.5 + 0.05 * i for i in range(10)],
                     [0.0005 * i for i in range(1, 21)])
    shape_a, shape_m = refine_decay(lambda x: 1.0 - shape_target(x), shape_xs, a, m)

    # Degree days of a summer cycle: the interval starting on 1 July on the home region's default weather.
    july = season_days(block, day_of_year("06-30"), crop["interval"])
    cutting_gdd = int(round(cumulative_gdd(july, crop["upper"], crop["base"])[-1]))

    kcb_base, kcb_peak = crop["kcb"]
    h = crop["height"]
    peak = (eq70(kcb_peak, 2.0, 20.0, h), eq70(kcb_peak, 2.0, 80.0, h), eq70(kcb_peak, 5.0, 30.0, h))
    return {
        "name": crop["name"], "BaseTemp": crop["base"], "UpperCutoffTemp": crop["upper"],
        "RootDepth": crop["root"], "RhCurveA": rh_a, "RhCurveM": rh_m, "WindCurveA": wind_a,
        "WindCurveM": wind_m, "KcShapeIntercept": shape_a, "KcShapeSlope": 0.0, "KcShapeExponent": shape_m,
        "PeakKcDry": peak[0] * ratio, "PeakKcHumid": peak[1] * ratio, "PeakKcWindy": peak[2] * ratio,
        # FAO-56 leaves the initial basal coefficient unadjusted for climate.
        "BaseKcDry": kcb_base * ratio, "BaseKcHumid": kcb_base * ratio, "BaseKcWindy": kcb_base * ratio,
        "CuttingGdd": cutting_gdd, "SeasonDays": crop["season"], "FieldDryingDays": crop["drying"],
        "diag": {"ratio": ratio, "plant": plant},
    }
