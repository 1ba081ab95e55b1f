#!/usr/bin/env python3
"""Writes tests/data/mecanisme/robertson.txt, a reference solution of Robertson's stiff problem for the tests of
the mechanism study, computed apart from the program's own solvers.

    A -> B (k1 = 0.04), 2 B -> B + C (k2 = 3e7), B + C -> A + C (k3 = 1e4); [A]0 = 1, [B]0 = [C]0 = 0 mol/L.

Method: the three-stage Radau IIA method (order 5, L-stable), every step solved by Newton's method on the exact
Jacobian of each stage down to rounding; the error of each step is estimated by comparing it with two half
steps and held below 1e-13 relative (1e-30 mol/L absolute) on every species; steps end exactly on the times
written. Double precision, Python 3 standard library only. The build does not run this tool: its output is
committed (about a minute to run).

Times written, for each time span (40, 4e5 and 4e7 s): every row of the output grids of the precisions 1 to 7
(20, 50, 100, 150, 200, 500 and 1000 intervals), and of the grids of 2000, 5000 and 10000 intervals the first 40
rows and those that fall on the coarser grids. A line holds the time span, the row's time as the fraction p/q of
the span in lowest terms, then [A], [B] and [C].

    python3 tools/gen_robertson.py [--output FILE]
"""

import argparse
import math
import pathlib
from fractions import Fraction

ROOT = pathlib.Path(__file__).resolve().parent.parent
SPANS = ("40", "4e5", "4e7")
INTERVALS = (20, 50, 100, 150, 200, 500, 1000, 2000, 5000, 10000)
ALL_ROWS_UP_TO = 1000
FIRST_ROWS = 40
RTOL = 1e-13
ATOL = 1e-30

S6 = math.sqrt(6.0)
RADAU_A = (
    ((88 - 7 * S6) / 360, (296 - 169 * S6) / 1800, (-2 + 3 * S6) / 225),
    ((296 + 169 * S6) / 1800, (88 + 7 * S6) / 360, (-2 - 3 * S6) / 225),
    ((16 - S6) / 36, (16 + S6) / 36, 1 / 9),
)


def rates(y):
    r1, r2, r3 = 0.04 * y[0], 3e7 * y[1] * y[1], 1e4 * y[1] * y[2]
    return (-r1 + r3, r1 - r2 - r3, r2)


def jacobian(y):
    return (
        (-0.04, 1e4 * y[2], 1e4 * y[1]),
        (0.04, -6e7 * y[1] - 1e4 * y[2], -1e4 * y[1]),
        (0.0, 6e7 * y[1], 0.0),
    )


def solve(m, b):
    """Gaussian elimination with partial pivoting; m and b are consumed."""
    n = len(b)
    for p in range(n):
        pivot = max(range(p, n), key=lambda i: abs(m[i][p]))
        m[p], m[pivot] = m[pivot], m[p]
        b[p], b[pivot] = b[pivot], b[p]
        for i in range(p + 1, n):
            q = m[i][p] / m[p][p]
            if q:
                for j in range(p, n):
                    m[i][j] -= q * m[p][j]
                b[i] -= q * b[p]
    x = [0.0] * n
    for i in range(n - 1, -1, -1):
        x[i] = (b[i] - sum(m[i][j] * x[j] for j in range(i + 1, n))) / m[i][i]
    return x


def radau_step(y, h):
    """One Radau IIA step of size h from y: the stage increments Z_s = h sum_r a_sr f(y + Z_r), solved by Newton's
    method; the step's end is y + Z_3."""
    z = [0.0] * 9
    previous = math.inf
    for _ in range(60):
        stages = [[y[i] + z[3 * s + i] for i in range(3)] for s in range(3)]
        f = [rates(st) for st in stages]
        jac = [jacobian(st) for st in stages]
        m = [[0.0] * 9 for _ in range(9)]
        b = [0.0] * 9
        for s in range(3):
            for i in range(3):
                row = 3 * s + i
                g = z[row] - h * sum(RADAU_A[s][r] * f[r][i] for r in range(3))
                b[row] = -g
                for r in range(3):
                    for j in range(3):
                        m[row][3 * r + j] = (1.0 if row == 3 * r + j else 0.0) - h * RADAU_A[s][r] * jac[r][i][j]
        dz = solve(m, b)
        for i in range(9):
            z[i] += dz[i]
        # Down to rounding: the corrections stop shrinking.
        norm = max(abs(dz[k]) / (abs(y[k % 3]) + abs(z[k]) + 1e-300) for k in range(9))
        if norm <= 1e-16 or norm >= previous:
            break
        previous = norm
    return [y[i] + z[6 + i] for i in range(3)]


class Reference:
    def __init__(self):
        self.t = 0.0
        self.y = [1.0, 0.0, 0.0]
        self.h = 1e-12

    def at(self, t):
        """The solution at t, which must not come before the last time asked."""
        while self.t < t:
            last = self.h >= t - self.t
            h = t - self.t if last else self.h
            one = radau_step(self.y, h)
            half = radau_step(self.y, h / 2)
            two = radau_step(half, h / 2)
            error = max(abs(two[i] - one[i]) / 31.0 / (RTOL * abs(two[i]) + ATOL) for i in range(3))
            if error <= 1.0:
                self.y = two
                self.t = t if last else self.t + h
            factor = 0.9 * error ** (-1.0 / 6.0) if error > 0 else 3.0
            self.h = h * min(3.0, max(0.2, factor))
        return self.y


def row_fractions():
    """The rows' times as fractions of the span, in increasing order."""
    coarse = set()
    for n in INTERVALS:
        if n <= ALL_ROWS_UP_TO:
            coarse.update(Fraction(r, n) for r in range(1, n + 1))
    times = set(coarse)
    for n in INTERVALS:
        if n > ALL_ROWS_UP_TO:
            times.update(Fraction(r, n) for r in range(1, FIRST_ROWS + 1))
    return sorted(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=str(ROOT / "tests/data/mecanisme/robertson.txt"))
    args = parser.parse_args()
    lines = [
        "# Robertson's problem: A -> B (0.04), 2 B -> B + C (3e7), B + C -> A + C (1e4), [A]0 = 1 mol/L.",
        "# Radau IIA (order 5), error per step below 1e-13 relative, by tools/gen_robertson.py.",
        "# span p q [A] [B] [C]: the solution at the time span x p / q.",
    ]
    fractions = row_fractions()
    for span in SPANS:
        tmax = float(span)
        reference = Reference()
        for fraction in fractions:
            # The time exactly as the study computes a row's time: span x (row / intervals) in doubles.
            t = tmax * (fraction.numerator / fraction.denominator)
            y = reference.at(t)
            lines.append(f"{span} {fraction.numerator} {fraction.denominator} "
                         + " ".join(f"{v:.12e}" for v in y))
    output = pathlib.Path(args.output)
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
