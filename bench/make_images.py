"""Makes the benchmark images in DIR/resources: two PNG icons with alpha and
two JPEG photographs. The photographs are synthetic but photo-like (smooth
colour fields, soft shapes, sensor-like grain), so that their JPEG files have
the size and decoding cost of real photos. The same seed gives the same files.

usage: make_images.py DIR
"""

import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter

SEED = 7


def smooth_field(rng, size, cells):
    """A colour field that varies smoothly, from a coarse random grid."""
    w, h = cells
    coarse = Image.frombytes("RGB", (w, h), rng.randbytes(w * h * 3))
    return coarse.resize(size, Image.BICUBIC)


def photo(width, height, rng):
    img = smooth_field(rng, (width, height), (12, 9))
    detail = smooth_field(rng, (width, height), (160, 120))
    img = Image.blend(img, detail, 0.25)
    # Soft-edged shapes, as objects in a scene.
    shapes = Image.new("RGB", (width, height))
    draw = ImageDraw.Draw(shapes)
    for _ in range(60):
        x, y = rng.randrange(width), rng.randrange(height)
        r = rng.randrange(width // 40, width // 6)
        colour = tuple(rng.randrange(256) for _ in range(3))
        if rng.random() < 0.5:
            draw.ellipse((x - r, y - r, x + r, y + r), fill=colour)
        else:
            draw.rectangle((x - r, y - r // 2, x + r, y + r // 2), fill=colour)
    shapes = shapes.filter(ImageFilter.GaussianBlur(width / 800))
    img = Image.blend(img, shapes, 0.45)
    # Grain: per-pixel noise at low amplitude.
    grain = Image.frombytes("RGB", (width, height), rng.randbytes(width * height * 3))
    return Image.blend(img, grain, 0.09)


def icon(size, rng):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    for i in range(size // 2, 0, -1):
        shade = 255 - i * 255 // (size // 2)
        draw.ellipse((size // 2 - i, size // 2 - i, size // 2 + i - 1, size // 2 + i - 1),
                     fill=(40 + shade // 2, 90 + shade // 3, 200, 255))
    for _ in range(size // 4):
        x, y = rng.randrange(size), rng.randrange(size)
        draw.point((x, y), fill=(255, 255, 255, 180))
    return img


def main():
    out = os.path.join(sys.argv[1], "resources")
    os.makedirs(out, exist_ok=True)
    rng = random.Random(SEED)
    icon(64, rng).save(os.path.join(out, "icon64.png"))
    icon(32, rng).save(os.path.join(out, "icon32.png"))
    for w, h in ((1920, 1080), (4000, 3000)):
        path = os.path.join(out, f"photo{w}x{h}.jpg")
        photo(w, h, rng).save(path, quality=90)
    for name in sorted(os.listdir(out)):
        print(f"  {name}: {os.path.getsize(os.path.join(out, name))} bytes")


if __name__ == "__main__":
    main()
