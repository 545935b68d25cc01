"""Whole programs: start-up to the first mapped window, and peak memory per
widget of the mixed screen, for the floor, vistrel and the peer.

Each program prints the monotonic clock when its window is mapped (or its
screen drawn) and exits at once; the start-up is that moment less the moment
just before it was started. Its peak memory is the kernel's account of its
largest resident set (wait4). Memory per widget is the peak with the mixed
screen less the peak of the bare start-up, over the screen's widgets. The
forms run in turn, repetition after repetition.

usage: whole.py OUT.json --floor PROG --vistrel PROG --peer PY [--reps N] [--widgets N]
Run from the folder that holds resources/.
"""

import argparse
import json
import os
import random
import statistics
import subprocess
import sys
import time


def run(cmd):
    """(start-up ns, peak resident KiB) of one run of cmd."""
    start = time.monotonic_ns()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0 or not out.strip():
        sys.exit(f"{' '.join(cmd)} failed ({proc.returncode})")
    return int(out.split()[-1]) - start, usage.ru_maxrss


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--floor", required=True)
    ap.add_argument("--vistrel", required=True)
    ap.add_argument("--peer", required=True, help="peer.py")
    ap.add_argument("--python", default=sys.executable)
    ap.add_argument("--reps", type=int, default=20)
    ap.add_argument("--widgets", type=int, required=True)
    args = ap.parse_args()
    forms = {
        "floor": [args.floor],
        "vistrel": [args.vistrel],
        "peer": [args.python, args.peer, "--app"],
    }
    runs = {(f, m): [] for f in forms for m in ("startup", "screen")}
    order = [(f, m) for f in forms for m in ("startup", "screen")]
    for f, m in order:  # one untimed run each: files in the page cache
        run(forms[f] + [m])
    shuffle = random.Random(int(time.time()))
    for _ in range(args.reps):
        shuffle.shuffle(order)
        for f, m in order:
            runs[(f, m)].append(run(forms[f] + [m]))
    results = {}
    for f in forms:
        start_ns = [t for t, _ in runs[(f, "startup")]]
        base = statistics.median(kib for _, kib in runs[(f, "startup")])
        per_widget = [(kib - base) * 1024 / args.widgets for _, kib in runs[(f, "screen")]]
        results[f"f.startup/{f}/settled"] = start_ns
        results[f"f.memory_per_widget/{f}/settled"] = per_widget
        results[f"f.memory_startup/{f}/settled"] = [kib * 1024 for _, kib in runs[(f, "startup")]]
    with open(args.out, "w") as out:
        json.dump({"results": results}, out, indent=1)


if __name__ == "__main__":
    main()
