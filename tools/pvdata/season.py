"""A compact re-statement of the program's daily soil-water balance, to see what seasonal ET and net
irrigation our crop list gives on the default weather.  It is an estimate for the data notes, not the
program: uniform soil, every irrigation refills the root zone on the day after MAD is reached, hay is cut
on the day after its cutting degree days are reached."""
import math

from . import model
from .cropfit import season_days

CAPACITY = 167  # mm/m, 2.0 in/ft: a silt loam
INTERVAL = 0.15  # m, eleven fixed layers
LAYERS = 11


def water_between(top, bottom, per_layer):
    """Water (mm) between two depths over fixed layers; a bottom below the profile extends the last layer."""
    if top > bottom:
        return -water_between(bottom, top, per_layer)
    k = len(per_layer) - 1
    tl = min(int(math.floor(top / INTERVAL)), k)
    bl = min(int(math.floor(bottom / INTERVAL)), k)
    if tl == bl:
        return per_layer[tl] * (bottom - top)
    out = per_layer[tl] * ((tl + 1) * INTERVAL - top) + per_layer[bl] * (bottom - bl * INTERVAL)
    return out + sum(per_layer[i] * INTERVAL for i in range(tl + 1, bl))


def _add_on(kc, days_since_wetting):
    return (0.9 - kc) * {1: 0.8, 2: 0.5, 3: 0.3}.get(days_since_wetting, 0.0)


def run_ordinary(crop, block, plant_doy, mad=50):
    cap_layers = [CAPACITY] * LAYERS
    content = [CAPACITY] * LAYERS
    p = crop
    kc_ref = model.crop_coefficient(p["MaxRootGdd"], p["SeasonGdd"], p["KcCoefficient"])
    root = p["InitialRootDepth"]
    water = water_between(0, root, content)
    gdd, kc, wet = 0.0, 0.0, 4
    et = eto_sum = irrigation = drainage_sum = 0.0
    irrigations = 0
    depletion = 0.0
    day = 0
    days = season_days(block, plant_doy, p["SeasonDays"])
    for _, w in days:
        if not ((gdd <= p["MaxRootGdd"] or kc != 0) and day < p["SeasonDays"]):
            break
        day += 1
        irr = 0.0
        if depletion >= mad:
            irr = water_between(0, root, cap_layers) - water
            irrigations += 1
            irrigation += irr
        r0, w0 = root, water
        gdd += model.degree_days_between(w[0], w[1], p["UpperCutoffTemp"], p["BaseTemp"])
        kc = model.crop_coefficient(gdd, p["SeasonGdd"], p["KcCoefficient"])
        if gdd >= p["MaxRootGdd"]:
            root = p["MaxRootDepth"]
        else:
            root = p["InitialRootDepth"] + kc / kc_ref * (p["MaxRootDepth"] - p["InitialRootDepth"])
        c0 = water_between(0, r0, cap_layers)
        kd = min(1.0, math.log(w0 / c0 * 100 + 1) / math.log(101))
        wet = 0 if irr >= 15 else wet + 1
        kw = _add_on(kc, wet) if (kc <= 0.9 and gdd < p["MaxRootGdd"]) else 0.0
        added = 0.0 if root == r0 else water_between(r0, root, content)
        loss = (kc * kd + kw) * w[7]
        wt = w0 - loss + irr + added
        cap = water_between(0, root, cap_layers)
        drain = 0.0
        if wt > cap and wet > 0:
            drain = (wt - cap) * 0.5 if wet == 1 else wt - cap
            wt -= drain
        if drain > 0 and root < p["MaxRootDepth"]:
            drain = _refill(root, p["MaxRootDepth"], cap_layers, content, drain)
        et += min(loss, w0 + irr + added)
        water = max(wt, 0.0)
        drainage_sum += drain
        eto_sum += w[7]
        depletion = round((1 - water / cap) * 100)
    return {"et": et, "irrigation": irrigation, "irrigations": irrigations, "eto": eto_sum, "days": day,
            "drainage": drainage_sum}


def _refill(top, bottom, cap_layers, content, drain):
    """Drainage refills the layers between the root and the maximum root depth, top down."""
    e = int(math.floor(top / INTERVAL))
    n = int(math.floor(bottom / INTERVAL))
    segments = []
    if e == n:
        segments.append((top, bottom, e))
    else:
        segments.append((top, (e + 1) * INTERVAL, e))
        segments += [(i * INTERVAL, (i + 1) * INTERVAL, i) for i in range(e + 1, n)]
        if bottom - n * INTERVAL > 0.0001:
            segments.append((n * INTERVAL, bottom, n))
    for a, b, layer in segments:
        layer = min(layer, len(content) - 1)
        seg_cap = water_between(a, b, cap_layers)
        room = seg_cap - water_between(a, b, content)
        if room > drain:
            content[layer] = round(drain / (b - a) + content[layer])
            return 0.0
        content[layer] = round(seg_cap / (b - a))
        drain -= room
    return drain


def run_hay(crop, block, onset_doy, mad=50):
    cap_layers = [CAPACITY] * LAYERS
    taw = water_between(0, crop["RootDepth"], cap_layers)
    water = taw
    gdd, kc, wet = 0.0, 0.0, 4
    et = eto_sum = irrigation = 0.0
    irrigations = cuts = 0
    depletion = 0.0
    day = 0
    cut_due = False
    for _, w in season_days(block, onset_doy, crop["SeasonDays"]):
        if not ((gdd <= crop["CuttingGdd"] or kc != 0) and day < crop["SeasonDays"]):
            break
        day += 1
        irr = 0.0
        if cut_due:
            gdd, cut_due = 0.0, False
            cuts += 1
        if depletion >= mad:
            irr = taw - water
            irrigations += 1
            irrigation += irr
        w0 = water
        gdd += model.degree_days_between(w[0], w[1], crop["UpperCutoffTemp"], crop["BaseTemp"])
        kc = model.hay_crop_coefficient(crop, w[3], w[4], gdd)
        kd = min(1.0, math.log(w0 / taw * 100 + 1) / math.log(101))
        wet = 0 if irr >= 15 else wet + 1
        kw = _add_on(kc, wet) if (kc <= 0.9 and gdd < crop["CuttingGdd"]) else 0.0
        loss = (kc * kd + kw) * w[7]
        wt = w0 - loss + irr
        if wt > taw and wet > 0:
            wt -= (wt - taw) * 0.5 if wet == 1 else wt - taw
        et += min(loss, w0 + irr)
        water = max(wt, 0.0)
        eto_sum += w[7]
        depletion = round((1 - water / taw) * 100)
        if gdd >= crop["CuttingGdd"]:
            cut_due = True
    return {"et": et, "irrigation": irrigation, "irrigations": irrigations, "eto": eto_sum, "days": day,
            "cuts": cuts}
