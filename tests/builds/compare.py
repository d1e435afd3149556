#!/usr/bin/env python3
"""Runs every call of a case list with two builds and compares what each leaves.

    compare.py CASES INPUT_DIR BUILD_A BUILD_B [DIFF_DIR]

CASES is a case list in the form of tests/windows/cases.txt (case-list writes
one). Each call runs in a fresh directory holding copies of its inputs: the
programs with an answered pause, the library exports through
tools/seacalc-call. Everything the call leaves in the directory (result
files, inputs kept or changed), its console text and its exit status must be
the same bytes with both builds. The cases that differ are listed (and, with
DIFF_DIR, what each build left is kept there); the exit status is 1 if any do.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

EXPORTS = {'adder', 'adderr', 'hcresist', 'hcexfact', 'hcpropel'}


def parse(path):
    cases = []
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith('#'):
                continue
            name, target, args, inputs = words[0], words[1], [], []
            for w in words[2:]:
                if w.startswith('in='):
                    for item in w[3:].split(','):
                        source, _, as_name = item.partition(':')
                        inputs.append((source, as_name or os.path.basename(source)))
                elif not w.startswith('out='):
                    args.append(w)
            cases.append((name, target, args, inputs))
    return cases


def run(case, input_dir, build):
    """{file name: bytes} of what the call left, with its console and status."""
    name, target, args, inputs = case
    with tempfile.TemporaryDirectory(prefix='compare-builds-') as work:
        for source, as_name in inputs:
            shutil.copy(os.path.join(input_dir, source), os.path.join(work, as_name))
        if target in EXPORTS:
            command, stdin = [os.path.join(build, 'tools', 'seacalc-call'), target] + args, b''
        else:
            command, stdin = [os.path.join(build, target, target)], b'\n'
        done = subprocess.run(command, cwd=work, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=120)
        left = {'(console)': done.stdout, '(status)': str(done.returncode).encode()}
        for f in sorted(os.listdir(work)):
            with open(os.path.join(work, f), 'rb') as fh:
                left[f] = fh.read()
        return left


def compare(case, input_dir, a, b):
    left_a, left_b = run(case, input_dir, a), run(case, input_dir, b)
    differing = sorted(f for f in set(left_a) | set(left_b) if left_a.get(f) != left_b.get(f))
    return case[0], differing, left_a, left_b


def keep(diff_dir, name, side, left):
    folder = os.path.join(diff_dir, name, side)
    os.makedirs(folder, exist_ok=True)
    for f, data in left.items():
        with open(os.path.join(folder, f.strip('()')), 'wb') as fh:
            fh.write(data)


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit('usage: compare.py CASES INPUT_DIR BUILD_A BUILD_B [DIFF_DIR]')
    cases_path = sys.argv[1]
    input_dir, a, b = (os.path.abspath(p) for p in sys.argv[2:5])
    diff_dir = sys.argv[5] if len(sys.argv) == 6 else None
    cases = parse(cases_path)
    names = [c[0] for c in cases]
    if len(set(names)) != len(names):
        sys.exit('compare.py: case names repeat in %s' % cases_path)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for name, differing, left_a, left_b in pool.map(lambda c: compare(c, input_dir, a, b), cases):
            if differing:
                failed += 1
                print('DIFFERS: %s: %s' % (name, ' '.join(differing)))
                if diff_dir:
                    keep(diff_dir, name, 'a', left_a)
                    keep(diff_dir, name, 'b', left_b)
    print('compare: %d calls, %d the same, %d differ' % (len(cases), len(cases) - failed, failed))
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
