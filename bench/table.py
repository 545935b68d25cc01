"""Prints the one table of a benchmark run: per scenario, the time per
operation of the floor, vistrel and the peer, the ratios vistrel/floor and
vistrel/peer, and whether the goal the row is read against is met.

usage: table.py CPP.json PEER.json [--readme README.md]

CPP.json is Google Benchmark's JSON output for the floor and vistrel forms,
PEER.json is peer.py's; each form's time is its best repetition. With --readme, the table and the
machine it ran on replace the part of README.md between the two markers.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import time

# (scenario, what it does, goal kind); the order of the table.
SCENARIOS = [
    ("a.panel_posX", 'panel "posX"', "change"),
    ("a.button_text", 'button "text"', "change"),
    ("a.button_textAlign", 'button "textFont/textAlign"', "change"),
    ("a.button_textFont_size", 'button "textFont/size"', "change"),
    ("b.get_flat", 'get_property "posX" (flat key)', "read"),
    ("b.get_path", 'get_property "textFont/size" (path)', "read"),
    ("c.build_200_buttons", "screen: 200 buttons with text", "build"),
    ("c.build_200_labels", "screen: 200 labels with a 32x32 PNG", "build"),
    ("d.load_png_64_to_32", "load 64x64 PNG to 32x32", "image"),
    ("d.load_jpeg_1920_to_800x600", "load 1920x1080 JPEG to 800x600", "image"),
    ("d.load_jpeg_4000_to_200x150", "load 4000x3000 JPEG to 200x150", "image_large"),
    ("e.byname_panel_posX", 'by name: panel "posX"', "change"),
    ("e.byname_button_text", 'by name: button "text" (named args)', "change"),
]

# Goal kind: (max vistrel/floor, max vistrel/peer, how it reads).
GOALS = {
    "change": (1.2, 1 / 3, "<=1.2x floor, >=3x faster than peer"),
    "read": (1.2, None, "<=1.2x floor"),
    "build": (None, 1 / 3, ">=3x faster than peer"),
    "image": (None, 1.0, "no slower than peer"),
    "image_large": (None, 0.5, "<=0.5x peer"),
}

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

START, END = "<!-- bench-table -->", "<!-- /bench-table -->"


def read_cpp(path):
    """Best repetition of each form: the machine is shared, and interference
    only ever adds time."""
    with open(path) as f:
        data = json.load(f)
    times = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration" or "error_occurred" in b:
            continue
        name = re.sub(r"/manual_time$", "", b["run_name"])
        scenario, form = name.rsplit("/", 1)
        ns = b["real_time"] * UNIT_NS[b["time_unit"]]
        times[(scenario, form)] = min(ns, times.get((scenario, form), ns))
    return times, data.get("context", {})


def read_peer(path):
    with open(path) as f:
        data = json.load(f)
    return {k: min(v["reps"]) for k, v in data["results"].items()}, data


def fmt_time(ns):
    if ns is None:
        return "—"
    if ns < 1e3:
        return f"{ns:.1f} ns"
    if ns < 1e6:
        return f"{ns / 1e3:.2f} µs"
    if ns < 1e9:
        return f"{ns / 1e6:.2f} ms"
    return f"{ns / 1e9:.2f} s"


def fmt_ratio(r):
    return "—" if r is None else f"{r:.2f}"


def verdict(kind, vf, vp, fp):
    """fp is floor/peer: the best vistrel/peer that issuing the floor's Tk
    work allows, worth saying when the goal on the peer is missed."""
    max_vf, max_vp, text = GOALS[kind]
    if (max_vf is not None and vf is None) or (max_vp is not None and vp is None):
        bound = f" (floor/peer {fp:.2f})" if max_vp is not None and fp is not None else ""
        return f"{text}: pending{bound}"
    missed = []
    if max_vf is not None and vf > max_vf:
        missed.append(f"{vf / max_vf:.2f}x over on floor")
    if max_vp is not None and vp > max_vp:
        note = f"{vp / max_vp:.2f}x over on peer"
        if fp is not None and fp > max_vp:
            note += f", and the floor itself is {fp:.2f}x peer"
        missed.append(note)
    return f"{text}: " + ("MISSED (" + "; ".join(missed) + ")" if missed else "met")


def table(cpp, peer):
    lines = [
        "| scenario | floor | vistrel | peer | vistrel/floor | vistrel/peer | goal |",
        "|---|---:|---:|---:|---:|---:|---|",
    ]
    for scenario, what, kind in SCENARIOS:
        f = cpp.get((scenario, "floor"))
        v = cpp.get((scenario, "vistrel"))
        p = peer.get(scenario)
        vf = v / f if v is not None and f else None
        vp = v / p if v is not None and p else None
        fp = f / p if f is not None and p else None
        lines.append(f"| {what} | {fmt_time(f)} | {fmt_time(v)} | {fmt_time(p)} | "
                     f"{fmt_ratio(vf)} | {fmt_ratio(vp)} | {verdict(kind, vf, vp, fp)} |")
    return "\n".join(lines)


def machine(peer_meta):
    model, cores, guest = "unknown CPU", os.cpu_count(), ""
    try:
        out = subprocess.run(["lscpu"], capture_output=True, text=True, check=True).stdout
        for line in out.splitlines():
            key, _, value = line.partition(":")
            if key.strip() == "Model name":
                model = value.strip()
            elif key.strip() == "CPU(s)":
                cores = value.strip()
            elif key.strip() == "Hypervisor vendor":
                guest = f" ({value.strip()} guest)"
    except (OSError, subprocess.CalledProcessError):
        pass
    return (f"{time.strftime('%Y-%m-%d')}, {model}, {cores} cores{guest}; Tk {peer_meta.get('tk')}, "
            f"Python {peer_meta.get('python')}, Pillow {peer_meta.get('pillow')}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("cpp")
    ap.add_argument("peer")
    ap.add_argument("--readme")
    args = ap.parse_args()
    cpp, _ = read_cpp(args.cpp)
    peer, peer_meta = read_peer(args.peer)
    text = table(cpp, peer)
    where = machine(peer_meta)
    print(text)
    print(f"\nMachine: {where}")
    if args.readme:
        with open(args.readme) as f:
            readme = f.read()
        if START not in readme or END not in readme:
            sys.exit(f"{args.readme}: markers {START} and {END} not found")
        head, rest = readme.split(START, 1)
        _, tail = rest.split(END, 1)
        with open(args.readme, "w") as f:
            f.write(f"{head}{START}\nMachine: {where}\n\n{text}\n{END}{tail}")


if __name__ == "__main__":
    main()
