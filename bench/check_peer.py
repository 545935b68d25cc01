"""Checks that the two peer forms leave Tk holding the same thing: the mixed
screen, and each widget after each property change. Compares what Tk says
(place info, widget options, canvas items, their coordinates and options,
the fonts as Tk resolved them, image sizes), never the Python side.

usage: check_peer.py        (from the folder that holds resources/; exits 1 on a difference)
"""

import sys
import tkinter as tk

import peer

WIDGET_OPTIONS = ("-bg", "-width", "-height", "-relief", "-highlightbackground",
                  "-highlightthickness", "-bd")
ITEM_OPTIONS = ("-anchor", "-text", "-fill", "-state")


def options(root, path, names):
    held = {}
    for name in names:
        try:
            held[name] = root.tk.call(path, "cget", name)
        except tk.TclError:
            pass
    return {k: str(v) for k, v in held.items()}


def canvas_state(canvas):
    items = []
    for item in canvas.find_all():
        kind = canvas.type(item)
        state = {"type": kind, "coords": [round(c, 3) for c in canvas.coords(item)]}
        for name in ITEM_OPTIONS:
            try:
                state[name] = str(canvas.itemcget(item, name[1:]))
            except tk.TclError:
                pass
        if kind == "text":
            state["font"] = str(canvas.tk.call("font", "actual", canvas.itemcget(item, "font")))
            state["bbox"] = canvas.bbox(item)
        if kind == "image" and canvas.itemcget(item, "image"):
            name = canvas.itemcget(item, "image")
            state["image"] = (canvas.tk.call("image", "width", name),  # a number each
                              canvas.tk.call("image", "height", name))
        items.append(state)
    return items


def placed(root, w):
    """place info without "-in <path>": the paths differ between the forms."""
    return [str(x) for x in root.tk.splitlist(root.tk.call("place", "info", w))[2:]]


def widget_state(root, w):
    """What Tk holds for one peer widget, its paths left out."""
    if hasattr(w, "bench_state"):
        return w.bench_state()
    if isinstance(w, tk.Canvas):
        frame = w.btn_frame
        return {"place": placed(root, frame),
                "frame": options(root, str(frame), WIDGET_OPTIONS),
                "canvas": options(root, str(w), WIDGET_OPTIONS),
                "pack": [str(x) for x in root.tk.splitlist(root.tk.call("pack", "info", w))[2:]],  # past "-in <path>"
                "items": canvas_state(w)}
    return {"place": placed(root, w), "frame": options(root, str(w), WIDGET_OPTIONS)}


def state(root, hold):
    ws = hold if isinstance(hold, list) else [hold]
    return [widget_state(root, w) for w in ws if isinstance(w, tk.Widget)]


def scene_states(root, form):
    k = peer.FORMS[form]
    out = {}
    made = peer.build_mixed(root, k)
    root.update()
    out["mixed screen"] = state(root, made)
    peer.tear_down(made, form == "peer")
    for kind, scenario, setup in peer.ROWS_TABLE:
        if kind != "change" or scenario.startswith("e.byname_construct"):
            continue
        op, after, hold = setup(root, k, form)
        for i in (0, 1, 2):
            op(i)
            root.update()
            out[f"{scenario} after {i + 1} changes"] = state(root, hold)
        peer.release(root, hold)
    return out


def main():
    root = peer.new_root("check")
    root.update()
    literal = scene_states(root, "peer_literal")
    fast = scene_states(root, "peer")
    root.destroy()
    bad = [name for name in literal if literal[name] != fast.get(name)]
    for name in bad:
        for a, b in zip(literal[name], fast[name]):
            if a != b:
                for key in a:
                    if a[key] != b.get(key):
                        print(f"{name}, {key}:\n  literal {a[key]}\n  fast    {b.get(key)}", file=sys.stderr)
                break
    print(f"peer forms: {len(literal) - len(bad)} states the same, {len(bad)} different")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
