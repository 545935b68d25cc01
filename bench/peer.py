"""The peer: every scenario as Python with tkinter and Pillow, in two forms.

- "peer" is written for speed: options given when a widget is created, one
  cached font per description, the text aligned in one move, and images
  decoded at reduced size where the format allows (Image.draft) and then
  scaled bilinear.
- "peer_literal" follows each step as the widgets' steps are written: a
  widget is created and then configured, every display_text and font change
  makes a new tkinter.font.Font, the text is aligned by moving and anchoring
  twice, images are decoded whole and resized with Pillow's default filter.

Both leave Tk holding the same thing (check_peer.py compares them). The
scene's numbers are those of harness.hpp.

usage:
  peer.py OUT.json [--reps N] [--settled-calls N] [--warm-calls N] [--build-calls N]
          [--min-time S] [--filter TEXT]
  peer.py --count N --count-builds N --marks LIBMARKS.so [--filter TEXT]   (under callgrind)
  peer.py --app startup|screen                                   (whole program)
Run from the folder that holds resources/.
"""

import argparse
import functools
import json
import os
import random
import sys
import time
import tkinter as tk
import tkinter.font as tkfont

# ---- The scene (harness.hpp) ----

SCREEN_W, SCREEN_H, SCREEN_BG = 1280, 800, "#f0f0f0"
PANEL_Y, PANEL_W, PANEL_H, PANEL_X, PANEL_BG = 10, 120, 80, (10, 20), "#2b6cb0"
BUTTON_X, BUTTON_Y, BUTTON_W, BUTTON_H, BUTTON_BG = 200, 10, 200, 50, "#dddddd"
BORDER_COLOR, BORDER_SIZE = "#333333", 1
FONT_FAMILY, FORE_COLOR = "Arial", "#000000"
TEXTS = ("Hello", "World!")
TEXT_ALIGNS = ("BottomRight", "TopLeft")
FONT_SIZES = (12, 14)
BACK_COLORS = ("#ffeecc", "#dddddd")
WIDTHS = (180, 200)
ICON_LABEL = (420, 10, 60, 40)
ICON_FILES = ("icon64.png", "icon32.png")
ICON_SIZE = 32
BUILD_COUNT, BUILD_COLUMNS = 200, 20
CELL_W, CELL_H, CELL_STEP_X, CELL_STEP_Y = 60, 36, 64, 40
LABELS_TOP, BUILD_FONT_SIZE = 400, 10
LABEL_IMAGE, LABEL_IMAGE_SIZE = "icon32.png", 32
ICON_PNG = ("icon64.png", 32, 32)
PHOTO_JPEG = ("photo1920x1080.jpg", 800, 600)
LARGE_JPEG = ("photo4000x3000.jpg", 200, 150)
RESOURCES_DIR = "resources"

MIXED_PANELS, MIXED_COLUMNS = 20, 5
MIXED_PANEL_W, MIXED_PANEL_H, MIXED_STEP_X, MIXED_STEP_Y = 250, 190, 255, 197
MIXED_PANEL_BG = "#e8e8e8"
TITLE_H, TITLE_FONT_SIZE = 24, 11
MIXED_BUTTONS, MIXED_BUTTON_COLUMNS = 12, 4
MIXED_BUTTON_W, MIXED_BUTTON_H, MIXED_BUTTON_STEP_X, MIXED_BUTTON_STEP_Y = 58, 26, 61, 30
MIXED_BUTTONS_TOP = 28
MIXED_TEXTS, MIXED_TEXT_W, MIXED_TEXT_H, MIXED_TEXT_STEP_X, MIXED_TEXTS_TOP = 3, 80, 20, 82, 120
MIXED_ICONS, MIXED_ICON_W, MIXED_ICON_H, MIXED_ICON_STEP_X, MIXED_ICONS_TOP = 3, 36, 36, 40, 146
MIXED_FONT_SIZE = 9
# One widget of the other classes per panel, the panels taking them in turn
# (the colour picker is a modal dialog: no part of a timed screen).
MIXED_EXTRAS = ("CheckBox", "RadioGroup", "PictureBox", "TextBox", "SpinBox", "Listbox", "Table",
                "ComboBox", "ProgressBar", "Calendar")
MIXED_EXTRA = (130, 146, 116, 40)
MIXED_FIELD_H, MIXED_FIELD_BG = 24, "#ffffff"
MIXED_ITEMS = ("One", "Two", "Three")
MIXED_TABLE_COLUMNS = ("name", "size")
MIXED_WIDGETS = MIXED_PANELS * (1 + 1 + MIXED_BUTTONS + MIXED_TEXTS + MIXED_ICONS + 1)


def cell_x(i):
    return (i % BUILD_COLUMNS) * CELL_STEP_X


def cell_y(i, top=0):
    return top + (i // BUILD_COLUMNS) * CELL_STEP_Y


def mixed_x(p):
    return 5 + (p % MIXED_COLUMNS) * MIXED_STEP_X


def mixed_y(p):
    return 5 + (p // MIXED_COLUMNS) * MIXED_STEP_Y


# ---- What both forms share ----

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


_pil = None


def pil():
    """Pillow, imported on first use: a program that shows no image does not load it."""
    global _pil
    if _pil is None:
        from PIL import Image, ImageTk
        _pil = (Image, ImageTk)
    return _pil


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


# ---- peer_literal: each step as written ----

def build_font(family, size, bold, italic):
    return tkfont.Font(family=family, size=size,
                       weight=tkfont.BOLD if bold else tkfont.NORMAL,
                       slant=tkfont.ITALIC if italic else tkfont.ROMAN)


def load_resource_image(img_name, width, height):
    Image, ImageTk = pil()
    image = Image.open(os.path.join(RESOURCES_DIR, img_name)).resize((width, height))
    return ImageTk.PhotoImage(image)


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
    font = staticmethod(build_font)
    load = staticmethod(load_resource_image)

    def _fill_frame(self, back_color, pos_x, pos_y, width, height):
        self.btn_frame.config(bg=back_color)
        self.btn_frame.place(x=pos_x, y=pos_y, width=width, height=height)
        self.configure(bg=back_color, width=width, height=height, relief=tk.SUNKEN)
        self.pack()

    def display_text(self, text, coords, font_family, font_size, color, is_bold, is_italic,
                     anchor=tk.CENTER, text_align="MiddleCenter"):
        font = self.font(font_family, font_size, is_bold, is_italic)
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
        self.image_tk = self.load(img_name, width, height)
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
                           font=self.font(f["family"], f["size"], f["bold"], f["italic"]))

    def process_set_property(self, property_name, value, sub_property=None):
        if sub_property:
            if property_name == "image":
                image = self.properties["image"]
                if sub_property == "imageAlign":
                    x, y, anchor = calculate_coords(self, None, value, image["width"],
                                                    image["height"])
                    self.moveto(self.btn_img, x, y)
                    self.itemconfigure(self.btn_img, anchor=anchor)
                elif sub_property in ("imageName", "width", "height") and image["enabled"]:
                    photo = self.load(image["imageName"], image["width"], image["height"])
                    self.itemconfig(self.btn_img, image=photo)
                    self.image_tk = photo  # the photo shown before goes now
            elif property_name == "textFont":
                if sub_property == "textAlign":
                    self.align_text_item(value)
                else:
                    self.rebuild_text_font()
        elif property_name == "posX":
            self.btn_frame.place(x=value, y=self.properties["posY"])
        elif property_name == "posY":
            self.btn_frame.place(x=self.properties["posX"], y=value)
        elif property_name in ("width", "height", "backColor"):
            option = {"width": "width", "height": "height", "backColor": "bg"}[property_name]
            self.btn_frame.configure({option: value})
            self.configure({option: value})
        elif property_name == "text":
            self.itemconfig(self.btn_text, text=value)
        elif property_name == "foreColor":
            self.itemconfig(self.btn_text, fill=value)


def button_properties(id, back_color, pos_x, pos_y, width, height, border_enabled, border_size,
                      border_color):
    return {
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


def label_properties(id, back_color, pos_x, pos_y, width, height):
    return {
        "id": id, "width": width, "height": height, "backColor": back_color,
        "posX": pos_x, "posY": pos_y,
        "image": {"enabled": False, "imageName": "", "imageAlign": "", "width": width,
                  "height": height},
        "textFont": {"bold": False, "italic": False, "size": 12, "family": "Arial",
                     "textAlign": ""},
        "text": "", "foreColor": "#000000",
    }


class Button(CanvasWidget):
    def __init__(self, win, id, back_color, pos_x, pos_y, width, height, border_enabled,
                 border_size, border_color):
        self.btn_frame = tk.Frame(win, highlightbackground=border_color,
                                  highlightthickness=border_size if border_enabled else 0, bd=0)
        super().__init__(self.btn_frame)
        self.properties = button_properties(id, back_color, pos_x, pos_y, width, height,
                                            border_enabled, border_size, border_color)
        self._fill_frame(back_color, pos_x, pos_y, width, height)
        self.bg_image = self.create_image(0, 0)
        self.btn_img = self.create_image(0, 0)
        self.btn_text = self.create_text(0, 0)


class Label(CanvasWidget):
    def __init__(self, win, id, back_color, pos_x, pos_y, width, height):
        self.btn_frame = tk.Frame(win)
        super().__init__(self.btn_frame)
        self._fill_frame(back_color, pos_x, pos_y, width, height)
        self.properties = label_properties(id, back_color, pos_x, pos_y, width, height)
        self.btn_img = self.create_image(0, 0)
        self.btn_text = self.create_text(0, 0)


# ---- peer: written for speed ----

_font_holders = []


@functools.lru_cache(maxsize=None)
def fast_font(family, size, bold, italic):
    """One Font per description, kept. Tk frees a font that nothing shows
    and builds it again on the next use (a fontconfig query): a label that
    is never placed keeps each one in use."""
    if not _font_holders:
        _font_holders.append(tk.Label())  # TkDefaultFont, which every new text item takes first
    font = build_font(family, size, bold, italic)
    _font_holders.append(tk.Label(font=font))
    return font


def fast_load(img_name, width, height):
    """A JPEG is decoded at the smallest power-of-two reduction still at
    least as large as asked (Image.draft), then scaled bilinear."""
    Image, ImageTk = pil()
    image = Image.open(os.path.join(RESOURCES_DIR, img_name))
    image.draft("RGB", (width, height))
    return ImageTk.PhotoImage(image.resize((width, height), Image.BILINEAR))


class FastPanel(Panel):
    def __init__(self, win, id, back_color, pos_x, pos_y, width, height):
        tk.Frame.__init__(self, win, bg=back_color, width=width, height=height)
        self.place(x=pos_x, y=pos_y, width=width, height=height)
        self.properties = {"id": id, "width": width, "height": height, "posX": pos_x,
                           "posY": pos_y, "backColor": back_color}


class FastCanvasWidget(CanvasWidget):
    font = staticmethod(fast_font)
    load = staticmethod(fast_load)

    def _make(self, frame, back_color, pos_x, pos_y, width, height):
        self.btn_frame = frame
        tk.Canvas.__init__(self, frame, bg=back_color, width=width, height=height,
                           relief=tk.SUNKEN)
        frame.place(x=pos_x, y=pos_y, width=width, height=height)
        self.pack()

    def align_text_item(self, value):
        x, y, anchor = calculate_coords(self, self.btn_text, value,
                                        self.properties["width"], self.properties["height"])
        self.itemconfigure(self.btn_text, anchor=anchor)
        self.moveto(self.btn_text, int(x), int(y))


class FastButton(FastCanvasWidget):
    def __init__(self, win, id, back_color, pos_x, pos_y, width, height, border_enabled,
                 border_size, border_color):
        frame = tk.Frame(win, highlightbackground=border_color,
                         highlightthickness=border_size if border_enabled else 0, bd=0,
                         bg=back_color)
        self._make(frame, back_color, pos_x, pos_y, width, height)
        self.properties = button_properties(id, back_color, pos_x, pos_y, width, height,
                                            border_enabled, border_size, border_color)
        self.bg_image = self.create_image(0, 0)
        self.btn_img = self.create_image(0, 0)
        self.btn_text = self.create_text(0, 0)


class FastLabel(FastCanvasWidget):
    def __init__(self, win, id, back_color, pos_x, pos_y, width, height):
        self._make(tk.Frame(win, bg=back_color), back_color, pos_x, pos_y, width, height)
        self.properties = label_properties(id, back_color, pos_x, pos_y, width, height)
        self.btn_img = self.create_image(0, 0)
        self.btn_text = self.create_text(0, 0)


# ---- Native widgets: a Tk widget in a frame, placed ----

class TextBox(tk.Frame, PropertyProtocol):
    """The literal form creates each frame and then configures it."""
    fast = False

    def __init__(self, win, id, back_color, pos_x, pos_y, width, height):
        if self.fast:
            super().__init__(win, bg=back_color, width=width, height=height)
            self.text_frame = tk.Frame(self, bg=back_color, width=width, height=height)
        else:
            super().__init__(win)
            self.configure(bg=back_color, width=width, height=height)
            self.text_frame = tk.Frame(self)
            self.text_frame.configure(bg=back_color, width=width, height=height)
        self.place(x=pos_x, y=pos_y)
        self.text_frame.pack_propagate(0)
        self.text_frame.pack()
        self.entry_value = tk.StringVar(self, "")
        self.properties = {"id": id, "width": width, "height": height, "backColor": back_color,
                           "posX": pos_x, "posY": pos_y, "text": ""}

    def display_text(self, text, font_family, font_size, color):
        self.entry = tk.Entry(self.text_frame, font=self.font(font_family, font_size, False, False),
                              fg=color, width=self.properties["width"], show="", state="normal",
                              textvariable=self.entry_value)
        self.entry.place(width=self.properties["width"], height=self.properties["height"])
        self.properties["text"] = text
        self.entry_value.set(text)

    def process_set_property(self, name, value, sub_property=None):
        if name == "text":
            self.entry_value.set(value)

    def get_property(self, name):
        return self.entry_value.get() if name == "text" else super().get_property(name)

    def bench_state(self):
        return {"text": self.entry.get(), "place": placed_info(self)}


class SpinBox(tk.Frame, PropertyProtocol):
    def __init__(self, win, id, back_color, fore_color, pos_x, pos_y, width, height):
        super().__init__(win, width=width, height=height)
        self.place(x=pos_x, y=pos_y, width=width, height=height)
        self.box = tk.Spinbox(self, bg=back_color, fg=fore_color)
        self.value = tk.StringVar(self, "")
        self.properties = {"id": id, "width": width, "height": height, "posX": pos_x,
                           "posY": pos_y}

    def display_spinner(self, minimum, maximum, increment, text_align, value):
        self.value.set(value)
        self.box.configure(from_=minimum, to=maximum, justify=text_align,
                           textvariable=self.value, increment=increment)
        self.box.place(x=0, y=0, width=self.properties["width"],
                       height=self.properties["height"])
        self.properties["value"] = value

    def process_set_property(self, name, value, sub_property=None):
        if name == "value":
            self.value.set(value)

    def bench_state(self):
        return {"text": self.box.get()}


class Listbox(tk.Frame, PropertyProtocol):
    """The literal form shows each new list through a new variable; the fast
    one sets the one it has."""
    fast = False

    def __init__(self, win, id, back_color, pos_x, pos_y, width, height):
        super().__init__(win)
        self.place(x=pos_x, y=pos_y, width=width, height=height)
        self.inner = tk.Frame(self)
        self.inner.pack()
        self.box = tk.Listbox(self.inner, bg=back_color)
        self.box.pack()
        self.shown = None
        self.properties = {"id": id, "width": width, "height": height, "posX": pos_x,
                           "posY": pos_y}

    def process_set_property(self, name, value, sub_property=None):
        if name != "value":
            return
        if self.fast and self.shown is not None:
            self.shown.set(value)
        else:
            self.shown = tk.Variable(self, value)
            self.box.configure(listvariable=self.shown)

    def bench_state(self):
        return {"items": self.box.get(0, "end")}


class Table(tk.Frame, PropertyProtocol):
    """A tree view with its columns; rows take one tag per look."""
    fast = False

    def __init__(self, win, id, back_color, pos_x, pos_y, width, height, columns, column_width=100):
        from tkinter import ttk
        super().__init__(win)
        self.tree = ttk.Treeview(win, columns=columns)
        self.tree.place(x=pos_x, y=pos_y, width=width, height=height)
        self.tree.column("#0", width=0, stretch=0)
        self.tree.heading("#0", text="", anchor="center")
        for c in columns:
            self.tree.column(c, anchor="w", width=column_width)
            self.tree.heading(c, text=c, anchor="w")
        self.tags = {}
        self.properties = {"id": id, "backColor": back_color, "rows": []}

    def add_row(self, values, font_family, font_size, color):
        font = self.font(font_family, font_size, False, False)
        look = (str(font), color, self.properties["backColor"])
        tag = self.tags.get(look)
        if tag is None:
            tag = self.tags[look] = f"row{len(self.tags)}"
            self.tree.tag_configure(tag, font=font, foreground=color,
                                    background=self.properties["backColor"])
        self.tree.insert("", "end", text="", values=values, tags=(tag,))
        if not self.fast:
            self.properties["rows"].append(values)
        else:
            self.properties["rows"].append(values)

    def destroy(self):
        self.tree.destroy()
        super().destroy()


# ---- Choice widgets, the picture box, combo box, progress bar, calendar ----

class ChoiceWidget(tk.Canvas, PropertyProtocol):
    """A canvas placed by its own size with a check frame on it, and two
    image items (background, foreground)."""
    fast = False

    def _choice_canvas(self, win, back_color, pos_x, pos_y, width, height):
        if self.fast:
            tk.Canvas.__init__(self, win, bg=back_color, width=width, height=height,
                               relief=tk.SUNKEN)
            self.check_frame = tk.Frame(self, bg=back_color)
        else:
            tk.Canvas.__init__(self, win)
            self.configure(bg=back_color, width=width, height=height, relief=tk.SUNKEN)
            self.check_frame = tk.Frame(self)
            self.check_frame.configure(bg=back_color)
        self.place(x=pos_x, y=pos_y)
        self.check_frame.place(x=1, y=1, width=width, height=height)

    def _items(self):
        self.bg_image = self.create_image(0, 0)
        self.btn_img = self.create_image(0, 0)


class CheckBox(ChoiceWidget):
    def __init__(self, win, id, back_color, pos_x, pos_y, width, height, check_state, checked):
        self._choice_canvas(win, back_color, pos_x, pos_y, width, height)
        self.properties = {"id": id, "width": width, "height": height, "backColor": back_color,
                           "posX": pos_x, "posY": pos_y, "checkState": check_state,
                           "checked": checked, "text": ""}
        self._items()
        self.values = []

    def display_checkbox(self, text, coords, font_family, font_size, color, is_bold, is_italic,
                         anchor=tk.CENTER):
        font = self.font(font_family, font_size, is_bold, is_italic)
        value = tk.IntVar(self, 1 if self.properties["checked"] else 0)
        if self.fast:
            self.checkbox = tk.Checkbutton(self.check_frame, text=text, variable=value, font=font,
                                           fg=color, anchor=anchor)
        else:
            self.checkbox = tk.Checkbutton(self.check_frame)
            self.checkbox.configure(text=text, variable=value, font=font, fg=color, anchor=anchor)
        self.checkbox.pack(side=tk.LEFT, fill=tk.BOTH, anchor=anchor)
        self.values.append(value)
        self.properties["text"] = text

    def process_set_property(self, name, value, sub_property=None):
        if name == "checked":
            self.values[-1].set(1 if value else 0)

    def bench_state(self):
        return {"value": self.tk.call("set", str(self.values[-1])),
                "text": str(self.checkbox.cget("text")), "place": placed_info(self)}


class RadioGroup(ChoiceWidget):
    def __init__(self, win, id, back_color, pos_x, pos_y, width, height, checked_btn):
        self._choice_canvas(win, back_color, pos_x, pos_y, width, height)
        self.value = tk.IntVar(self, checked_btn)
        self.properties = {"id": id, "width": width, "height": height, "backColor": back_color,
                           "posX": pos_x, "posY": pos_y, "checkedBtn": 0, "group": []}
        self._items()
        self.buttons = []

    def display_radiobutton(self, val, text, coords, font_family, font_size, color, is_bold,
                            is_italic, anchor=tk.CENTER):
        font = self.font(font_family, font_size, is_bold, is_italic)
        options = dict(text=text, padx=20, variable=self.value, font=font, fg=color,
                       bg=self.properties["backColor"], value=val, tristatevalue=val)
        if self.fast:
            b = tk.Radiobutton(self.check_frame, **options)
        else:
            b = tk.Radiobutton(self.check_frame)
            b.configure(**options)
        b.pack(anchor=anchor)
        self.buttons.append(b)
        self.properties["group"].append({"text": text})

    def process_set_property(self, name, value, sub_property=None):
        if name == "checkedBtn":
            self.value.set(value)

    def bench_state(self):
        return {"value": self.value.get(), "texts": [str(b.cget("text")) for b in self.buttons],
                "place": placed_info(self)}


class PictureBox(CanvasWidget):
    fast = False

    def __init__(self, win, id, back_color, pos_x, pos_y, width, height):
        if self.fast:
            self.btn_frame = tk.Frame(win, bg=back_color)
            tk.Canvas.__init__(self, self.btn_frame, bg=back_color, width=width, height=height,
                               relief=tk.SUNKEN)
            self.btn_frame.place(x=pos_x, y=pos_y, width=width, height=height)
            self.pack()
        else:
            self.btn_frame = tk.Frame(win)
            tk.Canvas.__init__(self, self.btn_frame)
            self._fill_frame(back_color, pos_x, pos_y, width, height)
        self.properties = {"id": id, "width": width, "height": height, "backColor": back_color,
                           "posX": pos_x, "posY": pos_y,
                           "image": {"enabled": False, "imageName": "", "imageAlign": "",
                                     "width": width, "height": height},
                           "background": False, "bgImageName": ""}
        self.bg_image = self.create_image(0, 0)
        self.btn_img = self.create_image(0, 0)

    def display_image(self, img_name, width, height, coords, anchor=tk.CENTER,
                      image_align="MiddleRight"):
        self.image_tk = self.load(img_name, width, height)
        self.properties["image"] = {"enabled": True, "imageName": img_name,
                                    "imageAlign": image_align, "width": width, "height": height}
        self.coords(self.btn_img, *coords)
        self.itemconfigure(self.btn_img, anchor=anchor, image=self.image_tk)


class ComboBox(tk.Frame, PropertyProtocol):
    """A ttk combo box; the widget object holds it (a frame never shown)."""
    fast = False

    def __init__(self, win, id, pos_x, pos_y, width, height):
        from tkinter import ttk
        tk.Frame.__init__(self, win)
        self.selected_value = tk.StringVar(self, "")
        self.box = ttk.Combobox(win, textvariable=self.selected_value)
        self.box.place(x=pos_x, y=pos_y, width=width, height=height)
        self.properties = {"id": id, "width": width, "height": height, "posX": pos_x,
                           "posY": pos_y}

    def display_combobox(self, font_family, font_size, is_bold, is_italic, values, state,
                         text_align):
        font = self.font(font_family, font_size, is_bold, is_italic)
        self.box.configure(values=values, font=font, state=state)
        self.properties["value"] = values

    def process_set_property(self, name, value, sub_property=None):
        if name == "value":
            self.box.configure(values=value)

    def bench_state(self):
        return {"values": [str(v) for v in self.box.cget("values")],
                "place": placed_info(self.box)}

    def destroy(self):
        self.box.destroy()
        super().destroy()


class ProgressBar(tk.Frame, PropertyProtocol):
    fast = False

    def __init__(self, win, id, back_color, pos_x, pos_y, width, height):
        from tkinter import ttk
        tk.Frame.__init__(self, win)
        self.bar = ttk.Progressbar(win)
        self.bar.place(x=pos_x, y=pos_y)
        self.properties = {"id": id, "width": width, "height": height, "backColor": back_color,
                           "posX": pos_x, "posY": pos_y, "foreColor": "#000000"}

    def display_progressbar(self, fore_color, minimum_val, maximum_val, step, value):
        from tkinter import ttk
        style_name = f"{self.properties['id']}.Horizontal.TProgressbar"
        self.winfo_rgb(self.properties["backColor"])
        self.winfo_rgb(fore_color)
        style = ttk.Style(self)
        style.theme_use("alt")
        style.configure(style_name, troughcolor=self.properties["backColor"],
                        background=fore_color)
        self.bar.configure(orient="horizontal", mode="indeterminate",
                           length=self.properties["width"], value=value, maximum=maximum_val,
                           style=style_name)
        self.properties.update(foreColor=fore_color, minimum=minimum_val, maximum=maximum_val,
                               step=step, value=value)

    def process_set_property(self, name, value, sub_property=None):
        if name == "value":
            self.bar.configure(value=value)

    def bench_state(self):
        return {"value": str(self.bar.cget("value")), "place": placed_info(self.bar)}

    def destroy(self):
        self.bar.destroy()
        super().destroy()


MONTHS = ("January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December")
WEEKDAYS = ("Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat")


class Calendar(tk.Frame, PropertyProtocol):
    """tkinter has no calendar: a frame of labels as a month grid (a header
    with month buttons, weekday names, 6 x 7 day labels, each day clickable)
    and a row of three spin boxes for the time, as the widget builds it."""
    fast = False

    def __init__(self, win, id, back_color, pos_x, pos_y, width, height, year, month, day,
                 custom_format):
        import datetime
        tk.Frame.__init__(self, win)
        self.place(x=pos_x, y=pos_y, width=width, height=height)
        self.selected = datetime.date(year, month, day)
        self.shown = (year, month)
        self.min = self.max = None
        self.colours = {"bg": "#ffffff", "fg": "#000000", "off": "#a0a0a0",
                        "sel_bg": "#2b6cb0", "sel_fg": "#ffffff"}
        self.cal = tk.Frame(self, bg=self.colours["bg"])
        c = self.colours
        self.prev = self._make(tk.Button, text="<", bg=c["bg"], fg=c["fg"],
                               highlightbackground=c["bg"])
        self.title = self._make(tk.Label, text=f"{MONTHS[month - 1]} {year}", bg=c["bg"],
                                fg=c["fg"])
        self.next = self._make(tk.Button, text=">", bg=c["bg"], fg=c["fg"],
                               highlightbackground=c["bg"])
        self.prev.configure(command=lambda: None)
        self.next.configure(command=lambda: None)
        self.prev.grid(row=0, column=0, sticky="nsew")
        self.title.grid(row=0, column=1, columnspan=5, sticky="nsew")
        self.next.grid(row=0, column=6, sticky="nsew")
        self.weekdays = [self._make(tk.Label, text=WEEKDAYS[d], bg=c["bg"], fg=c["fg"])
                         for d in range(7)]
        for d, w in enumerate(self.weekdays):
            w.grid(row=1, column=d, sticky="nsew")
        self.cells, self.looks = [], []
        for i in range(42):
            look = self.look_of(i)
            text, fg, bg = self.cell_options(look)
            cell = self._make(tk.Label, width=3, text=text, fg=fg, bg=bg)
            cell.bind("<Button-1>", lambda e, i=i: None)
            cell.grid(row=2 + i // 7, column=i % 7, sticky="nsew")
            self.cells.append(cell)
            self.looks.append(look)
        self.cal.grid_columnconfigure((0, 1, 2, 3, 4, 5, 6), weight=1, uniform="day")
        self.set_colours(bg=back_color)
        self.cal.pack()
        self.time_frame = tk.Frame(self)
        self.time_frame.pack()
        self.strings = [tk.StringVar(self, "") for _ in range(3)]
        inputs = tk.Frame(self.time_frame)
        inputs.pack()
        self.spins = []
        for n, (top, extra) in enumerate(((23, {"state": "readonly"}), (59, {}), (59, {}))):
            sb = tk.Spinbox(inputs, from_=0, to=top, wrap=True, textvariable=self.strings[n],
                            width=2, justify="center", **extra)
            sb.pack(side=tk.LEFT, expand=2)
            self.spins.append(sb)
        self.properties = {"id": id, "width": width, "height": height, "posX": pos_x,
                           "posY": pos_y, "backColor": back_color,
                           "customFormat": custom_format.replace("MM", "%m").replace("DD", "%d")
                           .replace("yyyy", "%Y").replace("hh", "%H").replace("mm", "%M")
                           .replace("ss", "%S")}

    def _make(self, cls, **options):
        if self.fast:
            return cls(self.cal, **options)
        w = cls(self.cal)
        w.configure(**options)
        return w

    def look_of(self, cell):
        import calendar
        import datetime
        year, month = self.shown
        offset = (calendar.monthrange(year, month)[0] + 1) % 7  # from Sunday
        day = cell - offset + 1
        if day < 1 or day > calendar.monthrange(year, month)[1]:
            return (0, "blank")
        d = datetime.date(year, month, day)
        off = (self.min and d < self.min) or (self.max and d > self.max)
        return (day, ("sel_off" if off else "sel") if d == self.selected else ("off" if off else "day"))

    def cell_options(self, look):
        day, kind = look
        c = self.colours
        fg = c["off"] if kind in ("off", "sel_off") else c["sel_fg"] if kind == "sel" else c["fg"]
        bg = c["sel_bg"] if kind in ("sel", "sel_off") else c["bg"]
        return (day if day else ""), fg, bg

    def refresh(self):
        for i, cell in enumerate(self.cells):
            look = self.look_of(i)
            if look == self.looks[i]:
                continue
            text, fg, bg = self.cell_options(look)
            cell.configure(text=text, fg=fg, bg=bg)
            self.looks[i] = look

    def set_colours(self, bg=None, fg=None):
        c = self.colours
        if bg:
            c["bg"] = bg
            self.cal.configure(bg=bg)
        if fg:
            c["fg"] = fg
        for b in (self.prev, self.next):
            b.configure(bg=c["bg"], fg=c["fg"], highlightbackground=c["bg"])
        self.title.configure(bg=c["bg"], fg=c["fg"])
        for w in self.weekdays:
            w.configure(bg=c["bg"], fg=c["fg"])
        self.looks = [None] * 42

    def display_calendar(self, font_family, font_size, is_bold, is_italic, fore_color, min_date,
                         max_date, hour, minute, second):
        import datetime
        font = self.font(font_family, font_size, is_bold, is_italic)
        self.min = datetime.datetime.strptime(min_date, "%d/%m/%Y").date()
        self.max = datetime.datetime.strptime(max_date, "%d/%m/%Y").date()
        self.cal.configure(cursor="hand1")
        for w in [self.title, self.prev, self.next] + self.weekdays + self.cells:
            w.configure(font=font)
        self.colours["off"] = "red"
        self.set_colours(fg=fore_color)
        self.refresh()
        year, month = self.shown
        back = datetime.date(year, month, 1) - datetime.timedelta(days=1)
        if back < self.min:
            self.prev.configure(state="disabled")
        nxt = datetime.date(year + month // 12, month % 12 + 1, 1)
        if nxt > self.max:
            self.next.configure(state="disabled")
        for sb in self.spins:
            sb.configure(font=font)
        for var, v in zip(self.strings, (hour, minute, second)):
            var.set(int(v))
        self.properties.update(minDate=self.min, maxDate=self.max, foreColor=fore_color,
                               value=f"{self.selected:%m/%d/%y} {hour}:{minute}")

    def bench_state(self):
        return {"cells": [(str(c.cget("text")), str(c.cget("fg")), str(c.cget("bg")))
                          for c in self.cells],
                "font": str(self.tk.call("font", "actual", self.cells[0].cget("font"))),
                "title": str(self.title.cget("text")),
                "buttons": [str(b.cget("state")) for b in (self.prev, self.next)],
                "time": [v.get() for v in self.strings], "place": placed_info(self)}


def placed_info(w):
    return [str(x) for x in w.tk.splitlist(w.tk.call("place", "info", w))[2:]]


def _listbox_display(self, values, font_family, font_size, is_bold, is_italic, fore_color):
    from tkinter import ttk
    font = self.font(font_family, font_size, is_bold, is_italic)
    self.shown = tk.Variable(self, values)
    scrollbar = ttk.Scrollbar(self.inner, orient="vertical", command=self.box.yview)
    self.box.configure(listvariable=self.shown, font=font, yscrollcommand=scrollbar.set,
                       fg=fore_color)
    scrollbar.pack(side=tk.RIGHT, fill=tk.BOTH)
    self.box.pack(side=tk.LEFT, fill=tk.BOTH, expand=1)
    self.properties["value"] = values


Listbox.display_listbox = _listbox_display


for _cls in (TextBox, SpinBox, Listbox, Table, CheckBox, RadioGroup, ComboBox, ProgressBar,
             Calendar):
    _cls.font = staticmethod(build_font)
    globals()["Fast" + _cls.__name__] = type("Fast" + _cls.__name__, (_cls,),
                                             {"fast": True, "font": staticmethod(fast_font)})
FastPictureBox = type("FastPictureBox", (PictureBox,), {"fast": True, "font": staticmethod(fast_font),
                                                       "load": staticmethod(fast_load)})


# The two forms: the classes and the loader each uses.
FORMS = {
    "peer": {"Panel": FastPanel, "Button": FastButton, "Label": FastLabel, "load": fast_load,
             "TextBox": FastTextBox, "SpinBox": FastSpinBox, "Listbox": FastListbox,
             "Table": FastTable, "CheckBox": FastCheckBox, "RadioGroup": FastRadioGroup,
             "PictureBox": FastPictureBox, "ComboBox": FastComboBox,
             "ProgressBar": FastProgressBar, "Calendar": FastCalendar},
    "peer_literal": {"Panel": Panel, "Button": Button, "Label": Label,
                     "load": load_resource_image, "TextBox": TextBox, "SpinBox": SpinBox,
                     "Listbox": Listbox, "Table": Table, "CheckBox": CheckBox,
                     "RadioGroup": RadioGroup, "PictureBox": PictureBox, "ComboBox": ComboBox,
                     "ProgressBar": ProgressBar, "Calendar": Calendar},
}


# ---- The scenes ----

def shown_button(root, k):
    b = k["Button"](root, "b", BUTTON_BG, BUTTON_X, BUTTON_Y, BUTTON_W, BUTTON_H, True,
                    BORDER_SIZE, BORDER_COLOR)
    b.display_text(TEXTS[1], (BUTTON_W // 2, BUTTON_H // 2), FONT_FAMILY, FONT_SIZES[1],
                   FORE_COLOR, False, False)
    return b


def icon_label(root, k):
    x, y, w, h = ICON_LABEL
    label = k["Label"](root, "l", BUTTON_BG, x, y, w, h)
    label.display_image(ICON_FILES[1], ICON_SIZE, ICON_SIZE, (0, 0))
    return label


def build_mixed(root, k):
    """The mixed screen's widgets in the order they were made."""
    made = []
    for p in range(MIXED_PANELS):
        panel = k["Panel"](root, p, MIXED_PANEL_BG, mixed_x(p), mixed_y(p), MIXED_PANEL_W,
                           MIXED_PANEL_H)
        made.append(panel)
        title = k["Label"](panel, "title", MIXED_PANEL_BG, 0, 0, MIXED_PANEL_W, TITLE_H)
        title.display_text(f"Panel {p}", (MIXED_PANEL_W // 2, TITLE_H // 2), FONT_FAMILY,
                           TITLE_FONT_SIZE, FORE_COLOR, True, False)
        made.append(title)
        for j in range(MIXED_BUTTONS):
            b = k["Button"](panel, j, BUTTON_BG,
                            4 + (j % MIXED_BUTTON_COLUMNS) * MIXED_BUTTON_STEP_X,
                            MIXED_BUTTONS_TOP + (j // MIXED_BUTTON_COLUMNS) * MIXED_BUTTON_STEP_Y,
                            MIXED_BUTTON_W, MIXED_BUTTON_H, True, BORDER_SIZE, BORDER_COLOR)
            b.display_text(f"Button {j}", (MIXED_BUTTON_W // 2, MIXED_BUTTON_H // 2),
                           FONT_FAMILY, MIXED_FONT_SIZE, FORE_COLOR, False, False)
            made.append(b)
        for j in range(MIXED_TEXTS):
            label = k["Label"](panel, j, MIXED_PANEL_BG, 4 + j * MIXED_TEXT_STEP_X,
                               MIXED_TEXTS_TOP, MIXED_TEXT_W, MIXED_TEXT_H)
            label.display_text(f"Text {j}", (MIXED_TEXT_W // 2, MIXED_TEXT_H // 2), FONT_FAMILY,
                               MIXED_FONT_SIZE, FORE_COLOR, False, False)
            made.append(label)
        for j in range(MIXED_ICONS):
            label = k["Label"](panel, j, MIXED_PANEL_BG, 4 + j * MIXED_ICON_STEP_X,
                               MIXED_ICONS_TOP, MIXED_ICON_W, MIXED_ICON_H)
            label.display_image(LABEL_IMAGE, LABEL_IMAGE_SIZE, LABEL_IMAGE_SIZE, (0, 0))
            made.append(label)
        made.append(mixed_extra(panel, k, p))
    return made


def mixed_extra(panel, k, p):
    x, y, w, h = MIXED_EXTRA
    kind = MIXED_EXTRAS[p % len(MIXED_EXTRAS)]
    f, size, fg = FONT_FAMILY, MIXED_FONT_SIZE, FORE_COLOR
    if kind == "CheckBox":
        c = k[kind](panel, "check", MIXED_PANEL_BG, x, y, w, h, 0, False)
        c.display_checkbox("Check", (0, 0), f, size, fg, False, False)
    elif kind == "RadioGroup":
        c = k[kind](panel, "radio", MIXED_PANEL_BG, x, y, w, h, 1)
        c.display_radiobutton(1, "One", (0, 0), f, size, fg, False, False)
        c.display_radiobutton(2, "Two", (0, 0), f, size, fg, False, False)
    elif kind == "PictureBox":
        c = k[kind](panel, "picture", MIXED_PANEL_BG, x, y, w, h)
        c.display_image(LABEL_IMAGE, LABEL_IMAGE_SIZE, LABEL_IMAGE_SIZE, (0, 0))
    elif kind == "TextBox":
        c = k[kind](panel, "text", MIXED_FIELD_BG, x, y, w, MIXED_FIELD_H)
        c.display_text("Text", f, size, fg)
    elif kind == "SpinBox":
        c = k[kind](panel, "spin", MIXED_FIELD_BG, fg, x, y, w, MIXED_FIELD_H)
        c.display_spinner(0, 100, 1, "left", 42)
    elif kind == "Listbox":
        c = k[kind](panel, "list", MIXED_FIELD_BG, x, y, w, h)
        c.display_listbox(list(MIXED_ITEMS), f, size, False, False, fg)
    elif kind == "Table":
        c = k[kind](panel, "table", MIXED_FIELD_BG, x, y, w, h, MIXED_TABLE_COLUMNS, w // 2)
    elif kind == "ComboBox":
        c = k[kind](panel, "combo", x, y, w, MIXED_FIELD_H)
        c.display_combobox(f, size, False, False, MIXED_ITEMS, "readonly", "left")
    elif kind == "ProgressBar":
        c = k[kind](panel, f"bar{p}", BUTTON_BG, x, y, w, MIXED_FIELD_H)
        c.display_progressbar(PANEL_BG, 0, 100, 1, 40)
    else:
        c = k[kind](panel, "calendar", MIXED_FIELD_BG, x, y, w, h, 2024, 5, 15, "MM/DD/yyyy")
        c.display_calendar(f, size, False, False, fg, "01/05/2024", "31/05/2024", 10, 30, 0)
    return c


def tear_down(made, fast):
    """The fast form destroys the panels, and Tk their children with them;
    the literal form destroys every widget, the last made first."""
    if fast:
        for w in made:
            if isinstance(w, Panel):
                w.destroy()
    else:
        for w in reversed(made):
            (w.btn_frame if hasattr(w, "btn_frame") else w).destroy()
    made.clear()


# ---- Rows: (kind, scenario, setup); setup(root, k, form) returns (op, after, hold) ----

ROWS_TABLE = []


def row(kind, scenario):
    def register(setup):
        ROWS_TABLE.append((kind, scenario, setup))
        return setup
    return register


def change(widget_of, name, values):
    def setup(root, k, form):
        w = widget_of(root, k)
        return (lambda i: w.set_property(name, values[i & 1])), None, w
    return setup


def destroy_widget(w):
    (w.btn_frame if hasattr(w, "btn_frame") else w).destroy()



def panel_of(root, k):
    return k["Panel"](root, "p", PANEL_BG, PANEL_X[1], PANEL_Y, PANEL_W, PANEL_H)


row("change", "a.panel_posX")(change(panel_of, "posX", PANEL_X))
row("change", "a.button_text")(change(shown_button, "text", TEXTS))
row("change", "a.button_textAlign")(change(shown_button, "textFont/textAlign", TEXT_ALIGNS))
row("change", "a.button_textFont_size")(change(shown_button, "textFont/size", FONT_SIZES))
row("change", "a.button_backColor")(change(shown_button, "backColor", BACK_COLORS))
row("change", "a.button_width")(change(shown_button, "width", WIDTHS))
row("change", "a.label_imageName")(change(icon_label, "image/imageName", ICON_FILES))


@row("read", "b.get_flat")
def _(root, k, form):
    p = panel_of(root, k)
    return (lambda i: p.get_property("posX")), None, p


@row("read", "b.get_path")
def _(root, k, form):
    b = shown_button(root, k)
    return (lambda i: b.get_property("textFont/size")), None, b


def built(build_one):
    def setup(root, k, form):
        made = []

        def op(i):
            for n in range(BUILD_COUNT):
                made.append(build_one(root, k, n))

        def after(i):
            root.update()
            for w in made:
                destroy_widget(w)
            made.clear()
        return op, after, made
    return setup


def one_button(root, k, n, captions=[f"Button {i}" for i in range(BUILD_COUNT)]):
    b = k["Button"](root, n, BUTTON_BG, cell_x(n), cell_y(n), CELL_W, CELL_H, True, BORDER_SIZE,
                    BORDER_COLOR)
    b.display_text(captions[n], (CELL_W // 2, CELL_H // 2), FONT_FAMILY, BUILD_FONT_SIZE,
                   FORE_COLOR, False, False)
    return b


def one_label(root, k, n):
    label = k["Label"](root, n, BUTTON_BG, cell_x(n), cell_y(n, LABELS_TOP), CELL_W, CELL_H)
    label.display_image(LABEL_IMAGE, LABEL_IMAGE_SIZE, LABEL_IMAGE_SIZE, (0, 0))
    return label


row("build", "c.build_200_buttons")(built(one_button))
row("build", "c.build_200_labels")(built(one_label))


@row("build", "c.mixed_build")
def _(root, k, form):
    made = []

    def op(i):
        made.extend(build_mixed(root, k))
        root.update()  # the first draw

    return op, lambda i: tear_down(made, form == "peer"), made


@row("build", "c.mixed_teardown")
def _(root, k, form):
    made = build_mixed(root, k)

    def op(i):
        tear_down(made, form == "peer")
        root.update()

    return op, lambda i: made.extend(build_mixed(root, k)), made


def load_row(case):
    def setup(root, k, form):
        kept = [None]

        def op(i):
            kept[0] = k["load"](*case)

        def after(i):
            kept[0] = None
        return op, after, kept
    return setup


row("build", "d.load_png_64_to_32")(load_row(ICON_PNG))
row("build", "d.load_jpeg_1920_to_800x600")(load_row(PHOTO_JPEG))
row("build", "d.load_jpeg_4000_to_200x150")(load_row(LARGE_JPEG))


@row("change", "e.byname_panel_posX")
def _(root, k, form):
    p = panel_of(root, k)
    return (lambda i: getattr(p, "set_property")("posX", PANEL_X[i & 1])), None, p


@row("change", "e.byname_button_text")
def _(root, k, form):
    b = shown_button(root, k)
    return (lambda i: getattr(b, "set_property")(property_name="text", value=TEXTS[i & 1])), None, b


@row("change", "e.byname_construct_button")
def _(root, k, form):
    made = [None]
    classes = {"CompiledButton": k["Button"]}

    def op(i):
        made[0] = classes["CompiledButton"](root, "b", BUTTON_BG, BUTTON_X, BUTTON_Y, BUTTON_W,
                                            BUTTON_H, True, BORDER_SIZE, BORDER_COLOR)

    def after(i):
        destroy_widget(made[0])
        made[0] = None
    return op, after, made


# ---- Rows of the native widgets ----

def text_box(root, k):
    b = k["TextBox"](root, "t", "#ffffff", 500, 10, 160, 24)
    b.display_text(TEXTS[1], FONT_FAMILY, 10, FORE_COLOR)
    return b


def spin_box(root, k):
    s = k["SpinBox"](root, "s", "#ffffff", FORE_COLOR, 680, 10, 80, 24)
    s.display_spinner(0, 100, 1, "left", 42)
    return s


LIST_ITEMS = ([f"Item {i}" for i in range(1000)], [f"Entry {i}" for i in range(1000)])


def list_box(root, k):
    lb = k["Listbox"](root, "l", "#ffffff", 780, 10, 160, 120)
    lb.set_property("value", LIST_ITEMS[1])
    return lb


row("change", "a.text_box_text")(change(text_box, "text", TEXTS))
row("change", "a.spin_box_value")(change(spin_box, "value", (7, 42)))
row("change", "a.listbox_value")(change(list_box, "value", LIST_ITEMS))


@row("read", "b.text_box_text")
def _(root, k, form):
    b = text_box(root, k)
    return (lambda i: b.get_property("text")), None, b


TABLE_COLUMNS = ("name", "size", "kind")
TABLE_ROWS = [(f"file{i}", f"{i * 37 % 1000} KB", "text" if i % 3 else "image") for i in range(1000)]


@row("build", "c.table_1000_rows")
def _(root, k, form):
    made = [k["Table"](root, "t", "#ffffff", 960, 10, 300, 200, TABLE_COLUMNS)]

    def op(i):
        t = made[0]
        for values in TABLE_ROWS:
            t.add_row(values, FONT_FAMILY, 10, FORE_COLOR)

    def after(i):
        root.update()
        made[0].destroy()
        made[0] = k["Table"](root, "t", "#ffffff", 960, 10, 300, 200, TABLE_COLUMNS)
    return op, after, made


# ---- Rows of the choice widgets, picture box, combo box, progress bar, calendar ----

def check_box(root, k):
    c = k["CheckBox"](root, "c", BUTTON_BG, 500, 60, 120, 60, 0, False)
    c.display_checkbox("Check", (0, 0), FONT_FAMILY, BUILD_FONT_SIZE, FORE_COLOR, False, False)
    return c


def radio_group(root, k):
    r = k["RadioGroup"](root, "r", BUTTON_BG, 500, 60, 120, 60, 2)
    for v, text in ((1, "One"), (2, "Two")):
        r.display_radiobutton(v, text, (0, 0), FONT_FAMILY, BUILD_FONT_SIZE, FORE_COLOR, False,
                              False)
    return r


def picture_box(root, k):
    c = k["PictureBox"](root, "p", BUTTON_BG, 640, 60, 60, 40)
    c.display_image(ICON_FILES[1], ICON_SIZE, ICON_SIZE, (0, 0))
    return c


COMBO_CHOICES = ([f"Choice {i}" for i in range(100)], [f"Option {i}" for i in range(100)])


def combo_box(root, k):
    c = k["ComboBox"](root, "c", 500, 140, 160, 24)
    c.display_combobox(FONT_FAMILY, 10, False, False, COMBO_CHOICES[1], "readonly", "left")
    return c


def progress_bar(root, k):
    b = k["ProgressBar"](root, "bar", BUTTON_BG, 680, 140, 200, 24)
    b.display_progressbar(PANEL_BG, 0, 100, 1, 75)
    return b


row("change", "a.check_box_checked")(change(check_box, "checked", (True, False)))
row("change", "a.radio_group_checkedBtn")(change(radio_group, "checkedBtn", (1, 2)))
row("change", "a.picture_box_imageName")(change(picture_box, "image/imageName", ICON_FILES))
row("change", "a.combobox_value")(change(combo_box, "value", COMBO_CHOICES))
row("change", "a.progress_bar_value")(change(progress_bar, "value", (25, 75)))


def one_check_box(root, k, n):
    c = k["CheckBox"](root, n, BUTTON_BG, cell_x(n), cell_y(n), CELL_W, CELL_H, 0, False)
    c.display_checkbox(f"Check {n}", (0, 0), FONT_FAMILY, BUILD_FONT_SIZE, FORE_COLOR, False, False)
    return c


def one_radio_group(root, k, n):
    r = k["RadioGroup"](root, n, BUTTON_BG, cell_x(n), cell_y(n), CELL_W, CELL_H, 1)
    for v, text in ((1, "One"), (2, "Two")):
        r.display_radiobutton(v, text, (0, 0), FONT_FAMILY, BUILD_FONT_SIZE, FORE_COLOR, False,
                              False)
    return r


def one_picture_box(root, k, n):
    c = k["PictureBox"](root, n, BUTTON_BG, cell_x(n), cell_y(n, LABELS_TOP), CELL_W, CELL_H)
    c.display_image(LABEL_IMAGE, LABEL_IMAGE_SIZE, LABEL_IMAGE_SIZE, (0, 0))
    return c


row("build", "c.build_200_check_boxes")(built(one_check_box))
row("build", "c.build_200_radio_groups")(built(one_radio_group))
row("build", "c.build_200_picture_boxes")(built(one_picture_box))


@row("build", "c.calendar_build")
def _(root, k, form):
    made = []

    def op(i):
        c = k["Calendar"](root, "cal", "#ffffff", 500, 180, 260, 240, 2024, 5, 15, "MM/DD/yyyy")
        c.display_calendar(FONT_FAMILY, 10, False, False, FORE_COLOR, "01/05/2024", "31/05/2024",
                           10, 30, 0)
        made.append(c)

    def after(i):
        root.update()
        for c in made:
            c.destroy()
        made.clear()
    return op, after, made


# ---- Timing ----

class Case:
    def __init__(self, kind, scenario, form, setup):
        self.kind, self.scenario, self.form, self.setup = kind, scenario, form, setup
        self.next_i = 0
        self.results = {}  # mode -> per-repetition mean, ns


def release(root, hold):
    if isinstance(hold, list):
        for w in hold:
            if w is not None and not isinstance(w, tk.PhotoImage) and hasattr(w, "destroy"):
                destroy_widget(w)
    elif hold is not None and hasattr(hold, "destroy"):
        destroy_widget(hold)


def run_mode(root, case, mode, calls):
    """One repetition: the mean time per call, ns."""
    op, after, hold = case.setup(root, FORMS[case.form], case.form)
    after = after or (lambda i: None)
    update, clock = root.update, time.perf_counter
    total = 0.0
    i = case.next_i
    if mode == "batch":
        t0 = clock()
        for i in range(i, i + calls):
            op(i)
        total = clock() - t0
    else:
        if mode == "warm":
            update()
        for i in range(i, i + calls):
            if mode == "settled":
                update()
            t0 = clock()
            op(i)
            t1 = clock()
            total += t1 - t0
            after(i)
    case.next_i = i + 1
    update()
    release(root, hold)
    return total / calls * 1e9


def modes(kind, args):
    if kind == "change":
        return [("settled", args.settled_calls), ("warm", args.warm_calls)]
    if kind == "read":
        return [("batch", None)]
    return [("settled", args.build_calls)]


def calibrate(root, case):
    """A read is timed in a loop long enough for the clock."""
    n = 1000
    while True:
        t = run_mode(root, case, "batch", n)
        if t * n / 1e9 >= 0.02 or n >= 1 << 22:
            return n
        n *= 4


def time_all(root, args):
    cases = [Case(kind, s, form, setup) for kind, s, setup in ROWS_TABLE
             for form in FORMS if not args.filter or args.filter in f"{s}/{form}"]
    plan = []
    for case in cases:
        for mode, calls in modes(case.kind, args):
            if mode == "batch":
                calls = calibrate(root, case)
            plan.append((case, mode, calls))
    shuffle = random.Random(int(time.time()))
    for _ in range(args.reps):
        order = list(plan)
        shuffle.shuffle(order)
        for case, mode, calls in order:
            mean = run_mode(root, case, mode, calls)
            case.results.setdefault("warm" if mode == "batch" else mode, []).append(mean)
    return {f"{c.scenario}/{c.form}/{mode}": v for c in cases for mode, v in c.results.items()}


def count_all(root, args):
    """Under callgrind (--collect-atstart=no): each call's instructions are
    collected alone, toggled on and off around it through the marks library,
    and each row's total is dumped under its name."""
    import ctypes
    marks = ctypes.CDLL(args.marks)
    if not marks.bench_on_valgrind():
        sys.exit("--count runs under valgrind --tool=callgrind --collect-atstart=no")
    toggle, update = marks.bench_toggle_collect, root.update

    def count(name, op, after, calls, settle):
        i = 0
        for i in range(2):
            if settle:
                update()
            op(i)
            after(i)
        marks.bench_zero_stats()
        for i in range(2, 2 + calls):
            if settle:
                update()
            toggle()
            op(i)
            toggle()
            after(i)
        if settle:
            update()
        marks.bench_dump_stats(f"{name} calls={calls}".encode())

    count("empty/peer", lambda i: None, lambda i: None, args.count, False)
    for kind, scenario, setup in ROWS_TABLE:
        for form in FORMS:
            name = f"{scenario}/{form}"
            if args.filter and args.filter not in name:
                continue
            op, after, hold = setup(root, FORMS[form], form)
            calls = args.count_builds if kind == "build" else args.count
            count(name, op, after or (lambda i: None), calls, kind != "read")
            release(root, hold)


def new_root(title):
    root = tk.Tk()
    root.title(title)
    root.geometry(f"{SCREEN_W}x{SCREEN_H}+0+0")
    root.configure(bg=SCREEN_BG)
    return root


def app(mode):
    """The fast peer as a whole program: up to the first mapped window, or
    with the mixed screen built and drawn. Prints the monotonic clock."""
    root = new_root("peer")
    root.wait_visibility()
    if mode == "screen":
        made = build_mixed(root, FORMS["peer"])
        root.update()
    print(time.monotonic_ns(), flush=True)
    os._exit(0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out", nargs="?")
    ap.add_argument("--reps", type=int, default=20)
    ap.add_argument("--settled-calls", type=int, default=200)
    ap.add_argument("--warm-calls", type=int, default=2000)
    ap.add_argument("--build-calls", type=int, default=3)
    ap.add_argument("--filter", default="")
    ap.add_argument("--count", type=int, default=0)
    ap.add_argument("--count-builds", type=int, default=2)
    ap.add_argument("--marks")
    ap.add_argument("--app", choices=["startup", "screen"])
    args = ap.parse_args()
    if args.app:
        app(args.app)
    root = new_root("peer")
    root.update()
    if args.count:
        count_all(root, args)
        root.destroy()
        return
    results = time_all(root, args)
    root.destroy()
    Image, _ = pil()
    import PIL
    with open(args.out, "w") as f:
        json.dump({"python": sys.version.split()[0], "tk": tk.TkVersion, "pillow": PIL.__version__,
                   "results": results}, f, indent=1)


if __name__ == "__main__":
    main()
