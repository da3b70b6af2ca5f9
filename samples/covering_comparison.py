#!/usr/bin/env python3
"""Compares the wheels `wheelgen best` makes with the best known covering designs.

A wheel "win t with t right" over v numbers with k numbers a game is a covering design
C(v,k,t): every t-set of the v numbers lies in some game. For every row of the table of best
known sizes (samples/best_known_coverings.csv) with k = 4..7, t = 2..5 and v up to 49, this
script runs `wheelgen best k v t t --seconds S` and writes a Markdown table of our size, the
best known size, the lower bound and the method that made ours.

Run by hand (with the default 3 seconds a row, about twenty minutes; 6 seconds, under an hour):
    make && samples/covering_comparison.py [--seconds S]
"""
import argparse
import csv
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

MADE = re.compile(r"^pick \d+, \d+ numbers, (\d+) games?, .*?  \((.*?)(?:; best known \d+)?\)$",
                  re.M)
TOO_LARGE = re.compile(r"the smallest wheel found has ([\d,]+) games \((.*)\): (.*)$", re.M)


def best_wheel(wheelgen, k, v, t, seconds, jobs):
    """(size, method, note, seconds) of the smallest wheel `best` finds (checked against every
    draw; --no-write leaves out the prize analysis that a BIN file needs)."""
    started = time.monotonic()
    run = subprocess.run(
        [wheelgen, "best", str(k), str(v), str(t), str(t), "--seconds", str(seconds),
         "--jobs", str(jobs), "--no-write"],
        capture_output=True, text=True)
    took = time.monotonic() - started
    made = MADE.search(run.stdout)
    if run.returncode == 0 and made:
        return int(made.group(1)), made.group(2), "", took
    large = TOO_LARGE.search(run.stderr)
    if large:
        return int(large.group(1).replace(",", "")), large.group(2), "not a wheel: " + large.group(3), took
    why = run.stderr.strip().splitlines()[-1] if run.stderr.strip() else "failed"
    return None, "", why.removeprefix("wheelgen: "), took


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sizes", default=os.path.join(HERE, "best_known_coverings.csv"))
    parser.add_argument("--wheelgen", default=os.path.join(ROOT, "build", "bin", "wheelgen"))
    parser.add_argument("--output", default=os.path.join(HERE, "covering_comparison.md"))
    parser.add_argument("--seconds", type=int, default=3, help="time budget of each row")
    parser.add_argument("--jobs", type=int, default=1, help="processors each row may use")
    args = parser.parse_args()

    with open(args.sizes, newline="") as f:
        rows = [r for r in csv.DictReader(f)
                if 4 <= int(r["k"]) <= 7 and 2 <= int(r["t"]) <= 5 and int(r["v"]) <= 49]

    lines = []
    total_seconds = 0.0
    at_best = 0
    worst = (0.0, "")
    for row in rows:
        v, k, t, known, bound = (int(row[c]) for c in ("v", "k", "t", "best_known", "lower_bound"))
        size, method, note, seconds = best_wheel(args.wheelgen, k, v, t, args.seconds, args.jobs)
        total_seconds += seconds
        if size is None:
            ours, gap = "not made", ""
        else:
            ours, gap = str(size), "%+d" % (size - known)
            at_best += size <= known
            worst = max(worst, (size / known, "C(%d,%d,%d)" % (v, k, t)))
        lines.append("| %d | %d | %d | %s | %d | %d | %s | %s | %.1f |" % (
            v, k, t, ours, known, bound, gap, "; ".join(x for x in (method, note) if x), seconds))
        print(lines[-1], flush=True)

    with open(args.output, "w") as f:
        f.write("# wheelgen best against the best known covering designs\n\n")
        f.write("Made by `samples/covering_comparison.py`; do not edit by hand.\n\n")
        f.write("A wheel *win t with t right* over v numbers, k numbers a game, is a covering "
                "design C(v,k,t). Best known sizes and lower bounds: "
                "`samples/best_known_coverings.csv` (the La Jolla Covering Repository's archive "
                "of 2026-03-01; see samples/README.md). Every row with k = 4..7, t = 2..5 and "
                "v up to 49 ran `wheelgen best k v t t --seconds %d --jobs %d --no-write`: the "
                "constructions, then the orbit search and the annealing search (for v up to 64) in the "
                "time left. "
                "Each wheel was checked against every draw (`--no-write`: no BIN file, so no prize "
                "analysis). Gap = ours - best known. A design of more games than a wheel may "
                "hold is listed with its size.\n\n" % (args.seconds, args.jobs))
        f.write("At the best known size on %d of %d rows; the largest ratio to the best known "
                "size %.2f (%s); %.0f s in all.\n\n" % (
                    at_best, len(rows), worst[0], worst[1], total_seconds))
        f.write("| v | k | t | ours | best known | lower bound | gap | method | seconds |\n")
        f.write("|---|---|---|---|---|---|---|---|---|\n")
        f.write("\n".join(lines) + "\n")
    print("wrote %s" % args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
