"""Prints the tables of a benchmark run and reads them against the goals.

usage: table.py --cpp CPP.json... --peer PEER.json... [--whole WHOLE.json]
                [--counts DIR] [--save RUN.json] [--against PREVIOUS.json]
                [--readme README.md]

CPP.json are Google Benchmark's JSON outputs of the floor and vistrel forms,
PEER.json peer.py's, WHOLE.json whole.py's, DIR holds callgrind's dumps of
the --count runs (one file per row and form). Every figure is the median of
the repetitions of all files, with its spread; instruction counts are per
call, less what an empty call costs.

The goals: vistrel at most 1.10x the floor on every row, faster than the
strongest peer (the faster of the two Python forms) on every row, start-up
and memory no worse than the peer's. Microsecond rows are read on their
instruction counts, which move far less with the machine's load than times
do (but do move: Xlib's work while it waits for the X server is counted);
the others on their median times. A missed goal prints the ratio that
missed it. The rows read on times also get a table of their instruction
counts, beside the ratio of their medians.

--save keeps the figures the goals read; --against compares them with an
earlier run's, form by form. With --readme, the tables and the machine
replace the part of README.md between the markers.
"""

import argparse
import glob
import json
import os
import re
import statistics
import subprocess
import sys
import time

# (scenario, what it does, kind); the order of the table. Kinds: "change" and
# "read" are microsecond rows, read on instructions; "build" rows are read on
# their settled medians; "startup" and "memory" are whole programs.
SCENARIOS = [
    ("a.panel_posX", 'panel "posX"', "change"),
    ("a.button_text", 'button "text"', "change"),
    ("a.button_textAlign", 'button "textFont/textAlign"', "change"),
    ("a.button_textFont_size", 'button "textFont/size"', "change"),
    ("a.button_backColor", 'button "backColor"', "change"),
    ("a.button_width", 'button "width"', "change"),
    ("a.label_imageName", 'label "image/imageName" (reload a 32x32 PNG)', "change"),
    ("a.text_box_text", 'text box "text"', "change"),
    ("a.spin_box_value", 'spin box "value"', "change"),
    ("a.listbox_value", 'list box "value" (1,000 items)', "change"),
    ("a.check_box_checked", 'check box "checked"', "change"),
    ("a.radio_group_checkedBtn", 'radio group "checkedBtn"', "change"),
    ("a.picture_box_imageName", 'picture box "image/imageName" (reload a 32x32 PNG)', "change"),
    ("a.combobox_value", 'combo box "value" (100 choices)', "change"),
    ("a.progress_bar_value", 'progress bar "value"', "change"),
    ("b.get_flat", 'get_property "posX" (flat key)', "read"),
    ("b.get_path", 'get_property "textFont/size" (path)', "read"),
    ("b.text_box_text", 'get_property "text" (text box, live)', "read"),
    ("c.build_200_buttons", "screen: 200 buttons with text", "build"),
    ("c.build_200_labels", "screen: 200 labels with a 32x32 PNG", "build"),
    ("c.build_200_check_boxes", "screen: 200 check boxes with text", "build"),
    ("c.build_200_radio_groups", "screen: 200 radio groups of two buttons", "build"),
    ("c.build_200_picture_boxes", "screen: 200 picture boxes with a 32x32 PNG", "build"),
    ("c.calendar_build", "calendar: construct and display_calendar", "build"),
    ("c.mixed_build", "mixed screen (420 widgets, 14 classes): build and first draw", "build"),
    ("c.mixed_teardown", "mixed screen: teardown", "build"),
    ("c.table_1000_rows", "table: 1,000 rows added", "build"),
    ("d.load_png_64_to_32", "load 64x64 PNG to 32x32", "build"),
    ("d.load_jpeg_1920_to_800x600", "load 1920x1080 JPEG to 800x600", "build"),
    ("d.load_jpeg_4000_to_200x150", "load 4000x3000 JPEG to 200x150", "build"),
    ("e.byname_panel_posX", 'by name: panel "posX"', "change"),
    ("e.byname_button_text", 'by name: button "text" (named args)', "change"),
    ("e.byname_construct_button", "by name: construct a button", "change"),
    ("f.startup", "start-up to the first mapped window", "startup"),
    ("f.memory_per_widget", "peak memory per widget (mixed screen)", "memory"),
    ("f.memory_startup", "peak memory at start-up", "memory"),
]

FLOOR_MAX = 1.10
FORMS = ("floor", "vistrel", "peer", "peer_literal")
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
START, END = "<!-- bench-table -->", "<!-- /bench-table -->"


def read_cpp(paths, times):
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        for b in data["benchmarks"]:
            if b.get("run_type") != "iteration" or "error_occurred" in b:
                continue
            name = re.sub(r"/(iterations:\d+|manual_time)", "", b["run_name"])
            times.setdefault(name, []).append(b["real_time"] * UNIT_NS[b["time_unit"]])


def read_peer(paths, times):
    meta = {}
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        meta = data
        for name, reps in data["results"].items():
            times.setdefault(name, []).extend(reps)
    return meta


def read_counts(folder):
    """Instructions per call by "scenario/form", less an empty call's."""
    totals, empty = {}, {}
    for path in glob.glob(os.path.join(folder, "*")):
        name = total = None
        with open(path, errors="replace") as f:
            for line in f:
                prefix = "desc: Trigger: Client Request: "
                if line.startswith(prefix):
                    name = line[len(prefix):].strip()
                elif line.startswith("totals:"):
                    total = int(line.split()[1])
        if not name or total is None:
            continue
        row, calls = name.rsplit(" calls=", 1)
        per_call = total / int(calls)
        if row.startswith("empty/"):
            empty[row.split("/")[1]] = per_call
        else:
            totals[row] = per_call
    out = {}
    for row, per_call in totals.items():
        side = "peer" if row.split("/")[1].startswith("peer") else "cpp"
        out[row] = max(per_call - empty.get(side, 0.0), 0.0)
    return out


def summary(reps):
    """(median, spread): the spread is half the interquartile range over the median."""
    if not reps:
        return None
    med = statistics.median(reps)
    if len(reps) < 4 or med == 0:
        return med, 0.0
    q = statistics.quantiles(reps, n=4)
    return med, (q[2] - q[0]) / 2 / med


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


def fmt_bytes(b):
    if b is None:
        return "—"
    if b < 1 << 20:
        return f"{b / 1024:.1f} KiB"
    return f"{b / (1 << 20):.1f} MiB"


def fmt_instr(n):
    if n is None:
        return "—"
    if n < 1e4:
        return f"{n:.0f} i"
    if n < 1e6:
        return f"{n / 1e3:.1f} ki"
    return f"{n / 1e6:.2f} Mi"


def fmt_summary(s, fmt):
    if s is None:
        return "—"
    return f"{fmt(s[0])} ±{s[1] * 100:.0f}%"


def goal_measure(kind, scenario, form, times, counts):
    """The figure a row's goals read for one form, and how to print it."""
    if kind in ("change", "read"):
        return counts.get(f"{scenario}/{form}"), fmt_instr
    s = summary(times.get(f"{scenario}/{form}/settled", []))
    fmt = fmt_bytes if kind == "memory" else fmt_time
    return (s[0] if s else None), fmt


def verdict(kind, vf, vp):
    missed = []
    if vf is not None and vf > FLOOR_MAX:
        # More places where two would round a miss down to the goal itself.
        places = next((p for p in range(2, 6) if round(vf, p) > FLOOR_MAX), 6)
        missed.append(f"{vf:.{places}f}x the floor")
    no_worse = kind in ("startup", "memory")
    if vp is not None and (vp > 1.0 if no_worse else vp >= 1.0):
        missed.append(f"{vp:.2f}x the peer")
    if vf is None or vp is None:
        return "pending"
    return "MISSED (" + "; ".join(missed) + ")" if missed else "met"


def goal_table(times, counts):
    lines = [
        "| scenario | read on | floor | vistrel | peer | peer (literal) | vistrel/floor | vistrel/peer | goal |",
        "|---|---|---:|---:|---:|---:|---:|---:|---|",
    ]
    figures, missed = {}, []
    for scenario, what, kind in SCENARIOS:
        m = {}
        fmt = fmt_time
        for form in FORMS:
            m[form], fmt = goal_measure(kind, scenario, form, times, counts)
        figures[scenario] = m
        if all(v is None for v in m.values()):
            continue
        peers = [m[p] for p in ("peer", "peer_literal") if m[p] is not None]
        strongest = min(peers) if peers else None
        v, f = m["vistrel"], m["floor"]
        vf, vp = ratio(v, f), ratio(v, strongest)
        result = verdict(kind, vf, vp)
        if result.startswith("MISSED"):
            missed.append(f"{what}: {result}")
        on = {"change": "instructions", "read": "instructions", "memory": "median"}.get(kind, "median time")
        lines.append(f"| {what} | {on} | {fmt(f)} | {fmt(v)} | {fmt(m['peer'])} | {fmt(m['peer_literal'])} | "
                     f"{fmt_ratio(vf)} | {fmt_ratio(vp)} | {result} |")
    return "\n".join(lines), figures, missed


def ratio(a, b):
    return a / b if a is not None and b else None


def fmt_ratio(r):
    return "—" if r is None else f"{r:.2f}"


def count_table(times, counts):
    """The instruction counts of the rows whose goals read median times."""
    lines = [
        "| scenario | floor | vistrel | peer | peer (literal) | vistrel/floor in instructions "
        "| vistrel/floor in median time |",
        "|---|---:|---:|---:|---:|---:|---:|",
    ]
    for scenario, what, kind in SCENARIOS:
        if kind != "build":
            continue
        n = {form: counts.get(f"{scenario}/{form}") for form in FORMS}
        if all(v is None for v in n.values()):
            continue
        t = {form: goal_measure(kind, scenario, form, times, counts)[0] for form in ("floor", "vistrel")}
        lines.append(f"| {what} | " + " | ".join(fmt_instr(n[form]) for form in FORMS) + " | "
                     f"{fmt_ratio(ratio(n['vistrel'], n['floor']))} | {fmt_ratio(ratio(t['vistrel'], t['floor']))} |")
    return "\n".join(lines) if len(lines) > 2 else ""


def time_table(times):
    lines = [
        "| scenario | floor settled | vistrel settled | peer settled | floor warm | vistrel warm | peer warm |",
        "|---|---:|---:|---:|---:|---:|---:|",
    ]
    for scenario, what, kind in SCENARIOS:
        if kind in ("startup", "memory"):
            continue
        cells = []
        for mode in ("settled", "warm"):
            for form in ("floor", "vistrel", "peer"):
                cells.append(fmt_summary(summary(times.get(f"{scenario}/{form}/{mode}", [])), fmt_time))
        if all(c == "—" for c in cells):
            continue
        lines.append(f"| {what} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def agreement(figures, previous):
    """The largest difference, form by form, between this run's goal figures
    and an earlier run's."""
    worst, over = (0.0, ""), []
    for scenario, what, _ in SCENARIOS:
        for form in FORMS:
            a = figures.get(scenario, {}).get(form)
            b = previous.get(scenario, {}).get(form)
            if not a or not b:
                continue
            d = abs(a / b - 1)
            if d > worst[0]:
                worst = (d, f"{what}, {form}")
            if d > 0.10:
                over.append(f"{what}, {form}: {d * 100:.0f}%")
    text = f"Against the previous run: largest difference {worst[0] * 100:.1f}% ({worst[1]})"
    if over:
        text += "; over 10%: " + "; ".join(over)
    return text


def machine(meta):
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
    return (f"{time.strftime('%Y-%m-%d')}, {model}, {cores} cores{guest}; Tk {meta.get('tk')}, "
            f"Python {meta.get('python')}, Pillow {meta.get('pillow')}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cpp", nargs="*", default=[])
    ap.add_argument("--peer", nargs="*", default=[])
    ap.add_argument("--whole")
    ap.add_argument("--counts")
    ap.add_argument("--save")
    ap.add_argument("--against")
    ap.add_argument("--readme")
    args = ap.parse_args()
    times = {}
    read_cpp(args.cpp, times)
    meta = read_peer(args.peer, times)
    if args.whole:
        read_peer([args.whole], times)
    counts = read_counts(args.counts) if args.counts else {}
    goals, figures, missed = goal_table(times, counts)
    text = goals
    builds = count_table(times, counts)
    if builds:
        text += ("\n\nInstructions per call of the rows read on median times (callgrind, less an empty "
                 "call), beside the ratio of the medians their goals read:\n\n" + builds)
    text += ("\n\nTimes, each the median of its repetitions (± half the interquartile range); "
            "\"settled\" calls start after Tk's update, \"warm\" ones follow each other:\n\n" + time_table(times))
    if missed:
        text += "\n\nMissed goals:\n" + "\n".join(f"- {m}" for m in missed)
    where = machine(meta)
    print(text)
    print(f"\nMachine: {where}")
    if args.against and os.path.exists(args.against):
        with open(args.against) as f:
            print("\n" + agreement(figures, json.load(f)))
    if args.save:
        with open(args.save, "w") as f:
            json.dump(figures, f, indent=1)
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
