"""Writers and independent readers of the two distributed text files."""
from .f32 import fmt


class Items:
    """The classic comma/line-end item reader: blanks around items dropped, quoted texts, whole lines."""

    def __init__(self, text: str):
        self.s = text
        self.p = 0

    def at_end(self):
        return self.p >= len(self.s)

    def _blanks(self):
        while self.p < len(self.s) and self.s[self.p] in " \t":
            self.p += 1

    def _separator(self):
        self._blanks()
        if self.p < len(self.s):
            if self.s[self.p] == ",":
                self.p += 1
            elif self.s.startswith("\r\n", self.p):
                self.p += 2
            elif self.s[self.p] in "\r\n":
                self.p += 1

    def item(self):
        self._blanks()
        if self.at_end():
            raise EOFError("file ends before the item")
        out = ""
        if self.s[self.p] == '"':
            end = self.s.index('"', self.p + 1)
            out = self.s[self.p + 1:end]
            self.p = end + 1
            while self.p < len(self.s) and self.s[self.p] not in ",\r\n":
                self.p += 1
        else:
            while self.p < len(self.s) and self.s[self.p] not in ",\r\n":
                out += self.s[self.p]
                self.p += 1
            out = out.rstrip(" \t")
        self._separator()
        return out

    def number(self):
        text = self.item()
        return float(text) if text else 0.0

    def line(self):
        if self.at_end():
            raise EOFError("file ends before the line")
        end = self.p
        while end < len(self.s) and self.s[end] not in "\r\n":
            end += 1
        out = self.s[self.p:end]
        self.p = end
        if self.s.startswith("\r\n", self.p):
            self.p += 2
        elif self.p < len(self.s):
            self.p += 1
        return out


def write_weathdef(path, stations, blocks):
    """stations: (name, elevation); blocks: (name, latitude, elevation, about, 8 rows of 7 coefficients)."""
    lines = [f"{len(stations)},{len(stations)}"]
    lines += [f'"{name}"' for name, _ in stations]
    elevations = [str(e) for _, e in stations]
    for i in range(0, len(elevations), 11):
        lines.append(",".join(elevations[i:i + 11]))
    for name, lat, elev, about, rows in blocks:
        lines.append(f"{name}  default weather: {about}")
        lines.append(f"{fmt(lat, 1)},{elev}")
        for row in rows:
            lines.append(",".join(f"{fmt(c, 4):>9}" for c in row))
    with open(path, "w", newline="\n", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


def read_weathdef(path):
    """Station names, the further items, and every block as (header line, two numbers, 8 x 7 numbers)."""
    with open(path, encoding="latin-1") as f:
        r = Items(f.read())
    s = int(r.number())
    x = int(r.number())
    names = [r.item() for _ in range(s)]
    extra = [r.item() for _ in range(x)]
    blocks = []
    while not r.at_end():
        header = r.line()
        if not header.strip():
            continue
        two = (r.number(), r.number())
        rows = [[r.number() for _ in range(7)] for _ in range(8)]
        blocks.append((header, two, rows))
    return names, extra, blocks


def find_block(path, name):
    """The block the program loads for a name: the first line after the station items that contains the
    name (case-sensitive; the empty name matches any non-empty line), refused when that line ends the file."""
    with open(path, encoding="latin-1") as f:
        r = Items(f.read())
    s = int(r.number())
    x = int(r.number())
    for _ in range(s + x):
        r.item()
    while True:
        line = r.line()
        if r.at_end():
            return None
        if line and name in line:
            break
    r.number(), r.number()
    return [[r.number() for _ in range(7)] for _ in range(8)]


ORDINARY_ITEMS = ("BaseTemp", "UpperCutoffTemp", "InitialRootDepth", "MaxRootDepth", "SeasonGdd",
                  "Kc1", "Kc2", "Kc3", "Kc4", "Kc5", "Kc6", "MaxRootGdd", "SeasonDays")
HAY_ITEMS = ("BaseTemp", "UpperCutoffTemp", "RootDepth", "RhCurveA", "RhCurveM", "WindCurveA", "WindCurveM",
             "KcShapeIntercept", "KcShapeSlope", "KcShapeExponent", "PeakKcDry", "PeakKcHumid", "PeakKcWindy",
             "BaseKcDry", "BaseKcHumid", "BaseKcWindy", "CuttingGdd", "SeasonDays", "FieldDryingDays")
INTEGER_ITEMS = {"MaxRootGdd", "SeasonDays", "CuttingGdd", "FieldDryingDays"}

# Decimals written for each item; enough that the float the program reads keeps the fitted value.
PLACES = {"BaseTemp": 1, "UpperCutoffTemp": 1, "InitialRootDepth": 2, "MaxRootDepth": 2, "RootDepth": 2,
          "SeasonGdd": 1, "RhCurveA": 6, "RhCurveM": 4, "WindCurveA": 6, "WindCurveM": 4,
          "KcShapeIntercept": 6, "KcShapeSlope": 4, "KcShapeExponent": 4}


def crop_line(crop):
    """One crop as one line of items: the quoted name, then its 13 or 19 parameters in file order."""
    items = [f'"{crop["name"]}"']
    if crop["name"].startswith("@"):
        for key in HAY_ITEMS:
            v = crop[key]
            items.append(str(int(v)) if key in INTEGER_ITEMS else fmt(v, PLACES.get(key, 3)))
    else:
        for key in ORDINARY_ITEMS:
            if key.startswith("Kc") and key[2:].isdigit():
                items.append(fmt(crop["KcCoefficient"][int(key[2:]) - 1], 5))
            elif key in INTEGER_ITEMS:
                items.append(str(int(crop[key])))
            else:
                items.append(fmt(crop[key], PLACES[key]))
    return ",".join(items)


def write_crops(path, crops):
    with open(path, "w", newline="\n", encoding="ascii") as f:
        f.write(f"{len(crops)}\n")
        for crop in crops:
            f.write(crop_line(crop) + "\n")


def read_crops(path):
    """Every crop of a crop list as a dict of its parameters by name, read item by item."""
    with open(path, encoding="latin-1") as f:
        r = Items(f.read())
    n = int(r.number())
    out = []
    for _ in range(n):
        name = r.item()
        keys = HAY_ITEMS if name.startswith("@") else ORDINARY_ITEMS
        values = [r.number() for _ in keys]
        crop = {"name": name}
        crop.update((k, int(v) if k in INTEGER_ITEMS else v) for k, v in zip(keys, values))
        if not name.startswith("@"):
            crop["KcCoefficient"] = [crop[f"Kc{k}"] for k in range(1, 7)]
        out.append(crop)
    return out
