#!/usr/bin/env python3
"""fit-series writes the committed series table byte for byte.

Runs the fitting program on the published B-series coefficients into a
temporary directory and compares what it writes with
seacalc/propel/series_table.cpp. The fit takes about 100 CPU-seconds (half a
minute on four cores), so the test runs only when NAVCALC_FIT_SERIES=1 asks
for it (scripts/compare-builds does); otherwise it reports itself skipped.
Usage: fit_series_regenerates.py FIT_SERIES ROOT
"""
import difflib
import os
import pathlib
import subprocess
import sys
import tempfile

SKIPPED = 77

if os.environ.get("NAVCALC_FIT_SERIES") != "1":
    print("fit-series: skipped, NAVCALC_FIT_SERIES=1 runs the fit (about 100 CPU-seconds)")
    sys.exit(SKIPPED)
fit, root = sys.argv[1], pathlib.Path(sys.argv[2])
committed = root / "seacalc/propel/series_table.cpp"
with tempfile.TemporaryDirectory() as scratch:
    written = pathlib.Path(scratch) / "series_table.cpp"
    run = subprocess.run([fit, str(root / "seacalc/propel/tests/data/bseries-1975.tsv"), str(written)],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"fit-series: ended with status {run.returncode}: {run.stderr}")
    new, old = written.read_bytes(), committed.read_bytes()
if new != old:
    diff = difflib.unified_diff(old.decode().splitlines(), new.decode().splitlines(),
                                str(committed), "written by fit-series", lineterm="")
    print("\n".join(list(diff)[:60]))
    sys.exit(f"fit-series: the table it writes differs from {committed}")
print(f"fit-series: writes {committed.name} byte for byte ({len(new)} bytes)")
