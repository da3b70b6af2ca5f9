#!/usr/bin/env python3
"""Compares the wheels wheelgen makes with the best known covering designs.

A wheel "win t with t right" over v numbers with k numbers a game is a covering design
C(v,k,t): every t-set of the v numbers lies in some game. (The general "win w with m right" is
a lotto design L(v,k,m,w); the size table below has none of those.) For every row of the size
table this script runs `wheelgen make k v t t` with a fixed seed and step budget, so the result
is the same on every run, and writes a Markdown table of the sizes side by side.

Run by hand (it takes several minutes):
    make && samples/covering_comparison.py [--sizes samples/covering_sizes.csv]
"""
import argparse
import csv
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SEEDS = (1, 2, 3)
STEPS = 20_000_000
MAX_SECONDS_NOTE = "budget in steps; no time limit"


def make_wheel(wheelgen, k, v, t, seed, out):
    started = time.monotonic()
    run = subprocess.run(
        [wheelgen, "make", str(k), str(v), str(t), str(t), "--seed", str(seed),
         "--steps", str(STEPS), "--out", out],
        capture_output=True, text=True)
    seconds = time.monotonic() - started
    if run.returncode != 0:
        why = run.stderr.strip().splitlines()[0] if run.stderr.strip() else "failed"
        return None, seconds, why.removeprefix("wheelgen: ")
    found = re.search(r"(\d+) games?,", run.stdout)
    return int(found.group(1)), seconds, ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sizes", default=os.path.join(HERE, "covering_sizes.csv"))
    parser.add_argument("--wheelgen", default=os.path.join(ROOT, "build", "bin", "wheelgen"))
    parser.add_argument("--output", default=os.path.join(HERE, "covering_comparison.md"))
    args = parser.parse_args()

    with open(args.sizes, newline="") as f:
        rows = list(csv.DictReader(f))

    lines = []
    total_seconds = 0.0
    matched = 0
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "wheel.bin")
        for row in rows:
            v, k, t, known = (int(row[c]) for c in ("v", "k", "t", "size"))
            best, best_seed, seconds, problem = None, None, 0.0, ""
            for seed in SEEDS:
                size, took, why = make_wheel(args.wheelgen, k, v, t, seed, out)
                seconds += took
                if size is not None and (best is None or size < best):
                    best, best_seed = size, seed
                problem = problem or why
            total_seconds += seconds
            if best is None:
                reached, gap = "not made: " + problem, ""
            else:
                reached, gap = str(best), "%+d" % (best - known)
                matched += best <= known
            lines.append("| %d | %d | %d | %d | %s | %s | %s | %s | %.1f |" % (
                v, k, t, known, row["source"], reached, gap,
                best_seed if best_seed is not None else "", seconds))
            print(lines[-1], flush=True)

    with open(args.output, "w") as f:
        f.write("# wheelgen against the best known covering designs\n\n")
        f.write("Made by `samples/covering_comparison.py`; do not edit by hand.\n\n")
        f.write("A wheel *win t with t right* over v numbers, k numbers a game, is a covering "
                "design C(v,k,t). The general *win w with m right* wheel is a lotto design "
                "L(v,k,m,w), for which no sizes are tabled here.\n\n")
        f.write("Known sizes: `samples/covering_sizes.csv` (samples/README.md names where each "
                "came from: OEIS A011977, A011978, A011980, A011981, A011982, A011984 and "
                "A066010 for proven values, the La Jolla Covering Repository files for upper "
                "bounds). wheelgen ran `make k v t t` with seeds %s, %d steps each "
                "(%s); the table keeps the smallest wheel. Gap = wheelgen - known.\n\n" % (
                    ", ".join(str(s) for s in SEEDS), STEPS, MAX_SECONDS_NOTE))
        f.write("Reached the known size on %d of %d rows; %.0f s in all.\n\n" % (
            matched, len(rows), total_seconds))
        f.write("| v | k | t | known | source | wheelgen | gap | seed | seconds |\n")
        f.write("|---|---|---|---|---|---|---|---|---|\n")
        f.write("\n".join(lines) + "\n")
    print("wrote %s" % args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
