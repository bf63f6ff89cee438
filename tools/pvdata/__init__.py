"""Shared arithmetic of Pelvane's data tools: float32 rounding, the default-weather series, degree days,
the FAO-24 Penman reference ET and small least-squares fits.  Standard library only."""
