"""Our climatologies of the six regions of the QELMO network, and the station list.

Each region is a distinct irrigated semi-arid area of a continental interior: cold winters, dry summers
with low afternoon humidity, windy springs, clear summer skies.  The monthly values are mid-month daily
normals written for this program (no station record of any real place); the daily climatology is a smooth
periodic curve through them, solar radiation comes from the clearness index times the extraterrestrial
radiation of the region's latitude (FAO-56 eq. 21), and reference ET from the program's own FAO-24 Penman.
"""

# Mid-month values, January first.  Units: degrees C, %, km/day of wind run, the ratio of daytime to
# night-time wind, and the clearness index Rs/Ra (cloud, smoke and winter valley fog lower it).
REGIONS = [
    {
        "name": "DESNARO",
        "about": "broad irrigated plain of the central basin; the network's reference region",
        "latitude": 46.2, "elevation": 880,
        "tmax": [1.5, 5.5, 11.0, 16.5, 21.5, 26.0, 31.0, 30.5, 25.0, 17.5, 8.0, 2.0],
        "tmin": [-8.0, -5.5, -2.0, 1.5, 5.5, 9.5, 13.0, 12.0, 7.0, 1.5, -3.0, -7.0],
        "rhmax": [90, 88, 84, 80, 78, 74, 66, 66, 72, 80, 88, 91],
        "rhmin": [70, 60, 45, 35, 31, 27, 20, 20, 23, 32, 55, 70],
        "wind": [150, 170, 215, 235, 225, 210, 190, 180, 170, 160, 155, 145],
        "ratio": [1.4, 1.5, 1.8, 2.0, 2.2, 2.3, 2.5, 2.5, 2.3, 1.9, 1.5, 1.4],
        "clearness": [0.42, 0.48, 0.56, 0.62, 0.66, 0.70, 0.75, 0.74, 0.71, 0.63, 0.48, 0.40],
    },
    {
        "name": "TOLBEC VALLEY",
        "about": "low sheltered river valley; the warmest and longest season; winter fog",
        "latitude": 46.6, "elevation": 320,
        "tmax": [4.0, 8.5, 14.0, 19.0, 24.0, 28.5, 33.0, 32.5, 27.0, 19.0, 10.0, 4.5],
        "tmin": [-3.5, -1.5, 1.5, 4.5, 9.0, 13.0, 16.0, 15.0, 10.5, 4.5, 0.5, -3.0],
        "rhmax": [92, 90, 86, 82, 80, 76, 68, 68, 74, 84, 90, 93],
        "rhmin": [72, 60, 44, 34, 30, 26, 20, 20, 24, 35, 58, 74],
        "wind": [130, 145, 185, 200, 195, 185, 170, 160, 145, 135, 130, 125],
        "ratio": [1.4, 1.5, 1.7, 1.9, 2.1, 2.2, 2.4, 2.4, 2.2, 1.8, 1.5, 1.4],
        "clearness": [0.34, 0.42, 0.54, 0.61, 0.66, 0.69, 0.74, 0.73, 0.69, 0.58, 0.40, 0.32],
    },
    {
        "name": "KELWIN",
        "about": "high southern plateau; very dry air; clear skies; cold nights",
        "latitude": 43.4, "elevation": 1250,
        "tmax": [1.5, 4.5, 10.0, 15.5, 20.5, 26.0, 31.5, 31.0, 25.0, 17.5, 7.5, 2.0],
        "tmin": [-10.5, -8.0, -4.0, -1.0, 3.0, 7.0, 10.5, 9.5, 4.5, -1.0, -5.5, -10.0],
        "rhmax": [86, 84, 80, 76, 74, 70, 60, 60, 66, 74, 84, 87],
        "rhmin": [62, 52, 40, 30, 26, 22, 16, 16, 19, 26, 46, 62],
        "wind": [165, 185, 230, 250, 240, 220, 200, 190, 180, 170, 165, 160],
        "ratio": [1.5, 1.6, 1.9, 2.1, 2.3, 2.5, 2.7, 2.7, 2.5, 2.0, 1.6, 1.5],
        "clearness": [0.50, 0.55, 0.60, 0.65, 0.68, 0.72, 0.76, 0.75, 0.73, 0.67, 0.54, 0.48],
    },
    {
        "name": "RODELL",
        "about": "open northern plains; the windiest region; cooler summers",
        "latitude": 47.6, "elevation": 760,
        "tmax": [1.2, 3.5, 8.0, 14.5, 19.5, 24.0, 28.5, 28.5, 22.5, 14.5, 5.5, 1.5],
        "tmin": [-11.0, -8.5, -4.0, 0.5, 5.0, 9.0, 12.0, 11.0, 6.0, 0.5, -5.0, -10.0],
        "rhmax": [89, 88, 85, 82, 82, 80, 74, 73, 76, 82, 88, 90],
        "rhmin": [70, 64, 50, 38, 34, 32, 26, 25, 28, 36, 56, 70],
        "wind": [230, 245, 290, 320, 305, 275, 250, 245, 250, 255, 235, 225],
        "ratio": [1.3, 1.4, 1.6, 1.8, 1.9, 2.0, 2.2, 2.2, 2.0, 1.7, 1.4, 1.3],
        "clearness": [0.44, 0.50, 0.55, 0.58, 0.62, 0.65, 0.72, 0.71, 0.66, 0.57, 0.45, 0.40],
    },
    {
        "name": "VASKIN",
        "about": "mountain basin; cold winters; a short frost-prone season; strong day winds",
        "latitude": 44.6, "elevation": 1620,
        "tmax": [1.2, 2.5, 6.0, 11.5, 17.0, 22.5, 27.5, 27.0, 21.5, 14.0, 5.5, 1.5],
        "tmin": [-16.0, -14.0, -9.0, -4.5, -0.5, 3.5, 6.5, 5.5, 0.5, -4.5, -10.0, -15.0],
        "rhmax": [86, 86, 84, 80, 80, 78, 72, 72, 74, 78, 84, 86],
        "rhmin": [66, 58, 46, 36, 30, 26, 20, 20, 22, 30, 50, 64],
        "wind": [120, 135, 170, 195, 190, 175, 160, 150, 145, 135, 125, 120],
        "ratio": [1.6, 1.7, 2.0, 2.3, 2.5, 2.7, 2.9, 2.9, 2.7, 2.2, 1.8, 1.6],
        "clearness": [0.52, 0.56, 0.60, 0.63, 0.65, 0.69, 0.73, 0.73, 0.72, 0.66, 0.55, 0.50],
    },
    {
        "name": "LORDA",
        "about": "river bottomlands; the most humid region; light winds",
        "latitude": 45.4, "elevation": 610,
        "tmax": [3.0, 7.0, 12.5, 17.5, 22.5, 26.5, 30.5, 30.0, 25.0, 17.5, 9.0, 3.5],
        "tmin": [-5.5, -3.5, 0.0, 3.5, 8.0, 12.0, 15.0, 14.0, 9.5, 3.5, -1.0, -5.0],
        "rhmax": [93, 92, 90, 88, 88, 86, 82, 82, 85, 89, 92, 94],
        "rhmin": [74, 66, 52, 42, 38, 34, 28, 28, 32, 42, 62, 76],
        "wind": [120, 130, 160, 175, 170, 160, 145, 140, 135, 125, 120, 115],
        "ratio": [1.4, 1.5, 1.7, 1.9, 2.1, 2.2, 2.3, 2.3, 2.1, 1.8, 1.5, 1.4],
        "clearness": [0.36, 0.44, 0.54, 0.60, 0.64, 0.67, 0.72, 0.71, 0.67, 0.57, 0.42, 0.34],
    },
]

# Station number (1-based position), name, elevation in metres.  Which block a station uses is decided
# by the program's own tables; stations 30 to 32 (the cold high stations) and the stations no table lists
# use the file's first block, DESNARO.
STATIONS = [
    ("Tolbec Gap", 610), ("Tolbec", 330), ("Orrin Falls", 360), ("Kelwin", 1250), ("Marl Creek", 1190),
    ("Desnaro", 880), ("Hesper Flat", 840), ("Rodell", 760), ("Cass Butte", 1310), ("Wendry", 910),
    ("Palisar", 960), ("Lorda", 610), ("Ebbet Junction", 820), ("Tolbec South", 300), ("Lorda Bend", 580),
    ("Fennick", 930), ("Sarrow Hills", 1020), ("Dunmore Wash", 870), ("Ivel", 900), ("Vaskin", 1620),
    ("Corrach", 650), ("Kelwin North", 1280), ("Rodell Flats", 740), ("Amberley", 350), ("Pike Siding", 990),
    ("Desnaro West", 860), ("Hollin", 950), ("Strand Lake", 1040), ("Meriden Rim", 1120), ("Brenholt", 1710),
    ("Quenby", 1780), ("Talmire", 1850), ("Kelwin Bench", 1230),
]

# The program's station-to-block table of the weather currency check; every other station number gets
# the first block.  (The weather screen's pick uses a table of its own that differs for 01 and 33.)
CHECK_BLOCK_OF_STATION = {}
for _name, _numbers in (("TOLBEC VALLEY", (2, 3, 14, 24)), ("DESNARO", (1, 6, 7, 10, 11, 13, 16, 19, 26)),
                        ("KELWIN", (4, 5, 9, 22, 33)), ("RODELL", (8, 23)), ("VASKIN", (20,)),
                        ("LORDA", (12, 15, 21))):
    for _n in _numbers:
        CHECK_BLOCK_OF_STATION[_n] = _name
PICK_BLOCK_OF_STATION = dict(CHECK_BLOCK_OF_STATION)
PICK_BLOCK_OF_STATION[1] = "TOLBEC VALLEY"
del PICK_BLOCK_OF_STATION[33]
