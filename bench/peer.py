"""The peer: every scenario as a Python developer writes it with tkinter and
Pillow, timed in-process with time.perf_counter.

The widgets below do what vistrel's do, the way tkinter code does it: a dict
for the properties, Frame.place, Canvas.itemconfigure and Canvas.moveto,
tkinter.font.Font for a font, Image.open().resize() and ImageTk.PhotoImage
for an image. The scene's numbers are those of harness.hpp.

Each scenario is run in REPS repetitions of enough calls to fill MIN_TIME
seconds of timed work, the repetitions of all scenarios interleaved in a
shuffled order. Each repetition's mean time per call is kept; table.py takes
the best one, as it does for the C++ forms. Between two timed calls Tk
handles its pending events and idle work (untimed), as the C++ forms do.

usage: peer.py [--min-time S] [--reps N] [--filter SUBSTRING] OUT.json
Run from the folder that holds resources/.
"""

import argparse
import json
import os
import random
import statistics
import sys
import time
import tkinter as tk
import tkinter.font as tkfont

from PIL import Image, ImageTk

# ---- The scene (harness.hpp) ----

SCREEN_W, SCREEN_H, SCREEN_BG = 1280, 800, "#f0f0f0"
PANEL_Y, PANEL_W, PANEL_H, PANEL_X, PANEL_BG = 10, 120, 80, (10, 20), "#2b6cb0"
BUTTON_X, BUTTON_Y, BUTTON_W, BUTTON_H, BUTTON_BG = 200, 10, 200, 50, "#dddddd"
BORDER_COLOR, BORDER_SIZE = "#333333", 1
FONT_FAMILY, FORE_COLOR = "Arial", "#000000"
TEXTS = ("Hello", "World!")
TEXT_ALIGNS = ("BottomRight", "TopLeft")
FONT_SIZES = (12, 14)
BUILD_COUNT, BUILD_COLUMNS = 200, 20
CELL_W, CELL_H, CELL_STEP_X, CELL_STEP_Y = 60, 36, 64, 40
LABELS_TOP, BUILD_FONT_SIZE = 400, 10
LABEL_IMAGE, LABEL_IMAGE_SIZE = "icon32.png", 32
ICON_PNG = ("icon64.png", 32, 32)
PHOTO_JPEG = ("photo1920x1080.jpg", 800, 600)
LARGE_JPEG = ("photo4000x3000.jpg", 200, 150)
RESOURCES_DIR = "resources"


def cell_x(i):
    return (i % BUILD_COLUMNS) * CELL_STEP_X


def cell_y(i, top=0):
    return top + (i // BUILD_COLUMNS) * CELL_STEP_Y


# ---- The widgets ----

ROWS = {
    "TopLeft": ("nw", 0, 0), "TopCenter": ("n", 1, 0), "TopRight": ("ne", 2, 0),
    "MiddleLeft": ("w", 0, 1), "MiddleCenter": ("center", 1, 1), "MiddleRight": ("e", 2, 1),
    "BottomLeft": ("sw", 0, 2), "BottomCenter": ("s", 1, 2), "BottomRight": ("se", 2, 2),
}


def calculate_coords(canvas, widget, alignment, width=None, height=None):
    row = ROWS.get(alignment)
    if widget is not None:
        x1, y1, x2, y2 = canvas.bbox(widget)
        bw, bh = x2 - x1, y2 - y1
        if row:
            anchor, h, v = row
            x = (0, width / 2 - bw / 2, width - 5 - bw)[h]
            y = (0, height / 2 - bh / 2, height - bh)[v]
            return x, y, anchor
    if width is None or not row:
        return None
    anchor, h, v = row
    return (0, width / 2, width - 2)[h], (0, height / 2, height)[v], anchor


def build_font(family, size, bold, italic):
    return tkfont.Font(family=family, size=size,
                       weight=tkfont.BOLD if bold else tkfont.NORMAL,
                       slant=tkfont.ITALIC if italic else tkfont.ROMAN)


def load_resource_image(img_name, width, height):
    image = Image.open(os.path.join(RESOURCES_DIR, img_name)).resize((width, height))
    return ImageTk.PhotoImage(image)


class PropertyProtocol:
    def set_property(self, property_name, value):
        if property_name == "id":
            return
        if "/" in property_name:
            record, key = property_name.split("/")
            self.properties[record][key] = value
            self.process_set_property(record, value, key)
        else:
            self.properties[property_name] = value
            self.process_set_property(property_name, value)

    def get_property(self, property_name):
        if "/" in property_name:
            record, key = property_name.split("/")
            return self.properties[record][key]
        return self.properties[property_name]


class Panel(tk.Frame, PropertyProtocol):
    def __init__(self, win, id, back_color, pos_x, pos_y, width, height):
        super().__init__(win, bg=back_color)
        self.configure(bg=back_color, width=width, height=height)
        self.place(x=pos_x, y=pos_y, width=width, height=height)
        self.properties = {"id": id, "width": width, "height": height, "posX": pos_x,
                           "posY": pos_y, "backColor": back_color}

    def process_set_property(self, property_name, value, sub_property=None):
        if property_name == "width":
            self.configure(width=value)
        elif property_name == "height":
            self.configure(height=value)
        elif property_name == "posX":
            self.place(x=value, y=self.properties["posY"])
        elif property_name == "posY":
            self.place(x=self.properties["posX"], y=value)
        elif property_name == "backColor":
            self.configure(bg=value)


class CanvasWidget(tk.Canvas, PropertyProtocol):
    def _fill_frame(self, back_color, pos_x, pos_y, width, height):
        self.btn_frame.config(bg=back_color)
        self.btn_frame.place(x=pos_x, y=pos_y, width=width, height=height)
        self.configure(bg=back_color, width=width, height=height, relief=tk.SUNKEN)
        self.pack()

    def display_text(self, text, coords, font_family, font_size, color, is_bold, is_italic,
                     anchor=tk.CENTER, text_align="MiddleCenter"):
        font = build_font(font_family, font_size, is_bold, is_italic)
        x, y = coords
        self.properties["textFont"] = {"bold": is_bold, "italic": is_italic, "size": font_size,
                                       "family": font_family, "textAlign": text_align}
        self.properties["text"] = text
        self.properties["foreColor"] = color
        self.moveto(self.btn_text, x, y)
        self.itemconfigure(self.btn_text, anchor=anchor, text=text, fill=color, font=font)
        self.set_property("textFont/textAlign", text_align)

    def display_image(self, img_name, width, height, coords, anchor=tk.CENTER,
                      image_align="MiddleRight"):
        self.image_tk = load_resource_image(img_name, width, height)
        x, y = coords
        self.properties["image"] = {"enabled": True, "imageName": img_name,
                                    "imageAlign": image_align, "width": width, "height": height}
        self.moveto(self.btn_img, x, y)
        self.itemconfigure(self.btn_img, anchor=anchor, image=self.image_tk)
        self.set_property("image/imageAlign", image_align)

    def align_text_item(self, value):
        x, y, anchor = calculate_coords(self, self.btn_text, value,
                                        self.properties["width"], self.properties["height"])
        x, y = int(x), int(y)
        self.moveto(self.btn_text, x, y)
        self.itemconfigure(self.btn_text, anchor=anchor)
        self.moveto(self.btn_text, x, y)
        self.itemconfigure(self.btn_text, anchor=anchor)

    def rebuild_text_font(self):
        f = self.properties["textFont"]
        self.itemconfigure(self.btn_text,
                           font=build_font(f["family"], f["size"], f["bold"], f["italic"]))

    def process_set_property(self, property_name, value, sub_property=None):
        if sub_property:
            if property_name == "image":
                if sub_property == "imageAlign":
                    image = self.properties["image"]
                    x, y, anchor = calculate_coords(self, None, value, image["width"],
                                                    image["height"])
                    self.moveto(self.btn_img, x, y)
                    self.itemconfigure(self.btn_img, anchor=anchor)
            elif property_name == "textFont":
                if sub_property == "textAlign":
                    self.align_text_item(value)
                else:
                    self.rebuild_text_font()
        elif property_name == "posX":
            self.btn_frame.place(x=value, y=self.properties["posY"])
        elif property_name == "posY":
            self.btn_frame.place(x=self.properties["posX"], y=value)
        elif property_name == "text":
            self.itemconfigure(self.btn_text, text=value)
        elif property_name == "foreColor":
            self.itemconfigure(self.btn_text, fill=value)


class Button(CanvasWidget):
    def __init__(self, win, id, back_color, pos_x, pos_y, width, height, border_enabled,
                 border_size, border_color):
        self.btn_frame = tk.Frame(win, highlightbackground=border_color,
                                  highlightthickness=border_size if border_enabled else 0, bd=0)
        super().__init__(self.btn_frame)
        self.properties = {
            "id": id, "width": width, "height": height, "backColor": back_color,
            "posX": pos_x, "posY": pos_y,
            "border": {"enabled": border_enabled, "borderSize": border_size,
                       "borderColor": border_color},
            "image": {"enabled": False, "imageName": "", "imageAlign": "", "width": width,
                      "height": height},
            "background": False, "bgImageName": "",
            "textFont": {"bold": False, "italic": False, "size": 12, "family": "Arial",
                         "textAlign": ""},
            "text": "", "foreColor": "#000000",
        }
        self._fill_frame(back_color, pos_x, pos_y, width, height)
        self.bg_image = self.create_image(0, 0)
        self.btn_img = self.create_image(0, 0)
        self.btn_text = self.create_text(0, 0)


class Label(CanvasWidget):
    def __init__(self, win, id, back_color, pos_x, pos_y, width, height):
        self.btn_frame = tk.Frame(win)
        super().__init__(self.btn_frame)
        self._fill_frame(back_color, pos_x, pos_y, width, height)
        self.properties = {
            "id": id, "width": width, "height": height, "backColor": back_color,
            "posX": pos_x, "posY": pos_y,
            "image": {"enabled": False, "imageName": "", "imageAlign": "", "width": width,
                      "height": height},
            "textFont": {"bold": False, "italic": False, "size": 12, "family": "Arial",
                         "textAlign": ""},
            "text": "", "foreColor": "#000000",
        }
        self.btn_img = self.create_image(0, 0)
        self.btn_text = self.create_text(0, 0)


# ---- Timing ----

class Case:
    def __init__(self, name, op, after, per_call):
        self.name, self.op, self.after, self.per_call = name, op, after, per_call
        self.n, self.next_i, self.means = 1, 0, []


class Runner:
    """Collects the scenarios, then runs them: each is first calibrated to a
    call count that fills MIN_TIME, then the repetitions of all scenarios run
    interleaved in a shuffled order, so that a slow spell of the machine does
    not land on all repetitions of one scenario."""

    def __init__(self, root, min_time, reps, pattern):
        self.root, self.min_time, self.reps, self.pattern = root, min_time, reps, pattern
        self.cases, self.results = [], {}

    def settle(self):
        self.root.update()

    def timed(self, name, op, after=lambda i: None):
        """Each call of op(i) timed alone, with Tk settled in between."""
        if not self.pattern or self.pattern in name:
            self.cases.append(Case(name, op, after, True))

    def batch(self, name, op):
        """A loop of calls of a cheap op that touches no Tk, timed whole."""
        if not self.pattern or self.pattern in name:
            self.cases.append(Case(name, op, None, False))

    def _spend(self, case, n):
        """Seconds of timed work for n calls."""
        if not case.per_call:
            t0 = time.perf_counter()
            for _ in range(n):
                case.op()
            return time.perf_counter() - t0
        total = 0.0
        for i in range(case.next_i, case.next_i + n):
            self.settle()
            t0 = time.perf_counter()
            case.op(i)
            t1 = time.perf_counter()
            total += t1 - t0
            case.after(i)
        case.next_i += n
        return total

    def run(self):
        for case in self.cases:
            n = 1
            while True:
                spent = self._spend(case, n)
                if spent >= self.min_time or n >= 1 << 24:
                    break
                n = max(n + 1, min(n * 10, int(n * self.min_time * 1.4 / max(spent, 1e-9))))
            case.n = n
        shuffle = random.Random(1)
        for _ in range(self.reps):
            order = list(self.cases)
            shuffle.shuffle(order)
            for case in order:
                case.means.append(self._spend(case, case.n) / case.n)
        for case in self.cases:
            best, median = min(case.means), statistics.median(case.means)
            self.results[case.name] = {"reps": [m * 1e9 for m in case.means], "iterations": case.n}
            print(f"{case.name + '/peer':<45} best {best * 1e9:>12.0f} ns, median {median * 1e9:>12.0f} ns"
                  f"  x{case.n}", file=sys.stderr)


def shown_button(root):
    b = Button(root, "b", BUTTON_BG, BUTTON_X, BUTTON_Y, BUTTON_W, BUTTON_H, True, BORDER_SIZE,
               BORDER_COLOR)
    b.display_text(TEXTS[1], (BUTTON_W // 2, BUTTON_H // 2), FONT_FAMILY, FONT_SIZES[1],
                   FORE_COLOR, False, False)
    return b


def run(r, root):
    # (a) property changes, and (e) the same through a call by name.
    panel = Panel(root, "p", PANEL_BG, PANEL_X[1], PANEL_Y, PANEL_W, PANEL_H)
    r.timed("a.panel_posX", lambda i: panel.set_property("posX", PANEL_X[i & 1]))
    r.timed("e.byname_panel_posX", lambda i: getattr(panel, "set_property")("posX", PANEL_X[i & 1]))
    r.batch("b.get_flat", lambda: panel.get_property("posX"))

    button = shown_button(root)
    r.timed("a.button_text", lambda i: button.set_property("text", TEXTS[i & 1]))
    r.timed("e.byname_button_text",
            lambda i: getattr(button, "set_property")(property_name="text", value=TEXTS[i & 1]))
    r.timed("a.button_textAlign",
            lambda i: button.set_property("textFont/textAlign", TEXT_ALIGNS[i & 1]))
    r.timed("a.button_textFont_size",
            lambda i: button.set_property("textFont/size", FONT_SIZES[i & 1]))
    r.batch("b.get_path", lambda: button.get_property("textFont/size"))

    # (c) building a screen
    captions = [f"Button {i}" for i in range(BUILD_COUNT)]
    built = []

    def build_buttons(_):
        for i in range(BUILD_COUNT):
            b = Button(root, i, BUTTON_BG, cell_x(i), cell_y(i), CELL_W, CELL_H, True,
                       BORDER_SIZE, BORDER_COLOR)
            b.display_text(captions[i], (CELL_W // 2, CELL_H // 2), FONT_FAMILY,
                           BUILD_FONT_SIZE, FORE_COLOR, False, False)
            built.append(b)

    def build_labels(_):
        for i in range(BUILD_COUNT):
            label = Label(root, i, BUTTON_BG, cell_x(i), cell_y(i, LABELS_TOP), CELL_W, CELL_H)
            label.display_image(LABEL_IMAGE, LABEL_IMAGE_SIZE, LABEL_IMAGE_SIZE, (0, 0))
            built.append(label)

    def tear_down(_):
        r.settle()
        for w in built:
            w.btn_frame.destroy()
        built.clear()

    r.timed("c.build_200_buttons", build_buttons, tear_down)
    r.timed("c.build_200_labels", build_labels, tear_down)

    # (d) image loads; the photo is released after the clock stops.
    kept = [None]

    def load(case):
        def op(_):
            kept[0] = load_resource_image(*case)
        return op

    def release(_):
        kept[0] = None

    r.timed("d.load_png_64_to_32", load(ICON_PNG), release)
    r.timed("d.load_jpeg_1920_to_800x600", load(PHOTO_JPEG), release)
    r.timed("d.load_jpeg_4000_to_200x150", load(LARGE_JPEG), release)

    r.run()
    panel.destroy()
    button.btn_frame.destroy()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--min-time", type=float, default=0.1)
    ap.add_argument("--reps", type=int, default=5)
    ap.add_argument("--filter", default="")
    args = ap.parse_args()

    root = tk.Tk()
    root.title("peer")
    root.geometry(f"{SCREEN_W}x{SCREEN_H}+0+0")
    root.configure(bg=SCREEN_BG)
    root.update()
    r = Runner(root, args.min_time, args.reps, args.filter)
    run(r, root)
    root.destroy()
    import PIL
    with open(args.out, "w") as f:
        json.dump({"python": sys.version.split()[0], "tk": tk.TkVersion, "pillow": PIL.__version__,
                   "results": r.results}, f, indent=1)


if __name__ == "__main__":
    main()
