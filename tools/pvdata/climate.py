"""Daily climatology of a region from its monthly normals, and the harmonic fit of its default weather."""
import math

from . import model
from .linalg import least_squares

MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
LANGLEYS_PER_MJ = 23.89  # 1 MJ/m2 = 23.89 cal/cm2


def _mid_month_days():
    out, start = [], 0
    for n in MONTH_DAYS:
        out.append(start + (n + 1) / 2.0)
        start += n
    return out


MID_MONTH = _mid_month_days()


def periodic_curve(monthly, doy: float) -> float:
    """Catmull-Rom curve through the mid-month values, periodic over 365 days."""
    knots = MID_MONTH
    x = doy
    # Find the segment [knots[i], knots[i+1]] holding x, wrapping across the year end.
    i = max((k for k in range(12) if knots[k] <= x), default=-1)
    if i == -1:
        i, x = 11, x + 365.0
    x0 = knots[i]
    x1 = knots[i + 1] if i < 11 else knots[0] + 365.0
    t = (x - x0) / (x1 - x0)
    p0, p1, p2, p3 = (monthly[(i - 1) % 12], monthly[i], monthly[(i + 1) % 12], monthly[(i + 2) % 12])
    return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                  (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t)


def daily_climatology(region, doy: int):
    """The region's climatological day: the eight stored values in stored units, and extras."""
    tmax = periodic_curve(region["tmax"], doy)
    tmin = periodic_curve(region["tmin"], doy)
    rhmax = periodic_curve(region["rhmax"], doy)
    rhmin = periodic_curve(region["rhmin"], doy)
    wind = periodic_curve(region["wind"], doy)
    ratio = periodic_curve(region["ratio"], doy)
    kt = periodic_curve(region["clearness"], doy)
    ra = model.extraterrestrial_radiation(doy, region["latitude"])
    rs_mj = kt * ra
    rs_ly = rs_mj * LANGLEYS_PER_MJ
    eto = model.penman_reference_et(tmax, tmin, rhmax, rhmin, wind, ratio, rs_ly)
    eto56 = model.fao56_reference_et(doy, region["latitude"], region["elevation"], tmax, tmin, rhmax, rhmin,
                                     wind, rs_mj)
    return {"values": [tmax, tmin, rhmax, rhmin, wind, ratio, rs_ly, eto], "eto56": eto56}


def fit_block(region):
    """Least-squares harmonic coefficients (8 rows of c0..c6) over days 1..365 of the climatology."""
    days = range(1, 366)
    rows = [model.harmonic_basis(d) for d in days]
    clim = [daily_climatology(region, d)["values"] for d in days]
    block = []
    for k in range(8):
        block.append(least_squares(rows, [c[k] for c in clim]))
    return block, clim
