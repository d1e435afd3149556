#!/usr/bin/env python3
"""Compares the number fields with gfortran's F, E and G edit descriptors on
some thirty thousand float values (random bit patterns, random decimals,
powers of ten and the values next to every rounding boundary).

Usage: compare_fields.py [repo root]   (needs gfortran and g++, or the C++ compiler
named by CXX); ctest runs it as fields_match_gfortran when gfortran is found.

Differences that are ours by design are normalised away: no sign on a value
that rounds to zero, the texts "NaN", "Infinity", "-Infinity"; and gfortran
chooses the G form by comparing with a boundary rounded to single precision,
so a float lying just below 10^s - 0.5*10^(s-d) (the float nearest that
boundary) is written by gfortran as if it lay above it, while our field
rounds the exact value. Any other difference is printed; the exit status is
1 when there is one.
"""
import math, os, random, re, struct, subprocess, sys, tempfile
from fractions import Fraction

FORMATS = [('F', 10, 2), ('F', 10, 4), ('F', 8, 3), ('F', 10, 0), ('F', 4, 2), ('F', 3, 0), ('F', 2, 0),
           ('F', 1, 0), ('F', 5, 1), ('F', 3, 1), ('F', 20, 10), ('E', 15, 6), ('E', 12, 5), ('E', 11, 6),
           ('E', 10, 6), ('E', 9, 2), ('E', 7, 2), ('E', 6, 1), ('E', 20, 12), ('G', 12, 5), ('G', 10, 3),
           ('G', 9, 5), ('G', 15, 7), ('G', 8, 3), ('G', 7, 3), ('G', 6, 1), ('G', 5, 1), ('G', 11, 5),
           ('G', 10, 5), ('G', 14, 9)]


def bits(f):
    return struct.unpack('<i', struct.pack('<f', f))[0]


def from_bits(b):
    return struct.unpack('<f', struct.pack('<i', b))[0]


def values():
    random.seed(12345)
    out = set()

    def near(f):
        try:
            b = bits(f)
        except OverflowError:
            return
        for k in range(-3, 4):
            if -2**31 <= b + k < 2**31:
                out.add(b + k)

    for e in (0.0, 1e-6, 0.1, 0.09999995, 0.099999999, 99999.5, 9.9999996, 0.125, 0.375, 3.4028235e38,
              1.4e-45, 1.17549435e-38, 1e-40, 1.437e8, 3.6, 123.456, 12345.6, 5.14444):
        near(e), near(-e)
    for e in range(-45, 39):
        for m in (1.0, 0.5, 0.95, 0.995, 0.9995, 0.99995, 0.999995, 0.9999995, 0.99999995, 5.0, 0.25):
            near(m * 10.0**e), near(-m * 10.0**e)
    for d in range(8):
        for k in range(1, 60):
            near((k + 0.5) * 10.0**-d), near(-(k + 0.5) * 10.0**-d)
            if k < 38:
                near(10.0**k * (1 - 0.5 * 10**-(d + 1)))
    while len(out) < 20000:
        b = random.randint(-2**31, 2**31 - 1)
        if math.isfinite(from_bits(b)):
            out.add(b)
    for _ in range(15000):
        digits = random.randint(1, 8)
        v = random.choice((1, -1)) * random.randint(1, 10**digits - 1) * 10.0**(random.randint(-8, 12) - digits)
        near(v)
    for x in (math.inf, -math.inf, math.nan):
        out.add(bits(x))
    return sorted(out)


def build(root, tmp):
    # The bit patterns are read whole from a binary file: a list-directed
    # read per value would take most of the run.
    f = ["program ref", " implicit none", " integer(4), allocatable :: b(:)", " real(4) :: x", " integer :: n, i, u",
         " open(newunit=u, file='values.bin', access='stream', form='unformatted', status='old')",
         " read(u) n", " allocate(b(n))", " read(u) b", " close(u)", " do i = 1, n", "  x = transfer(b(i), x)"]
    f += ["  write(*,'(%s)') %s" % ('/'.join('%s%d.%d' % fmt for fmt in FORMATS), ', '.join(['x'] * len(FORMATS)))]
    f += [" end do", "end program"]
    open(os.path.join(tmp, 'ref.f90'), 'w').write('\n'.join(f) + '\n')
    name = {'F': 'fixedField', 'E': 'exponentField', 'G': 'generalField'}
    c = ['#include "common/fields.h"', '#include <cstdio>', '#include <cstring>', '#include <cstdint>',
         'int main() { long long b; while (std::scanf("%lld", &b) == 1) {',
         ' int32_t i = (int32_t)b; float x; std::memcpy(&x, &i, 4); double v = x;']
    c += [' std::printf("%%s\\n", common::%s(v, %d, %d).c_str());' % (name[k], w, d) for k, w, d in FORMATS]
    c += ['}}']
    open(os.path.join(tmp, 'ours.cpp'), 'w').write('\n'.join(c) + '\n')
    subprocess.check_call(['gfortran', '-ffree-line-length-none', '-o', os.path.join(tmp, 'ref'), os.path.join(tmp, 'ref.f90')])
    subprocess.check_call([os.environ.get('CXX', 'g++'), '-std=c++17', '-O1', '-ffp-contract=off', '-I', root, '-o',
                           os.path.join(tmp, 'ours'), os.path.join(tmp, 'ours.cpp'),
                           os.path.join(root, 'common', 'fields.cpp')])


def normalised(g, w):
    core = g.strip()
    tail = len(g) - len(g.rstrip())
    if core in ('NaN', 'Inf', '+Inf', 'Infinity', '+Infinity', '-Inf', '-Infinity'):
        t = 'NaN' if core == 'NaN' else ('-Infinity' if core.startswith('-') else 'Infinity')
        return t.rjust(w) if len(t) <= w else '*' * w
    mantissa = re.sub(r'E?[+-]\d+$', '', core[1:])
    if core.startswith('-') and not re.search('[1-9]', mantissa):
        core = core[1:]
        if core.startswith('.') and len(core) + 1 + tail <= w:
            core = '0' + core
        return (core + ' ' * tail).rjust(w)
    return g


def explained(fmt, x, ours):
    kind, w, d = fmt
    if x <= 0 and not re.search('[1-9]', ours):
        return True  # a negative value rounding to zero: gfortran's sign left no room
    if kind == 'G' and x != 0:
        for s in range(-1, d + 1):
            boundary = Fraction(10)**s - Fraction(1, 2) * Fraction(10)**(s - d)
            if abs(x) < boundary and struct.unpack('<f', struct.pack('<f', float(boundary)))[0] == abs(x):
                return True
    return False


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '../../..'))
    vals = values()
    with tempfile.TemporaryDirectory() as tmp:
        build(root, tmp)
        with open(os.path.join(tmp, 'values.bin'), 'wb') as out:
            out.write(struct.pack('<i%di' % len(vals), len(vals), *vals))
        with open(os.path.join(tmp, 'values.txt'), 'w') as out:
            out.write(''.join('%d\n' % b for b in vals))
        # The two programs run side by side, each writing to a file.
        runs = []
        for program, given in (('ref', os.devnull), ('ours', os.path.join(tmp, 'values.txt'))):
            with open(os.path.join(tmp, program + '.out'), 'w') as out, open(given) as given_in:
                runs.append(subprocess.Popen([os.path.join(tmp, program)], cwd=tmp, stdin=given_in, stdout=out))
        if any(run.wait() for run in runs):
            raise SystemExit('compare_fields.py: a comparison program failed')
        ref, ours = (open(os.path.join(tmp, p + '.out')).read().split('\n') for p in ('ref', 'ours'))
    faults = 0
    for i, b in enumerate(vals):
        x = from_bits(b)
        for j, fmt in enumerate(FORMATS):
            g, o = ref[i * len(FORMATS) + j], ours[i * len(FORMATS) + j]
            if g != o and normalised(g, fmt[1]) != o and not explained(fmt, x, o):
                faults += 1
                if faults <= 40:
                    print('%s%d.%d of %r: gfortran %r, ours %r' % (fmt + (x, g, o)))
    print('%d values, %d formats, %d unexplained differences' % (len(vals), len(FORMATS), faults))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
