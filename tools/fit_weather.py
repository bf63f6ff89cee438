#!/usr/bin/env python3
"""Fit the default-weather blocks of data/weathdef.dat to our regional climatologies.

Each of the eight weather values of each region is fitted over days 1..365 by least squares to the
three-harmonic series the program evaluates (c0 + c1 cos b + c2 sin b + ... + c6 sin 3b, b = 2 x day x
3.14159 / 365), in the stored units: degrees C, %, km/day, ratio, langleys/day, mm/day.
Run from anywhere:  python3 tools/fit_weather.py   (writes data/weathdef.dat; -v prints the fit;
--data DIR writes into DIR instead)
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pvdata import model  # noqa: E402
from pvdata.climate import fit_block  # noqa: E402
from pvdata.files import write_weathdef  # noqa: E402
from pvdata.regions import REGIONS, STATIONS  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def data_folder():
    if "--data" in sys.argv:
        return sys.argv[sys.argv.index("--data") + 1]
    return os.path.join(ROOT, "data")


def main():
    verbose = "-v" in sys.argv
    blocks = []
    for region in REGIONS:
        rows, clim = fit_block(region)
        blocks.append((region["name"], region["latitude"], region["elevation"], region["about"], rows))
        if verbose:
            print(f"{region['name']}:")
            for k, label in enumerate(model.WEATHER_VALUES):
                fitted = [model.default_weather_day(rows, d)[k] for d in range(1, 366)]
                err = [f - c[k] for f, c in zip(fitted, clim)]
                rms = (sum(e * e for e in err) / len(err)) ** 0.5
                print(f"  {label:18s} min {min(fitted):8.2f} max {max(fitted):8.2f}  rms residual {rms:.3f}")
    write_weathdef(os.path.join(data_folder(), "weathdef.dat"), STATIONS, blocks)


if __name__ == "__main__":
    main()
