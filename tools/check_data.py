#!/usr/bin/env python3
"""Plausibility checks of the distributed data files, a check that the fitting scripts and the manual's
script regenerate them byte for byte, and a check that pelvane.qrc lists exactly the pictures.

    python3 tools/check_data.py          (exit status 0 when every check passes; --data DIR checks DIR)

weathdef.dat: the station list, the six blocks in order with DESNARO first, every station resolving to a
block through both of the program's station tables, and every day 1..366 of every block evaluated as the
program evaluates it: minimum below maximum temperature, humidity within 0..100 % (minimum not above
maximum), wind run, wind ratio and solar radiation positive, reference ET not negative and close to the
program's own Penman ET of the same default day, and every value inside the bounds that manual weather
entry accepts (so that any default day can be edited and stored).
crop.dat: counts, names, item kinds and 16-bit ranges; for ordinary crops a crop coefficient that stays
positive from MaxRootGdd to the end of its curve (so a season does not stop early) and a root-growth
reference Kc above 0; for hay crops response-curve exponents below 1 and a bell that stays within its
corner values.
"""
import filecmp
import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pvdata import model  # noqa: E402
from pvdata.files import find_block, read_crops, read_weathdef  # noqa: E402
from pvdata.regions import CHECK_BLOCK_OF_STATION, PICK_BLOCK_OF_STATION  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = sys.argv[sys.argv.index("--data") + 1] if "--data" in sys.argv else os.path.join(os.path.dirname(HERE), "data")
BLOCK_NAMES = ["DESNARO", "TOLBEC VALLEY", "KELWIN", "RODELL", "VASKIN", "LORDA"]

failures = []


def fail(text):
    failures.append(text)
    print("FAIL:", text)


def check_weathdef(path):
    names, extra, blocks = read_weathdef(path)
    if len(names) != 33:
        fail(f"weathdef.dat: {len(names)} stations, expected 33")
    if len(set(names)) != len(names) or any(not n.strip() or len(n) > 20 for n in names):
        fail("weathdef.dat: station names must be distinct, non-empty and short")
    for n, label in ((30, "Brenholt"), (31, "Quenby"), (32, "Talmire")):
        if names[n - 1] != label:
            fail(f"weathdef.dat: station {n:02d} must be {label}, named in the chooser's caution")
    headers = [h for h, _, _ in blocks]
    found = [next((b for b in BLOCK_NAMES if b in h), None) for h in headers]
    if found != BLOCK_NAMES:
        fail(f"weathdef.dat: blocks {found}, expected {BLOCK_NAMES}")
    for h in headers:
        if sum(b in h for b in BLOCK_NAMES) != 1:
            fail(f"weathdef.dat: header {h!r} must name exactly one block")
        if "," in h or '"' in h:
            fail(f"weathdef.dat: header {h!r} must hold no comma or quote, so an item reader cannot split it")
    loaded = {}
    for name in BLOCK_NAMES + [""]:
        block = find_block(path, name)
        if block is None:
            fail(f"weathdef.dat: block {name!r} is not found the way the program searches")
        loaded[name] = block
    if loaded[""] != loaded["DESNARO"]:
        fail("weathdef.dat: the first block, used for unlisted stations, must be DESNARO")
    for table_name, table in (("currency check", CHECK_BLOCK_OF_STATION), ("station pick", PICK_BLOCK_OF_STATION)):
        for station in range(1, len(names) + 1):
            if loaded.get(table.get(station, "")) is None:
                fail(f"weathdef.dat: station {station:02d} has no block through the {table_name} table")
    for station in (30, 31, 32):
        for table in (CHECK_BLOCK_OF_STATION, PICK_BLOCK_OF_STATION):
            if loaded[table.get(station, "")] != loaded["DESNARO"]:
                fail(f"station {station}: the caution promises Desnaro data")

    print(f"{'block':14s} {'Tmax':>13s} {'Tmin':>13s} {'RHmax':>11s} {'RHmin':>11s} {'wind km/d':>11s}"
          f" {'ratio':>9s} {'Rs ly/d':>11s} {'ETo mm/d':>10s}  annual ETo")
    for name in BLOCK_NAMES:
        block = loaded[name]
        lows, highs = [1e9] * 8, [-1e9] * 8
        annual = 0.0
        worst_penman = 0.0
        for doy in range(1, 367):
            v = model.default_weather_day(block, doy)
            tmax, tmin, rhmax, rhmin, wind, ratio, rs, eto = v
            where = f"{name} day {doy}"
            if not tmin < tmax:
                fail(f"{where}: minimum temperature {tmin:.2f} not below maximum {tmax:.2f}")
            if not (0.0 <= rhmin <= rhmax <= 100.0):
                fail(f"{where}: humidity {rhmin:.1f}..{rhmax:.1f} outside 0..100 %")
            if not (wind > 0 and ratio > 0 and rs > 0):
                fail(f"{where}: wind run {wind:.1f}, ratio {ratio:.2f}, radiation {rs:.1f} must be positive")
            if eto < 0:
                fail(f"{where}: reference ET {eto:.2f} is negative")
            # A default day must pass the weather screen's entry checks, or it could not be edited.
            if not (0.0 <= tmax <= 54.0 and tmin >= -17.7 and wind <= 733.0 and ratio <= 5.0 and rs <= 900.0):
                fail(f"{where}: a value lies outside the bounds of manual weather entry")
            penman = model.penman_reference_et(tmax, tmin, rhmax, rhmin, wind, ratio, rs)
            worst_penman = max(worst_penman, abs(penman - eto))
            if abs(penman - eto) > 0.5:
                fail(f"{where}: default ET {eto:.2f} differs from the Penman ET {penman:.2f} of the same day")
            if doy <= 365:
                annual += eto
            lows = [min(a, b) for a, b in zip(lows, v)]
            highs = [max(a, b) for a, b in zip(highs, v)]
        cols = " ".join(f"{lo:5.1f}..{hi:5.1f}" for lo, hi in zip(lows, highs))
        print(f"{name:14s} {cols}  {annual:5.0f}  (Penman gap <= {worst_penman:.2f})")


def check_crops(path):
    text = open(path, encoding="latin-1").read()
    crops = read_crops(path)
    if not 0 < len(crops) <= 200:
        fail(f"crop.dat: {len(crops)} crops")
    ordinary = [c for c in crops if not c["name"].startswith("@")]
    hay = [c for c in crops if c["name"].startswith("@")]
    if len(ordinary) < 15 or len(hay) < 2:
        fail(f"crop.dat: {len(ordinary)} ordinary and {len(hay)} hay crops")
    names = [c["name"] for c in crops]
    if len(set(n[:13] for n in names)) != len(names) or any(len(n) > 13 for n in names):
        fail("crop.dat: names must be distinct within the 13 characters a field file keeps")
    if any(ord(ch) > 126 for ch in text):
        fail("crop.dat: only plain ASCII text")
    for c in crops:
        n = c["name"]
        for key in ("MaxRootGdd", "SeasonDays", "CuttingGdd", "FieldDryingDays"):
            if key in c and not (0 < c[key] <= 32767):
                fail(f"{n}: {key} {c[key]} outside the 16-bit range")
        if not c["BaseTemp"] < c["UpperCutoffTemp"]:
            fail(f"{n}: base temperature not below the cut-off")
        if n.startswith("@"):
            check_hay(c)
        else:
            check_ordinary(c)


def check_ordinary(c):
    n, s, co = c["name"], c["SeasonGdd"], c["KcCoefficient"]
    kc = lambda g: model.crop_coefficient(g, s, co)
    if s <= 0 or c["MaxRootGdd"] >= s:
        fail(f"{n}: MaxRootGdd {c['MaxRootGdd']} must lie inside the curve's {s} degree days")
    if not 0 < c["InitialRootDepth"] <= c["MaxRootDepth"] <= 2.0:
        fail(f"{n}: roots {c['InitialRootDepth']} .. {c['MaxRootDepth']} m")
    ref = kc(c["MaxRootGdd"])
    if ref <= 0.2:
        fail(f"{n}: Kc at MaxRootGdd is {ref:.3f}; root growth divides by it")
    grid = [s * i / 1000 for i in range(1, 1000)]
    after = [kc(g) for g in grid if c["MaxRootGdd"] < g < 0.99 * s]
    if min(after) <= 0:
        fail(f"{n}: Kc falls to 0 before the end of its curve; the season would stop early")
    peak = max(kc(g) for g in grid)
    if not 0.3 <= peak <= 1.3:
        fail(f"{n}: peak Kc {peak:.2f}")
    over = max(kc(g) for g in grid if g < c["MaxRootGdd"]) / ref
    if over > 1.02:
        fail(f"{n}: the root would grow {100 * (over - 1):.0f} % past its maximum before MaxRootGdd")


def check_hay(c):
    n = c["name"]
    for a, m in (("RhCurveA", "RhCurveM"), ("WindCurveA", "WindCurveM"), ("KcShapeIntercept", "KcShapeExponent")):
        if not (0 < c[m] < 1):
            fail(f"{n}: {m} {c[m]} must lie between 0 and 1")
    if c["PeakKcHumid"] * c["KcShapeSlope"] + c["KcShapeIntercept"] <= 0:
        fail(f"{n}: the bell parameter must be positive")
    if not 0 < c["RootDepth"] <= 2.0 or not 0 <= c["FieldDryingDays"] < 30:
        fail(f"{n}: root depth or field drying days")
    top = max(c["PeakKcDry"], c["PeakKcHumid"], c["PeakKcWindy"])
    bottom = min(c["BaseKcDry"], c["BaseKcHumid"], c["BaseKcWindy"])
    if not 0 < bottom < top <= 1.4:
        fail(f"{n}: corner coefficients")
    N = c["CuttingGdd"]
    for rh in (10.0, 30.0, 60.0, 90.0):
        for wind in (80.0, 200.0, 400.0):
            values = [model.hay_crop_coefficient(c, rh, wind, g) for g in range(1, 2 * N)]
            if min(values) < bottom - 1e-6 or max(values) > top + 1e-6:
                fail(f"{n}: Kc leaves its corner values at RHmin {rh}, wind {wind}")
            if abs(values[N - 1] - max(values)) > 1e-6:
                fail(f"{n}: the bell does not peak at CuttingGdd")
    if model.hay_crop_coefficient(c, 30.0, 200.0, 2 * N) != 0.0:
        fail(f"{n}: Kc must be 0 at twice CuttingGdd")


def check_regeneration():
    with tempfile.TemporaryDirectory() as tmp:
        for script in ("fit_weather.py", "fit_crops.py"):
            subprocess.run([sys.executable, os.path.join(HERE, script), "--data", tmp], check=True)
        subprocess.run([sys.executable, os.path.join(HERE, "make_manual.py"), "--out",
                        os.path.join(tmp, "PVGUIDE.doc")], check=True)
        for name in ("weathdef.dat", "crop.dat", "PVGUIDE.doc"):
            if not filecmp.cmp(os.path.join(tmp, name), os.path.join(DATA, name), shallow=False):
                fail(f"{name} differs from what its script produces; run tools/regenerate.sh")


def check_resources():
    """Every picture and icon is listed in pelvane.qrc and every listed file exists."""
    qrc = open(os.path.join(DATA, "pelvane.qrc"), encoding="utf-8").read()
    listed = set(re.findall(r"<file(?: alias=\"[^\"]*\")?>([^<]+)</file>", qrc))
    present = {"pictures/" + n for n in os.listdir(os.path.join(DATA, "pictures")) if n.endswith((".png", ".svg"))}
    for root, _, files in os.walk(os.path.join(DATA, "icons")):
        present |= {os.path.relpath(os.path.join(root, n), DATA) for n in files}
    for name in sorted(listed - present):
        fail(f"pelvane.qrc lists {name}, which is missing")
    for name in sorted(present - listed):
        fail(f"{name} is not listed in pelvane.qrc")
    if '<qresource prefix="/pelvane">' not in qrc:
        fail("pelvane.qrc must keep the prefix /pelvane")


def main():
    check_weathdef(os.path.join(DATA, "weathdef.dat"))
    check_crops(os.path.join(DATA, "crop.dat"))
    check_regeneration()
    if DATA == os.path.join(os.path.dirname(HERE), "data"):
        check_resources()
    print("all checks passed" if not failures else f"{len(failures)} checks failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
