#!/usr/bin/env python3
"""Regenerates every expected file of the tests from the reference scripts.

    regenerate.py          rewrite the expected files in the checkout
    regenerate.py --check  compare a fresh regeneration with the committed
                           files; list every difference, exit 1 if any

The expected files are the reports and console texts of turnwise and
dragwise (tests/data) with the bits of dragwise's records, the six result files of hcresist for each ship and
design speed (tests/data/<ship>/expected*) with the bits of its records
(expected*.bits), the bits of the external factor's stored quantities for
each call of seacalc/exfact/tests/data/cases.txt, and the result files of the
three propeller tasks with the bits of their rows (tests/data/tasks) and of
the open-water model (tests/data/openwater.bits). Each reference script is run in
a scratch directory on copies of its inputs; only the files it writes there
are compared with or copied into the checkout.
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# hcresist: ship folder, design speed in knots, folder of the expected files.
RESIST_CASES = [
    ('bulb_transom', '22', 'expected'),
    ('bulb_transom', '21.3', 'expected-21.3'),
    ('no_bulb', '15', 'expected'),
    ('fast_twin', '25', 'expected'),
    ('cp_08', '15', 'expected'),
    ('v_stern', '16', 'expected'),
    ('shallow', '14', 'expected'),
    ('twin_bulb', '12.7', 'expected'),
]


def reference(script, *args, cwd):
    # No byte-code cache: the run writes nothing into the checkout.
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE='1')
    subprocess.run([sys.executable, os.path.join(HERE, script)] + list(args), cwd=cwd, check=True, env=env,
                   stdout=subprocess.DEVNULL)


def program_reports(script, data, input_ext, scratch, with_bits=False):
    """turnwise and dragwise: X.OUT (when the run completes) and X.console from each X.<input_ext>,
    with X.bits, the bits of the stored records, when asked for."""
    made = {}
    for path in sorted(glob.glob(os.path.join(ROOT, data, '*' + input_ext))):
        case = os.path.basename(path)[:-len(input_ext)]
        out, console = os.path.join(scratch, case + '.OUT'), os.path.join(scratch, case + '.console')
        record_bits = [os.path.join(scratch, case + '.bits')] if with_bits else []
        reference(script, path, out, console, *record_bits, cwd=scratch)
        for made_path in [out, console] + record_bits:
            if os.path.exists(made_path):
                made[os.path.join(data, os.path.basename(made_path))] = made_path
    return made


def resist_results(scratch):
    data = 'seacalc/resist/tests/data'
    made = {}
    for ship, speed, folder in RESIST_CASES:
        outdir = os.path.join(scratch, ship, folder)
        os.makedirs(outdir)
        record_bits = os.path.join(scratch, ship, folder + '.bits')
        reference('hcresist.py', os.path.join(ROOT, data, ship, 'TMP.txt'), speed, outdir, record_bits, cwd=scratch)
        for name in sorted(os.listdir(outdir)):
            made[os.path.join(data, ship, folder, name)] = os.path.join(outdir, name)
        made[os.path.join(data, ship, folder + '.bits')] = record_bits
    return made


def exfact_results(scratch):
    data = 'seacalc/exfact/tests/data'
    reference('hcexfact.py', os.path.join(ROOT, data, 'cases.txt'), scratch, cwd=scratch)
    return {os.path.join(data, name): os.path.join(scratch, name) for name in sorted(os.listdir(scratch))}


def propel_results(scratch):
    data = 'seacalc/propel/tests/data'
    for task in glob.glob(os.path.join(ROOT, data, 'tasks', '*.tsk')):
        shutil.copy(task, scratch)
    openwater_bits = os.path.join(os.path.dirname(scratch), 'openwater.bits')
    reference('hcpropel.py', os.path.join(ROOT, data, 'bseries-1975.tsv'), scratch,
              os.path.join(ROOT, data, 'openwater-points.txt'), openwater_bits, cwd=scratch)
    made = {os.path.join(data, 'tasks', name): os.path.join(scratch, name)
            for name in sorted(os.listdir(scratch)) if not name.endswith('.tsk')}
    made[os.path.join(data, 'openwater.bits')] = openwater_bits
    return made


def committed_expected_files():
    """The expected files in the checkout, as paths relative to it."""
    patterns = ['turnwise/tests/data/*.OUT', 'turnwise/tests/data/*.console',
                'dragwise/tests/data/*.OUT', 'dragwise/tests/data/*.console', 'dragwise/tests/data/*.bits',
                'seacalc/resist/tests/data/*/expected*/*', 'seacalc/resist/tests/data/*/*.bits',
                'seacalc/exfact/tests/data/*.bits',
                'seacalc/propel/tests/data/tasks/*.RES[123]', 'seacalc/propel/tests/data/tasks/*.vint1',
                'seacalc/propel/tests/data/tasks/*.bits', 'seacalc/propel/tests/data/openwater.bits']
    return {os.path.relpath(p, ROOT) for pattern in patterns for p in glob.glob(os.path.join(ROOT, pattern))}


def regenerate(scratch):
    """Runs every reference script; {path in the checkout: path of the fresh file}."""
    made = {}
    for name, step in [('turnwise', lambda d: program_reports('turnwise.py', 'turnwise/tests/data', '.INM', d)),
                       ('dragwise', lambda d: program_reports('dragwise.py', 'dragwise/tests/data', '.IN', d, True)),
                       ('hcresist', resist_results),
                       ('hcexfact', exfact_results),
                       ('hcpropel', propel_results)]:
        folder = os.path.join(scratch, name)
        os.makedirs(folder)
        made.update(step(folder))
    return made


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def main():
    check = sys.argv[1:] == ['--check']
    if sys.argv[1:] not in ([], ['--check']):
        sys.exit('usage: regenerate.py [--check]')
    with tempfile.TemporaryDirectory(prefix='regen-expected-') as scratch:
        made = regenerate(scratch)
        committed = committed_expected_files()
        if check:
            problems = ['%s: differs from a fresh regeneration' % p
                        for p in sorted(made) if p in committed and read(made[p]) != read(os.path.join(ROOT, p))]
            problems += ['%s: not committed' % p for p in sorted(set(made) - committed)]
            problems += ['%s: no reference script writes it' % p for p in sorted(committed - set(made))]
            for p in problems:
                print(p)
            print('%d expected files, %d differences' % (len(made), len(problems)))
            sys.exit(1 if problems else 0)
        for p in sorted(committed - set(made)):
            os.remove(os.path.join(ROOT, p))
            print('removed', p)
        for p in sorted(made):
            target = os.path.join(ROOT, p)
            if not os.path.exists(target) or read(target) != read(made[p]):
                shutil.copy(made[p], target)
                print('wrote', p)
        print('%d expected files regenerated' % len(made))


if __name__ == '__main__':
    main()
