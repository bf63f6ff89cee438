#!/usr/bin/env python3
"""Derive data/crop.dat from our crop table (tools/pvdata/crops.py) and the default weather of
data/weathdef.dat.

For each ordinary crop the FAO-56 stage lengths are turned into degree days on the crop's home region
from its planting day, the basal coefficients are converted to the program's reference ET, and the
six-term sine series of the crop coefficient is fitted to the stage curve by least squares.  Hay crops get
their response curves, bell shape, corner coefficients and cutting degree days.  Run after fit_weather.py:
    python3 tools/fit_crops.py        (writes data/crop.dat; -v prints the fit and a season estimate;
                                       --data DIR reads and writes DIR instead)
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pvdata import model  # noqa: E402
from pvdata.cropfit import day_of_year, fit_hay, fit_ordinary, stage_target  # noqa: E402
from pvdata.crops import HAY, ORDINARY  # noqa: E402
from pvdata.files import find_block, read_crops, write_crops  # noqa: E402
from pvdata.season import run_hay, run_ordinary  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = sys.argv[sys.argv.index("--data") + 1] if "--data" in sys.argv else os.path.join(ROOT, "data")
WEATHDEF = os.path.join(DATA, "weathdef.dat")
CROPDAT = os.path.join(DATA, "crop.dat")


def main():
    verbose = "-v" in sys.argv
    fitted = []
    for crop in ORDINARY:
        fitted.append(fit_ordinary(crop, find_block(WEATHDEF, crop["region"])))
    for crop in HAY:
        fitted.append(fit_hay(crop, find_block(WEATHDEF, crop["region"])))
    write_crops(CROPDAT, fitted)
    if not verbose:
        return
    stored = {c["name"]: c for c in read_crops(CROPDAT)}
    print(f"{'crop':14s} {'region':13s} plant  ref  SeasonGdd MaxRootGdd  Kc at stage ends (target)"
          "             season: days ETo  ET  net irr (n)")
    for crop, fit in zip(ORDINARY + HAY, fitted):
        c = stored[crop["name"]]
        block = find_block(WEATHDEF, crop["region"])
        plant = day_of_year(crop["plant"])
        line = f"{crop['name']:14s} {crop['region']:13s} {crop['plant']} {fit['diag']['ratio']:.3f}"
        if crop["name"].startswith("@"):
            run = run_hay(c, block, plant)
            line += f"  CuttingGdd {int(c['CuttingGdd']):4d} peak {c['PeakKcDry']:.2f}/{c['PeakKcHumid']:.2f}/" \
                    f"{c['PeakKcWindy']:.2f} base {c['BaseKcDry']:.2f}     cuts {run['cuts']}"
        else:
            run = run_ordinary(c, block, plant)
            g = fit["diag"]["stage_gdd"]
            bounds = (*g, c["SeasonGdd"])
            kcs = " ".join(f"{model.crop_coefficient(x, c['SeasonGdd'], c['KcCoefficient']):.2f}"
                           f"({stage_target(x, bounds, fit['diag']['target']):.2f})" for x in g)
            line += f"  {c['SeasonGdd']:7.1f}  {int(c['MaxRootGdd']):5d}   {kcs}"
        line += f"  {run['days']:4d} {run['eto']:5.0f} {run['et']:4.0f} {run['irrigation']:4.0f} " \
                f"({run['irrigations']})"
        print(line)


if __name__ == "__main__":
    main()
