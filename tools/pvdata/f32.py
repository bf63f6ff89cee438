"""IEEE 754 single precision, as the program stores its reals."""
import math
import struct

_PACK = struct.Struct("<f")


def f32(x: float) -> float:
    """x rounded to the nearest 32-bit float (round half to even)."""
    return _PACK.unpack(_PACK.pack(x))[0]


def fmt(x: float, places: int) -> str:
    """Fixed decimals; negative zero written as zero so the files never show "-0.0000"."""
    text = f"{x:.{places}f}"
    if float(text) == 0.0:
        text = f"{0.0:.{places}f}"
    return text


def is_finite(x: float) -> bool:
    return not (math.isnan(x) or math.isinf(x))
