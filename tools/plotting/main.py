"""tools/plot: pictures and CSV tables of the result files."""

import argparse
import csv
import io
import math
import os
import sys
import tempfile

from . import layouts, ranges

DEFAULT_PROGRAMS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "build")

USAGE_TEXT = f"""Draws the result files of turnwise, dragwise and seacalc: {layouts.KNOWN}.
Each picture is named after its file (OUT-resistance.svg ...) and its path printed.
Every file is read whole before anything is written; when one cannot be read,
nothing is written and the exit status is 1."""


def arguments(argv):
    parser = argparse.ArgumentParser(prog="plot", description=USAGE_TEXT,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("-o", metavar="DIR", dest="directory", default=".",
                        help="directory for the pictures and tables (default: the current one)")
    parser.add_argument("--png", action="store_true", help="draw PNG instead of SVG")
    parser.add_argument("--csv", action="store_true",
                        help="also write every table read as CSV, with a header of names and units")
    parser.add_argument("--programs", metavar="DIR", default=DEFAULT_PROGRAMS,
                        help="build directory of dragwise and seacalc-call, whose --check marks the "
                             "speeds outside the method's ranges (default: the build directory of "
                             "this source tree, else PATH)")
    parser.add_argument("--no-check", action="store_true",
                        help="do not mark the speeds outside the method's ranges")
    parser.add_argument("files", metavar="FILE", nargs="+")
    return parser.parse_args(argv)


def stem(path):
    base = os.path.basename(path)
    return base.rsplit(".", 1)[0] if "." in base[1:] else base


def title(result):
    """The program, the file and the run identification of a report."""
    program = result.kind.split()[0]
    run = f", run {result.identification}" if result.identification else ""
    return f"{program} {os.path.basename(result.path)}{run}"


def csv_text(table):
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(c.heading for c in table.columns)
    for texts, row in zip(table.texts, table.rows):
        writer.writerow(t if math.isfinite(v) else "" for t, v in zip(texts, row))
    return out.getvalue().encode("ascii")


def marks(result, checks, notes):
    """The speeds of a resistance result outside the method's ranges, by the
    program's own check; a note when they cannot be checked."""
    if checks is None:
        return None
    try:
        return ranges.speed_marks(result, checks)
    except ranges.Unchecked as e:
        notes.append(f"{result.path}: speeds not checked against the method's ranges: {e}")
        return None


def outputs(results, fmt, with_csv, checks=None):
    """Every file to write: (name, source path, writer of its bytes to a binary file)."""
    from . import pictures  # matplotlib, loaded only once every file has been read
    planned, notes = [], []
    for result in results:
        drawn = pictures.pictures(result, title(result), marks(result, checks, notes))
        if not drawn:
            notes.append(f"{result.path}: holds nothing to draw")
        for name, fig in drawn:
            planned.append((f"{stem(result.path)}-{name}.{fmt}", result.path,
                            lambda f, fig=fig: pictures.save(fig, f, fmt)))
        if with_csv:
            for table in result.tables.values():
                data = csv_text(table)
                planned.append((f"{stem(result.path)}-{table.name}.csv", result.path,
                                lambda f, data=data: f.write(data)))
    return planned, notes


def clashes(planned):
    seen, found = {}, []
    for name, source, _ in planned:
        if name in seen and seen[name] != source:
            found.append(f"{seen[name]} and {source} would both write {name}: "
                         "draw them into separate directories (-o)")
        seen.setdefault(name, source)
    return found


def write_whole(path, write):
    """Write a file under a temporary name and put it in place when complete."""
    directory = os.path.dirname(path) or "."
    fd, temporary = tempfile.mkstemp(dir=directory, prefix=".plot-")
    try:
        with os.fdopen(fd, "wb") as f:
            write(f)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def fail(messages):
    for m in messages:
        print(f"plot: {m}", file=sys.stderr)
    return 1


def main(argv=None):
    args = arguments(sys.argv[1:] if argv is None else argv)
    results, errors = [], []
    for path in args.files:
        try:
            results.append(layouts.read(path))
        except layouts.LayoutError as e:
            errors.append(str(e))
    if errors:
        return fail(errors)
    checks = None if args.no_check else ranges.Checks(args.programs)
    planned, notes = outputs(results, "png" if args.png else "svg", args.csv, checks)
    for note in [n for r in results for n in r.notes] + notes:
        print(f"plot: note: {note}", file=sys.stderr)
    problems = clashes(planned)
    if problems:
        return fail(problems)
    try:
        os.makedirs(args.directory, exist_ok=True)
    except OSError as e:
        return fail([f"cannot create the directory {args.directory}: {e.strerror}"])
    for name, _, write in planned:
        path = os.path.join(args.directory, name)
        try:
            write_whole(path, write)
        except OSError as e:
            return fail([f"cannot write {path}: {e.strerror}"])
        print(path)
    return 0
