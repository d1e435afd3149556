"""Which speeds of a resistance result lie outside the method's ranges, from
the programs' own checks: `dragwise --check` on the IN beside a dragwise OUT,
`seacalc-call --check` on the TMP.txt beside resist.dat or res_Pro.dat.

A check prints one line per speed, indented by two blanks: the speed with its
unit first ("18.000 kn", "5.4017 m/s"), then a blank (one only where the speed
fills its column, "10000.000 kn"), the verdict last, after two blanks or more
("inside", "outside", ...). Every verdict other than "inside" marks the
speed; the verdict's text goes into the picture's legend.
"""

import math
import os
import re
import shutil
import subprocess

from .layouts import KNOT

SPEED_LINE = re.compile(r"  (\d+(?:\.\d*)?) (kn|m/s)( .*)$")
INSIDE = "inside"
TIMEOUT = 30  # seconds


def verdicts(text):
    """(speed, unit, verdict) of every speed line of a check's output."""
    found = []
    for line in text.splitlines():
        m = SPEED_LINE.match(line.rstrip())
        if m:
            verdict = re.split(r"\s{2,}", m.group(3).strip())[-1]
            found.append((float(m.group(1)), m.group(2), verdict))
    return found


class Checks:
    """The programs that check a run: dragwise and seacalc-call of a build
    directory or of a folder of installed programs, else those on PATH."""

    def __init__(self, build):
        self.build = build

    def program(self, *path):
        if self.build:
            for candidate in (os.path.join(self.build, *path), os.path.join(self.build, path[-1])):
                if os.access(candidate, os.X_OK) and os.path.isfile(candidate):
                    return candidate
        return shutil.which(path[-1])


def run_check(command, cwd):
    """The speed verdicts of a check, or raise Unchecked with the reason. The
    exit status only says whether something is outside; a check that wrote no
    speed line failed (an unreadable input: its first message is the reason)."""
    try:
        done = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=TIMEOUT)
    except (OSError, subprocess.TimeoutExpired) as e:
        raise Unchecked(f"{os.path.basename(command[0])} --check could not run: {e}")
    found = verdicts(done.stdout)
    if not found:
        first = (done.stderr or done.stdout).strip().splitlines()[:1]
        raise Unchecked(f"{os.path.basename(command[0])} --check ended with status {done.returncode} "
                        "and no speed" + (f": {first[0]}" if first else ""))
    return found


class Unchecked(Exception):
    """The speeds could not be checked; the text says why."""


def match(speeds, found, unit, tolerance):
    """{row: verdict} of the speeds the check does not find inside; a speed
    of the file is the check's when they differ by at most tolerance."""
    marks = {}
    for row, v in enumerate(speeds):
        for value, u, verdict in found:
            if u == unit and abs(value - v) <= tolerance and verdict != INSIDE:
                marks[row] = verdict
    return marks


# The check writes a speed in knots with three decimals, the report with two.
KNOT_TOLERANCE = 0.0051


def library_tolerance(speeds):
    """How far a speed of the check (four decimals) may lie from the file's
    (five significant digits): the file's speed and the design speed taken
    from its fourth are each off by up to half a unit of the fifth digit, the
    check's speeds by 1.1 times the latter, and the design speed given to the
    check and the check's own speeds by up to 0.00005 each."""
    largest = max((abs(v) for v in speeds if math.isfinite(v) and v), default=0)
    unit = 10.0 ** (math.floor(math.log10(largest)) - 4) if largest else 0
    return 2 * unit + 0.0001


def beside(result, checks, input_name, program_path):
    """The directory of a result holding its input, and the checking program."""
    directory = os.path.dirname(os.path.abspath(result.path))
    if not os.path.isfile(os.path.join(directory, input_name)):
        raise Unchecked(f"no {input_name} beside it")
    program = checks.program(*program_path)
    if not program:
        raise Unchecked(f"{program_path[-1]} is not found (--programs DIR)")
    return directory, program


def dragwise_marks(result, checks):
    directory, program = beside(result, checks, "IN", ("dragwise", "dragwise"))
    found = run_check([program, "--check"], directory)
    return match(result.tables["coefficients"].column("Vk"), found, "kn", KNOT_TOLERANCE), "dragwise --check"


def library_marks(result, checks):
    directory, program = beside(result, checks, "TMP.txt", ("tools", "seacalc-call"))
    speeds = result.tables["speeds"].column("v")
    # The design speed is the fourth of the five (0.7 to 1.1 of it).
    design = "%.4f" % (speeds[3] / KNOT)
    found = run_check([program, "--check", "-C", directory, design], directory)
    return match(speeds, found, "m/s", library_tolerance(speeds)), "seacalc-call --check"


CHECKED = {
    "dragwise report": dragwise_marks,
    "hcresist results": library_marks,
    "hcresist coefficients": library_marks,
}


def speed_marks(result, checks):
    """({row: verdict}, the check's name) of a resistance result; ({}, None)
    for a file of another kind or without speeds. Raises Unchecked."""
    check = CHECKED.get(result.kind)
    if not check or (result.kind != "dragwise report" and len(result.tables["speeds"].rows) < 4):
        return {}, None
    return check(result, checks)
