"""The program's own formulas, re-stated in Python with its 32-bit rounding, so that the data are fitted
and checked against exactly what the program computes from them."""
import math

from .f32 import f32

WEATHER_VALUES = ("MaxTemp", "MinTemp", "MaxHumidity", "MinHumidity", "WindRun", "DayNightWindRatio",
                  "SolarRadiation", "ReferenceEt")


# ---- default weather -------------------------------------------------------------------------------

def harmonic_angle(doy: int) -> float:
    """b of the default-weather series: 2 x day of year (16-bit product) x 3.14159 / 365, as a float."""
    return f32((2 * doy) * 3.14159 / 365.0)


def harmonic_basis(doy: int):
    """1, cos b, sin b, cos 2b, sin 2b, cos 3b, sin 3b, each rounded to a float as the program does."""
    b = harmonic_angle(doy)
    return [1.0,
            f32(math.cos(b)), f32(math.sin(b)),
            f32(math.cos(2 * b)), f32(math.sin(2 * b)),
            f32(math.cos(3 * b)), f32(math.sin(3 * b))]


def default_weather_day(block, doy: int):
    """The eight default values of a day from one block (8 rows of 7 coefficients), as floats."""
    basis = harmonic_basis(doy)
    return [f32(sum(f32(c) * x for c, x in zip(row, basis))) for row in block]


# ---- degree days (single sine, horizontal cut-off) -------------------------------------------------

_PI_DD = f32(3.1415925)


def sine_degree_days(tmax: float, tmin: float, threshold: float) -> float:
    m = f32((tmax + tmin) / 2.0)
    if threshold <= tmin:
        return f32(m - threshold)
    if threshold >= tmax:
        return 0.0
    a = f32((tmax - tmin) / 2.0)
    s = f32((threshold - m) / a)
    theta = f32(math.atan(s / math.sqrt(1.0 - s * s)))
    return f32(((_PI_DD / 2.0 - theta) * (m - threshold) + a * math.cos(theta)) / _PI_DD)


def degree_days_between(tmax: float, tmin: float, upper: float, lower: float) -> float:
    return f32(sine_degree_days(tmax, tmin, lower) - sine_degree_days(tmax, tmin, upper))


# ---- crop coefficients -----------------------------------------------------------------------------

def crop_coefficient(gdd: float, season_gdd: float, coeffs) -> float:
    """Kc of an ordinary crop: a six-term sine series over 0..SeasonGdd degree days, never negative."""
    b = f32(f32(gdd) * 3.1415927 / f32(season_gdd))
    s = sum(f32(c) * math.sin((k + 1) * b) for k, c in enumerate(coeffs))
    kc = f32(s)
    return 0.0 if kc < 0 else kc


def decay_curve(a: float, m: float, x: float) -> float:
    """Van Genuchten-shaped response F(a, m, x) = (1 + (a x)^n)^-m, n = 1 / (1 - m)."""
    n = f32(1.0 / (1.0 - m))
    return f32((1.0 + (a * x) ** n) ** (-m))


def hay_crop_coefficient(h, rh_min: float, wind: float, gdd: float) -> float:
    """Kc of a hay crop over one cutting cycle; h holds the crop-list parameters by name."""
    ar = f32(decay_curve(h["RhCurveA"], h["RhCurveM"], rh_min))
    aw = f32(1.0 - decay_curve(h["WindCurveA"], h["WindCurveM"], f32(wind * 1000.0 / 800.0)))
    p = f32(h["PeakKcHumid"] + (h["PeakKcDry"] - h["PeakKcHumid"]) * ar)
    peak = f32(p + (h["PeakKcWindy"] - p) * aw)
    q = f32(h["BaseKcHumid"] + (h["BaseKcDry"] - h["BaseKcHumid"]) * ar)
    base = f32(q + (h["BaseKcWindy"] - q) * aw)
    a = f32(peak * h["KcShapeSlope"] + h["KcShapeIntercept"])
    n = h["CuttingGdd"]
    if gdd <= 0 or gdd >= 2 * n:
        return 0.0
    x = f32(gdd * 1000.0 / n) if gdd <= n else f32((2 * n - gdd) * 1000.0 / n)
    return f32(base + (peak - base) * (1.0 - decay_curve(a, h["KcShapeExponent"], x)))


# ---- FAO-24 Penman, the program's reference ET of a stored day ------------------------------------

_W_T = [float(t) for t in range(2, 41, 2)]
_W_ELEV = [0.0, 500.0, 1000.0, 2000.0, 3000.0, 4000.0]
_W_ROWS = [  # rows: mean temperature 2..40 C; columns: elevation
    (0.43, 0.44, 0.46, 0.49, 0.52, 0.54), (0.46, 0.48, 0.49, 0.52, 0.55, 0.58),
    (0.49, 0.51, 0.52, 0.55, 0.58, 0.61), (0.52, 0.54, 0.55, 0.58, 0.61, 0.64),
    (0.55, 0.57, 0.58, 0.61, 0.64, 0.66), (0.58, 0.60, 0.61, 0.64, 0.66, 0.69),
    (0.61, 0.62, 0.64, 0.66, 0.69, 0.71), (0.64, 0.65, 0.66, 0.69, 0.71, 0.73),
    (0.66, 0.67, 0.69, 0.71, 0.73, 0.75), (0.69, 0.70, 0.71, 0.73, 0.75, 0.77),
    (0.71, 0.72, 0.73, 0.75, 0.77, 0.79), (0.73, 0.74, 0.75, 0.77, 0.79, 0.81),
    (0.75, 0.76, 0.77, 0.79, 0.81, 0.82), (0.77, 0.78, 0.79, 0.81, 0.82, 0.84),
    (0.78, 0.79, 0.80, 0.82, 0.84, 0.85), (0.80, 0.81, 0.82, 0.84, 0.85, 0.86),
    (0.82, 0.82, 0.83, 0.85, 0.86, 0.87), (0.83, 0.84, 0.85, 0.86, 0.87, 0.89),
    (0.84, 0.85, 0.86, 0.87, 0.88, 0.90), (0.85, 0.86, 0.87, 0.88, 0.89, 0.90),
]
W_TABLE = [f32(_W_ROWS[it][ie]) for ie in range(6) for it in range(20)]  # flat, temperature fastest

# Rows: (day/night ratio, RHmax, Uday) in flat order; columns Rs' 3, 6, 9, 12 mm/day.
_C_ROWS = [
    (0.86, 0.90, 1.00, 1.00), (0.64, 0.71, 0.82, 0.89), (0.43, 0.53, 0.68, 0.79), (0.27, 0.41, 0.59, 0.70),
    (0.96, 0.98, 1.05, 1.05), (0.78, 0.86, 0.94, 0.99), (0.62, 0.70, 0.84, 0.93), (0.50, 0.60, 0.75, 0.87),
    (1.02, 1.06, 1.10, 1.10), (0.85, 0.92, 1.01, 1.05), (0.72, 0.82, 0.95, 1.00), (0.62, 0.72, 0.87, 0.96),
    (0.86, 0.90, 1.00, 1.00), (0.69, 0.76, 0.85, 0.92), (0.53, 0.61, 0.74, 0.84), (0.37, 0.48, 0.65, 0.76),
    (0.96, 0.98, 1.05, 1.05), (0.83, 0.91, 0.99, 1.05), (0.70, 0.80, 0.94, 1.02), (0.59, 0.70, 0.84, 0.95),
    (1.02, 1.06, 1.10, 1.10), (0.89, 0.98, 1.10, 1.14), (0.79, 0.92, 1.05, 1.12), (0.71, 0.81, 0.96, 1.06),
    (0.86, 0.90, 1.00, 1.00), (0.76, 0.81, 0.88, 0.94), (0.61, 0.68, 0.81, 0.88), (0.46, 0.56, 0.72, 0.82),
    (0.96, 0.98, 1.05, 1.05), (0.87, 0.96, 1.06, 1.12), (0.77, 0.88, 1.02, 1.10), (0.67, 0.79, 0.88, 1.05),
    (1.02, 1.06, 1.10, 1.10), (0.94, 1.04, 1.18, 1.28), (0.86, 1.01, 1.15, 1.22), (0.78, 0.92, 1.06, 1.18),
    (0.86, 0.90, 1.00, 1.00), (0.79, 0.84, 0.92, 0.97), (0.68, 0.77, 0.87, 0.93), (0.55, 0.65, 0.78, 0.90),
    (0.96, 0.98, 1.05, 1.05), (0.92, 1.00, 1.11, 1.19), (0.85, 0.96, 1.11, 1.19), (0.76, 0.88, 1.02, 1.14),
    (1.02, 1.06, 1.10, 1.10), (0.99, 1.10, 1.27, 1.32), (0.94, 1.10, 1.26, 1.33), (0.88, 1.01, 1.16, 1.27),
]
C_TABLE = [f32(v) for row in _C_ROWS for v in row]  # Rs' fastest, then Uday, RHmax, ratio
C_AXES = ([3.0, 6.0, 9.0, 12.0], [0.0, 3.0, 6.0, 9.0], [30.0, 60.0, 90.0], [1.0, 2.0, 3.0, 4.0])


def interpolate_table(sizes, point, table, axes) -> float:
    """Multilinear interpolation with extended end segments, reduced from the last dimension."""
    n_dims = len(sizes)
    lows, fracs = [], []
    for d in range(n_dims):
        n = sizes[d]
        ax = axes[d]
        j = next((i for i in range(n) if not ax[i] < point[d]), n - 1)
        j = min(max(j, 1), n - 1)
        span = f32(ax[j] - ax[j - 1])
        fracs.append(f32((point[d] - ax[j - 1]) / span) if span > 0 else 0.0)
        lows.append(j - 1)
    strides = [1] * n_dims
    for d in range(1, n_dims):
        strides[d] = strides[d - 1] * sizes[d - 1]

    # Reduce the 2^n corners from the last dimension to the first.
    values = {}
    for mask in range(1 << n_dims):
        idx = sum((lows[d] + ((mask >> d) & 1)) * strides[d] for d in range(n_dims))
        values[mask] = table[idx]
    for d in range(n_dims - 1, -1, -1):
        nxt = {}
        for mask in values:
            if (mask >> d) & 1:
                continue
            lo, hi = values[mask], values[mask | (1 << d)]
            nxt[mask] = f32(lo + (hi - lo) * fracs[d])
        values = nxt
    return values[0]


def penman_weighting_factor(t: float, elevation: float = 0.0) -> float:
    return interpolate_table((20, 6), (t, elevation), W_TABLE, (_W_T, _W_ELEV))


def penman_adjustment_factor(rs: float, u_day: float, rh_max: float, ratio: float) -> float:
    return interpolate_table((4, 4, 3, 4), (rs, u_day, rh_max, ratio), C_TABLE, C_AXES)


def penman_reference_et(tmax, tmin, rh_max, rh_min, wind_run, ratio, solar_ly) -> float:
    """FAO-24 Penman ETo, mm/day, with the program's table factors and float rounding."""
    t = f32((tmax + tmin) / 2.0)
    rh_mean = f32((rh_max + rh_min) / 2.0)
    ea = f32(33.8639 * ((0.00738 * t + 0.8072) ** 8 - 0.000019 * abs(1.8 * t + 48.0) + 0.001316))
    ed = f32(ea * rh_mean / 100.0)
    fu = f32(0.27 * (1.0 + wind_run / 100.0))
    w = penman_weighting_factor(t)
    rn = f32((0.61 * solar_ly - 24.0) / 59.0)
    rs = f32(solar_ly / 59.0)
    u24 = f32(wind_run * 1000.0 / 86400.0)
    u_day = f32(2.0 * u24 * ratio / (ratio + 1.0))
    c = penman_adjustment_factor(rs, u_day, rh_max, ratio)
    return f32(((1.0 - w) * fu * (ea - ed) + w * rn) * c)


# ---- FAO-56 quantities used to build and to compare the climatologies -----------------------------

def extraterrestrial_radiation(doy: int, latitude_deg: float) -> float:
    """Ra, MJ/m2/day (FAO-56 eqs. 21 to 25)."""
    phi = math.radians(latitude_deg)
    dr = 1.0 + 0.033 * math.cos(2.0 * math.pi * doy / 365.0)  # eq. 23
    delta = 0.409 * math.sin(2.0 * math.pi * doy / 365.0 - 1.39)  # eq. 24
    ws = math.acos(max(-1.0, min(1.0, -math.tan(phi) * math.tan(delta))))  # eq. 25
    return 24.0 * 60.0 / math.pi * 0.0820 * dr * (
        ws * math.sin(phi) * math.sin(delta) + math.cos(phi) * math.cos(delta) * math.sin(ws))  # eq. 21


def sat_vp_kpa(t: float) -> float:
    return 0.6108 * math.exp(17.27 * t / (t + 237.3))  # FAO-56 eq. 11, kPa


def fao56_reference_et(doy, lat, elev, tmax, tmin, rh_max, rh_min, wind_run, solar_mj) -> float:
    """FAO-56 Penman-Monteith grass reference ET, mm/day (eq. 6), wind taken at 2 m."""
    t = (tmax + tmin) / 2.0
    p = 101.3 * ((293.0 - 0.0065 * elev) / 293.0) ** 5.26  # eq. 7, kPa
    gamma = 0.000665 * p  # eq. 8
    es = (sat_vp_kpa(tmax) + sat_vp_kpa(tmin)) / 2.0  # eq. 12
    ea = (sat_vp_kpa(tmin) * rh_max / 100.0 + sat_vp_kpa(tmax) * rh_min / 100.0) / 2.0  # eq. 17
    delta = 4098.0 * sat_vp_kpa(t) / (t + 237.3) ** 2  # eq. 13
    ra = extraterrestrial_radiation(doy, lat)
    rso = (0.75 + 2e-5 * elev) * ra  # eq. 37
    rns = 0.77 * solar_mj  # eq. 38
    sigma = 4.903e-9
    ratio = min(1.0, solar_mj / rso) if rso > 0 else 0.5
    rnl = sigma * ((tmax + 273.16) ** 4 + (tmin + 273.16) ** 4) / 2.0 * (0.34 - 0.14 * math.sqrt(ea)) * (
        1.35 * ratio - 0.35)  # eq. 39
    rn = rns - rnl
    u2 = wind_run * 1000.0 / 86400.0
    return (0.408 * delta * rn + gamma * 900.0 / (t + 273.0) * u2 * (es - ea)) / (
        delta + gamma * (1.0 + 0.34 * u2))
