"""python3 -m navcalc --version (or the console command navcalc): the
version, the package's folder and where the programs are."""

import os
import sys

import navcalc

USAGE = """usage: python3 -m navcalc [--version | --help]
  --version  the version, where the module is and where its programs are
             (turnwise, dragwise, seacalc-call, navcalc-sweep, plot, libseacalc)"""


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    if argv in ([], ["--version"]):
        print("navcalc %s" % navcalc.__version__)
        print("%-13s %s" % ("module", os.path.dirname(os.path.abspath(navcalc.__file__))))
        for name, path in navcalc.programs().items():
            print("%-13s %s%s" % (name, path, "" if os.path.exists(path) else " (missing)"))
        return 0
    if argv in (["--help"], ["-h"]):
        print(USAGE)
        return 0
    print("navcalc: unknown arguments %s\n%s" % (" ".join(argv), USAGE), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
