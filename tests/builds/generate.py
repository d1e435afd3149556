#!/usr/bin/env python3
"""Writes seeded, valid inputs around the bundled examples and their case list.

    generate.py DIR [COUNT] [SEED]

Every real value of an example is moved by up to 8 % either way (a few by
more, where the method has a switch: deep or shallow water, no bulb, an
estimated wetted surface), the codes are drawn from their valid values and
the values are written with four significant decimals, as a host would. The
same seed gives the same files. COUNT (default 600) inputs are written for
each of turnwise, dragwise, hcresist, hcexfact and the three propeller tasks,
into DIR/<deliverable>/, and the case list of tests/windows/cases.txt's form
(sources relative to DIR's parent) is printed.
"""
import os
import random
import sys


def near(rng, x, spread=0.08):
    return x * (1 + rng.uniform(-spread, spread))


def text(x):
    return '%.4g' % x if isinstance(x, float) else str(x)


def turnwise_input(rng):
    L, B = near(rng, 140.0), near(rng, 21.5)
    T = near(rng, 8.3)
    trim = rng.choice([0.0, 0.0, rng.uniform(-0.8, 0.8)])
    HT = rng.choice([1000.0, 1000.0, rng.uniform(1.2, 4.0)])
    props = rng.choice([1, 2])
    rows = [[L, B, T - trim / 2, T + trim / 2, rng.uniform(0.55, 0.84), rng.uniform(-2.5, 2.5),
             rng.choice([0.0, near(rng, 0.016, 0.2)]), rng.choice([0, 1])],
            [near(rng, 48.5, 0.04), rng.uniform(6.0, 22.0), near(rng, 0.25), HT, rng.uniform(0.5, 30.0),
             near(rng, 0.012, 0.3), props, rng.choice([1, 2])],
            [rng.uniform(10.0, 35.0), near(rng, 1025.9, 0.02), 1.1883e-06, 1, 1, 1]]
    return rows


def dragwise_input(rng):
    L, B = near(rng, 140.0), near(rng, 22.0)
    TF, CB = near(rng, 6.6), rng.uniform(0.55, 0.80)
    bulb = rng.choice([True, True, False])
    propType = rng.choice([1, 1, 2, 3])
    rows = [[L, B, near(rng, 13.0), TF, TF + rng.uniform(0.0, 0.6), near(rng, 250.0), CB,
             near(rng, 0.975, 0.01), near(rng, 0.74, 0.05), rng.choice([0.0, 0.05, 0.1])],
            [rng.choice([near(rng, 0.04, 0.3), near(rng, 50.0, 0.3)]), rng.choice([0.0, 0.5]),
             near(rng, 12.0) if bulb else 0.0, near(rng, 2.8) if bulb else 0.0, rng.choice([0.0, near(rng, 10.0)]),
             rng.choice([-10.0, 0.0, 10.0]), propType],
            [rng.uniform(-2.5, 1.5), rng.choice([0.0, near(rng, 4500.0)]), rng.choice([0.0, near(rng, 20.0)]),
             near(rng, 5.2), near(rng, 0.75), near(rng, 1.0), rng.choice([1, 2, 3])],
            [rng.uniform(8.0, 20.0), rng.choice([0.5, 1.0, 2.0]), near(rng, 1025.9, 0.02), 1.18831e-06]]
    return rows


def hull_lines(rng):
    """The hull lines of TMP.txt (and the first 22 of TMPke.txt)."""
    L, B, TF = near(rng, 135.0), near(rng, 21.5), near(rng, 8.0)
    bulb = rng.choice([True, True, False])
    return [L, B, TF, TF + rng.uniform(0.0, 0.6), near(rng, 16184.0), rng.choice([0.0, near(rng, 4350.0)]),
            rng.uniform(-2.0, 1.5), rng.uniform(0.58, 0.78), near(rng, 0.691), near(rng, 0.78, 0.05),
            near(rng, 0.984, 0.01), near(rng, 9.0) if bulb else 0.0, rng.choice([0.0, near(rng, 1.5)]),
            near(rng, 3.0), 0.0, near(rng, 1.025, 0.01), 1.188, rng.choice([0.0, -10.0, 10.0]),
            rng.choice([1.0, 2.0]), near(rng, 1.15, 0.05), rng.choice([150.0, near(rng, 200.0, 0.2)]), 0.0]


def resist_input(rng):
    return [[v] for v in hull_lines(rng)], [text(round(rng.uniform(6.0, 24.0), 1))]


def exfact_input(rng):
    hull = hull_lines(rng)[:22] + [0.0] * 8
    hull[0] = 0
    cond = [3, rng.choice([0.5, near(rng, 1.5, 0.5), near(rng, 4.0, 0.5)]), rng.uniform(0.0, 180.0),
            rng.uniform(0.0, 25.0), rng.uniform(0.0, 180.0), near(rng, 10.0), near(rng, 1.226, 0.02),
            near(rng, 15.0), rng.choice([near(rng, 40.0, 0.5), 500.0]), 0, rng.randint(1, 11), 0, 0, 0, 0]
    args = [text(round(rng.uniform(3.0, 11.0), 2)), text(round(near(rng, 450.0, 0.5), 1))]
    return [[v] for v in hull + cond], args


def series(rng):
    return [1, rng.choice([3, 4, 5]), round(rng.uniform(0.4, 0.9), 2)]


def task1_input(rng):
    v = [near(rng, 14.0), near(rng, 300.0, 0.3), rng.choice([1, 2]), near(rng, 5.0), rng.choice([0.1, 0.25]),
         near(rng, 1025.0, 0.01), near(rng, 0.30, 0.2), near(rng, 0.20, 0.2), 1.0, near(rng, 1.0, 0.05),
         near(rng, 1.0, 0.03), 1.0] + series(rng)
    return [[x] for x in v], ['1']


def task2_input(rng):
    speeds = [10.0, 12.0, 14.0, 16.0, 18.0]
    R0 = near(rng, 150.0, 0.2)
    resist = [R0 * (s / 10.0) ** near(rng, 2.5, 0.1) for s in speeds]
    v = [near(rng, 3000.0, 0.3), near(rng, 120.0, 0.2), rng.choice([1, 2]), near(rng, 1025.0, 0.01),
         near(rng, 0.30, 0.2), near(rng, 0.20, 0.2), 1.0, near(rng, 1.0, 0.05), near(rng, 0.98, 0.02), 1.0] + \
        series(rng) + [near(rng, 1.0, 0.05), near(rng, 14.0, 0.1)] + speeds + resist
    return [[x] for x in v], ['2']


def task3_input(rng):
    Z, AE = series(rng)[1:]
    v = [near(rng, 5.0), AE, rng.uniform(0.6, 1.3), rng.uniform(0.3, 0.9), Z, 1, near(rng, 1.0, 0.03),
         near(rng, 120.0, 0.2), near(rng, 0.30, 0.2), near(rng, 0.20, 0.2), 0.0, near(rng, 1.0, 0.03),
         near(rng, 1.0, 0.03), 1.0, near(rng, 1025.0, 0.01)]
    return [[x] for x in v], ['3']


# deliverable, input name, how one input is drawn, target, result files
KINDS = [
    ('turnwise', 'INM', lambda r: (turnwise_input(r), []), 'turnwise', 'OUT?'),
    ('dragwise', 'IN', lambda r: (dragwise_input(r), []), 'dragwise', 'OUT?'),
    ('hcresist', 'TMP.txt', resist_input, 'hcresist',
     'resist.dat?,resist1.txt?,resist2.txt?,resist3.txt?,resist4.txt?,res_Pro.dat?'),
    ('hcexfact', 'TMPke.txt', exfact_input, 'hcexfact', ''),
    ('task1', 'TMP1.tsk', task1_input, 'hcpropel', 'RES1.tsk?,vint1.dat?'),
    ('task2', 'TMP2.tsk', task2_input, 'hcpropel', 'RES2.tsk?'),
    ('task3', 'TMP3.tsk', task3_input, 'hcpropel', 'RES3.tsk?'),
]


def main():
    if not 2 <= len(sys.argv) <= 4:
        sys.exit('usage: generate.py DIR [COUNT] [SEED]')
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 21
    top = os.path.basename(os.path.normpath(folder))
    for kind, name, draw, target, outs in KINDS:
        rng = random.Random('%d %s' % (seed, kind))
        os.makedirs(os.path.join(folder, kind), exist_ok=True)
        for i in range(count):
            rows, args = draw(rng)
            file = '%s-%04d' % (kind, i)
            with open(os.path.join(folder, kind, file), 'w', newline='') as f:
                f.write(''.join(' '.join(text(v) for v in row) + '\r\n' for row in rows))
            line = ['gen-' + file, target] + args + ['in=%s/%s/%s:%s' % (top, kind, file, name)]
            if outs:
                line.append('out=' + outs)
            print(' '.join(line))


if __name__ == '__main__':
    main()
