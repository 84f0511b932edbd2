#!/usr/bin/env python3
"""Writes the sprite catalogue resources/config/sprites.json and its pictures under resources/sprites/.

Deterministic: run it again after changing the shapes or the palette below. A sprite is a name with a pixel
size and either a picture (white or coloured, tinted by the sprite's colour and then by the image's) or a flat
colour. Pictures are small: a renderer stretches gradients over the screen and slices the rounded panel."""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")


def png(path, width, height, pixel):
    """Writes an RGBA PNG whose pixel (x, y), y down, is pixel(x, y) -> (r, g, b, a) in 0..255."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(max(0, min(255, int(round(c)))) for c in pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def coverage(distance):
    """Anti-aliased edge: 1 inside (distance < 0), 0 outside, a one-pixel ramp between."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded(x, y, size=64, radius=22):
    """A white panel with round corners and a slightly darker lower rim (a button's edge)."""
    cx, cy = x + 0.5, y + 0.5
    qx = max(radius - cx, cx - (size - radius), 0)
    qy = max(radius - cy, cy - (size - radius), 0)
    a = coverage(math.hypot(qx, qy) - radius)
    shade = 255 if cy < size - 8 else 215
    return (shade, shade, shade, 255 * a)


def disc(x, y, size=128):
    r = size / 2
    return (255, 255, 255, 255 * coverage(math.hypot(x + 0.5 - r, y + 0.5 - r) - (r - 2)))


def spinner(x, y, size=128):
    """A ring whose opacity fades round the circle: it reads as turning when rotated."""
    r = size / 2
    dx, dy = x + 0.5 - r, y + 0.5 - r
    d = math.hypot(dx, dy)
    ring = coverage(d - (r - 4)) * coverage((r - 22) - d)
    turn = (math.atan2(dy, dx) / (2 * math.pi)) % 1.0
    return (255, 255, 255, 255 * ring * (0.15 + 0.85 * turn))


def triangle(pointing_left):
    def pixel(x, y, size=64):
        u = (x + 0.5) / size
        v = abs((y + 0.5) / size - 0.5) * 2  # 0 on the middle row, 1 at the top and bottom edges
        tip = 1 - u if pointing_left else u  # 1 at the tip, 0 at the base
        inside = 0.15 < tip < 0.9 and v < (0.9 - tip) / 0.75
        return (255, 255, 255, 255 if inside else 0)
    return pixel


def gradient(stops):
    """A vertical gradient through (position 0 top .. 1 bottom, "#rrggbb") stops."""
    colours = [(p, hex_rgb(c)) for p, c in stops]

    def pixel(x, y, height=256):
        t = (y + 0.5) / height
        for (p0, c0), (p1, c1) in zip(colours, colours[1:]):
            if t <= p1:
                return mix(c0, c1, (t - p0) / (p1 - p0)) + (255,)
        return colours[-1][1] + (255,)
    return pixel


RING_COLOURS = ["#ffd700", "#e03c31", "#2a6fdb", "#202020", "#ffffff"]  # centre outwards


def logo(x, y, width=512, height=256):
    """The game's emblem: a target face pierced by an arrow, on a ribbon."""
    cx, cy = 0.5 * width, 0.5 * height
    px, py = x + 0.5, y + 0.5
    out = (0, 0, 0, 0)
    # Ribbon behind the target.
    if abs(py - cy - 30) < 34 and 30 < px < width - 30:
        out = hex_rgb("#8e2c1c") + (255,)
    if abs(py - cy - 30) < 26 and 38 < px < width - 38:
        out = hex_rgb("#c0392b") + (255,)
    d = math.hypot(px - cx, py - cy)
    radius = 110
    if d < radius + 6:
        out = hex_rgb("#3b2412") + (255 * coverage(d - radius - 6),)
    if d < radius:
        out = hex_rgb(RING_COLOURS[min(int(d / (radius / 5)), 4)]) + (255,)
    # The arrow: a shaft from the lower left into the red ring, fletching at its tail; the gold stays clear.
    ax, ay = cx - 200, cy + 90
    vx, vy = cx + 26 - ax, cy + 22 - ay
    length = math.hypot(vx, vy)
    t = ((px - ax) * vx + (py - ay) * vy) / (length * length)
    side = abs((px - ax) * vy - (py - ay) * vx) / length
    if 0 <= t <= 1 and side < 4:
        out = hex_rgb("#5d4037") + (255,)
    if 0 <= t < 0.22 and side < 14 - 40 * t:
        out = hex_rgb("#ff7043") + (255,)
    return out


# Pictures: file name -> (width, height, pixel function).
PICTURES = {
    "rounded.png": (64, 64, rounded),
    "disc.png": (128, 128, disc),
    "spinner.png": (128, 128, spinner),
    "arrow_left.png": (64, 64, triangle(True)),
    "arrow_right.png": (64, 64, triangle(False)),
    "logo.png": (512, 256, logo),
    "grad_login.png": (8, 256, gradient([(0, "#4aa8e8"), (0.55, "#bfe3f7"), (0.62, "#7cc05a"), (1, "#3d7f2a")])),
    "grad_loading.png": (8, 256, gradient([(0, "#0d3b4f"), (1, "#06141c")])),
    "grad_normal.png": (8, 256, gradient([(0, "#2f80c8"), (1, "#123a66")])),
    "grad_match.png": (8, 256, gradient([(0, "#b23a48"), (1, "#3b1030")])),
    "grad_wheel.png": (8, 256, gradient([(0, "#6a3fb5"), (1, "#241045")])),
    "grad_superwheel.png": (8, 256, gradient([(0, "#f0a030"), (1, "#7a3b08")])),
}

PANEL = {"image": "sprites/rounded.png", "size": [64, 64], "border": [24, 24, 24, 24]}
SCREEN = [1080, 1920]


def sprite(**fields):
    return dict(fields)


CATALOGUE = {
    "login/login_bg": sprite(size=SCREEN, image="sprites/grad_login.png"),
    "loading/loading_bg": sprite(size=SCREEN, image="sprites/grad_loading.png"),
    "bg/bg_normal": sprite(size=SCREEN, image="sprites/grad_normal.png"),
    "bg/bg_match": sprite(size=SCREEN, image="sprites/grad_match.png"),
    "bg/bg_wheel": sprite(size=SCREEN, image="sprites/grad_wheel.png"),
    "bg/bg_superwheel": sprite(size=SCREEN, image="sprites/grad_superwheel.png"),
    "loading/logo": sprite(size=[512, 256], image="sprites/logo.png"),
    "loading/logo_cn": sprite(size=[512, 256], image="sprites/logo.png", color="#ffe0b2"),
    "common/tips_bg": sprite(color="#fff4e0", **PANEL),
    "common/btn_green": sprite(color="#43a047", **PANEL),
    "common/btn_orange": sprite(color="#fb8c00", **PANEL),
    "common/tip_banner": sprite(color="#000000b4", **PANEL),
    "common/btn_close": sprite(size=[96, 96], image="sprites/disc.png", color="#e53935"),
    "common/unlock_icon": sprite(size=[160, 160], image="sprites/disc.png", color="#ffc107"),
    "common/loading_circle": sprite(size=[128, 128], image="sprites/spinner.png"),
    "common/arrow_left": sprite(size=[64, 64], image="sprites/arrow_left.png", color="#ffd54f"),
    "common/arrow_right": sprite(size=[64, 64], image="sprites/arrow_right.png", color="#ffd54f"),
    "game_flag/*": sprite(size=[120, 80], color="#90a4ae"),
    # Ranking rows, ladder badges and reward boxes.
    "head/*": sprite(size=[128, 128], image="sprites/disc.png", color="#b0bec5"),
    "ladder/*": sprite(size=[160, 160], image="sprites/disc.png", color="#ffb300"),
    "chest/*": sprite(size=[160, 160], image="sprites/disc.png", color="#8d6e63"),
    "rank/cell_bg*": sprite(color="#fff8e1", **PANEL),
    "rank/line_promotion": sprite(size=[1000, 24], color="#43a047"),
    "rank/line_relegation": sprite(size=[1000, 24], color="#e53935"),
}


def main():
    folder = os.path.join(ROOT, "sprites")
    os.makedirs(folder, exist_ok=True)
    for name, (w, h, pixel) in PICTURES.items():
        png(os.path.join(folder, name), w, h, pixel)
    rows = [" %s: %s" % (json.dumps(name), json.dumps(CATALOGUE[name], sort_keys=True)) for name in sorted(CATALOGUE)]
    with open(os.path.join(ROOT, "config", "sprites.json"), "w") as f:
        f.write("{\n" + ",\n".join(rows) + "\n}\n")


if __name__ == "__main__":
    main()
