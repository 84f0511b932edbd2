#!/usr/bin/env python3
"""Writes the sprite catalogue resources/config/sprites.json and its pictures under resources/sprites/.

Deterministic: run it again after changing the shapes or the palette below. A sprite is a name with a pixel
size and either a picture (white or coloured, tinted by the sprite's colour and then by the image's) or a flat
colour. Pictures are small: a renderer stretches gradients over the screen and slices the rounded panel."""
import colorsys
import json
import math
import os
import struct
import zlib

from gen_flags import FLAG_SIZE, FLAGS, flag_colour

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


def segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - ax - t * vx, py - ay - t * vy)


def badge(strokes, size=64, width=0.07):
    """A white disc with a mark cut out of it, so the button under it shows through the mark. Strokes are
    segments in 0..1 coordinates (y down); the mark keeps clear of the middle, which stays opaque."""
    def pixel(x, y):
        r = size / 2
        u, v = (x + 0.5) / size, (y + 0.5) / size
        d = min(segment_distance(u, v, *s) for s in strokes)
        cut = coverage((d - width) * size)
        return (255, 255, 255, 255 * coverage(math.hypot(x + 0.5 - r, y + 0.5 - r) - (r - 2)) * (1 - cut))
    return pixel


TICK = [(0.22, 0.62, 0.40, 0.80), (0.40, 0.80, 0.80, 0.40)]
CROSS = [(0.24, 0.24, 0.40, 0.40), (0.60, 0.60, 0.76, 0.76), (0.76, 0.24, 0.60, 0.40), (0.40, 0.60, 0.24, 0.76)]
# A close button's full cross, its arms meeting in the middle.
CLOSE = [(0.30, 0.30, 0.70, 0.70), (0.70, 0.30, 0.30, 0.70)]
PAUSE = [(0.38, 0.28, 0.38, 0.72), (0.62, 0.28, 0.62, 0.72)]
# A face: two eyes and a smile.
FACE = [(0.36, 0.34, 0.36, 0.44), (0.64, 0.34, 0.64, 0.44), (0.28, 0.60, 0.40, 0.72), (0.40, 0.72, 0.60, 0.72),
        (0.60, 0.72, 0.72, 0.60)]
# The lobby's tabs: an envelope, a bow, a target's cross-hair, a cart and a cup.
TAB_ICONS = {
    "inbox": [(0.22, 0.32, 0.78, 0.32), (0.78, 0.32, 0.78, 0.68), (0.78, 0.68, 0.22, 0.68), (0.22, 0.68, 0.22, 0.32),
              (0.22, 0.32, 0.50, 0.52), (0.50, 0.52, 0.78, 0.32)],
    "equip": [(0.40, 0.20, 0.62, 0.35), (0.62, 0.35, 0.66, 0.50), (0.66, 0.50, 0.62, 0.65), (0.62, 0.65, 0.40, 0.80),
              (0.40, 0.20, 0.40, 0.80), (0.25, 0.50, 0.78, 0.50)],
    "match": [(0.50, 0.18, 0.50, 0.82), (0.18, 0.50, 0.82, 0.50), (0.30, 0.30, 0.70, 0.30), (0.70, 0.30, 0.70, 0.70),
              (0.70, 0.70, 0.30, 0.70), (0.30, 0.70, 0.30, 0.30)],
    "shop": [(0.18, 0.28, 0.30, 0.28), (0.30, 0.28, 0.38, 0.62), (0.38, 0.62, 0.74, 0.62), (0.74, 0.62, 0.80, 0.38),
             (0.80, 0.38, 0.33, 0.38), (0.40, 0.74, 0.42, 0.76), (0.70, 0.74, 0.72, 0.76)],
    "rank": [(0.30, 0.24, 0.70, 0.24), (0.30, 0.24, 0.36, 0.52), (0.70, 0.24, 0.64, 0.52), (0.36, 0.52, 0.64, 0.52),
             (0.50, 0.52, 0.50, 0.70), (0.36, 0.76, 0.64, 0.76)],
}


# A padlock (shackle and body) and a video's play mark, as badges on a career cell.
LOCK = [(0.36, 0.46, 0.36, 0.34), (0.36, 0.34, 0.44, 0.24), (0.44, 0.24, 0.56, 0.24), (0.56, 0.24, 0.64, 0.34),
        (0.64, 0.34, 0.64, 0.46), (0.30, 0.48, 0.70, 0.48), (0.70, 0.48, 0.70, 0.78), (0.70, 0.78, 0.30, 0.78),
        (0.30, 0.78, 0.30, 0.48), (0.50, 0.58, 0.50, 0.66)]
VIDEO = [(0.38, 0.30, 0.38, 0.70), (0.38, 0.30, 0.72, 0.50), (0.38, 0.70, 0.72, 0.50)]
# Two crossed arrows, heads up: the career's extra arrows.
ARROWS = [(0.22, 0.86, 0.74, 0.18), (0.74, 0.18, 0.56, 0.22), (0.74, 0.18, 0.70, 0.36), (0.22, 0.86, 0.14, 0.74),
          (0.30, 0.90, 0.22, 0.86), (0.78, 0.86, 0.26, 0.18), (0.26, 0.18, 0.44, 0.22), (0.26, 0.18, 0.30, 0.36),
          (0.78, 0.86, 0.86, 0.74), (0.70, 0.90, 0.78, 0.86)]
# The social login's mark: a lower-case f.
FACEBOOK_F = [(0.62, 0.22, 0.52, 0.22), (0.52, 0.22, 0.45, 0.30), (0.45, 0.30, 0.45, 0.80), (0.32, 0.45, 0.62, 0.45)]


def head(x, y, size=128):
    """A player's stand-in portrait: a light disc with a darker head and shoulders."""
    r = size / 2
    px, py = x + 0.5, y + 0.5
    ground = coverage(math.hypot(px - r, py - r) - (r - 2))
    figure = max(coverage(math.hypot(px - r, py - 0.40 * size) - 0.18 * size),
                 coverage(math.hypot((px - r) / 1.35, py - 0.98 * size) - 0.30 * size))
    shade = 255 - 110 * figure
    return (shade, shade, shade, 255 * ground)


def strokes(lines, size=64, width=0.06):
    """White strokes on a clear ground: an icon a button's face carries."""
    def pixel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        d = min(segment_distance(u, v, *s) for s in lines)
        return (255, 255, 255, 255 * coverage((d - width) * size))
    return pixel


# A 5 x 7 pixel face for the initials of the neutral item tiles: rows top first, "#" lit.
GLYPHS = {
    "A": ".###.#...##...#######...##...##...#",
    "B": "####.#...##...#####.#...##...#####.",
    "C": ".#####....#....#....#....#.....####",
    "D": "####.#...##...##...##...##...#####.",
    "E": "######....#....####.#....#....#####",
    "F": "######....#....####.#....#....#....",
    "G": ".#####....#....#.####...##...#.####",
    "H": "#...##...##...#######...##...##...#",
    "I": "#####..#....#....#....#....#..#####",
    "J": "....#....#....#....##...##...#.###.",
    "K": "#...##..#.#.#..##...#.#..#..#.#...#",
    "L": "#....#....#....#....#....#....#####",
    "M": "#...###.###.#.##...##...##...##...#",
    "N": "#...###..##.#.##..###...##...##...#",
    "O": ".###.#...##...##...##...##...#.###.",
    "P": "####.#...##...#####.#....#....#....",
    "Q": ".###.#...##...##...##.#.##..#..##.#",
    "R": "####.#...##...#####.#.#..#..#.#...#",
    "S": ".#####....#.....###.....#....#####.",
    "T": "#####..#....#....#....#....#....#..",
    "U": "#...##...##...##...##...##...#.###.",
    "V": "#...##...##...##...##...#.#.#...#..",
    "W": "#...##...##...##...##.#.###.###...#",
    "X": "#...##...#.#.#...#...#.#.#...##...#",
    "Y": "#...##...#.#.#...#....#....#....#..",
    "Z": "#####....#...#...#...#...#....#####",
    "?": ".###.#...#....#...#...#.........#..",
}


def tile(letter, size=128):
    """The neutral tile of an item the catalogue has no picture for: a light panel with its initial."""
    glyph = "." * 35 if letter == " " else GLYPHS.get(letter, GLYPHS["?"])
    cell = 10  # glyph pixels are 10 x 10 tile pixels: 50 x 70 in the middle

    def pixel(x, y):
        panel = rounded(x * 64 // size, y * 64 // size)
        gx, gy = (x - (size - 5 * cell) // 2) // cell, (y - (size - 7 * cell) // 2) // cell
        if 0 <= gx < 5 and 0 <= gy < 7 and glyph[gy * 5 + gx] == "#":
            return (55, 71, 79, 255)
        return (panel[0] * 0.93, panel[1] * 0.93, panel[2] * 0.93, panel[3])
    return pixel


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


# Seven-segment digits: segment -> (x0, y0, x1, y1) on a 64 x 96 cell; which segments each digit lights.
SEGMENTS = {"a": (12, 6, 52, 16), "b": (46, 10, 56, 46), "c": (46, 50, 56, 86), "d": (12, 80, 52, 90),
            "e": (8, 50, 18, 86), "f": (8, 10, 18, 46), "g": (12, 43, 52, 53)}
DIGIT_SEGMENTS = ["abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"]


def number(text):
    """White seven-segment digits with a dark outline, one 64 x 96 cell per digit."""
    def pixel(x, y):
        cell, cx = divmod(x, 64)
        lit = DIGIT_SEGMENTS[int(text[cell])]
        inside = edge = False
        for name in lit:
            x0, y0, x1, y1 = SEGMENTS[name]
            if x0 <= cx < x1 and y0 <= y < y1:
                inside = True
            elif x0 - 3 <= cx < x1 + 3 and y0 - 3 <= y < y1 + 3:
                edge = True
        if inside:
            return (255, 255, 255, 255)
        return (60, 30, 10, 255) if edge else (0, 0, 0, 0)
    return (64 * len(text), 96, pixel)


def cross(x, y, size=128):
    """A miss: a white cross."""
    u, v = x + 0.5 - size / 2, y + 0.5 - size / 2
    d = min(abs(u - v), abs(u + v)) / math.sqrt(2)
    inside = max(abs(u), abs(v)) < size / 2 - 10
    return (255, 255, 255, 255 * coverage(d - 10) if inside else 0)


def bullseye(x, y, size=128):
    """A bull's eye: the target's rings."""
    r = size / 2
    d = math.hypot(x + 0.5 - r, y + 0.5 - r)
    if d >= r - 2:
        return (0, 0, 0, 0)
    return hex_rgb(RING_COLOURS[min(int(d / ((r - 2) / 5)), 4)]) + (255,)


def chest(x, y, size=128):
    """A box's stand-in: a light chest (tinted by its colour) with a darker lid seam, bands and clasp."""
    u, v = (x + 0.5) / size, (y + 0.5) / size

    def box(x0, y0, x1, y1, r):
        qx, qy = max(x0 + r - u, u - (x1 - r), 0), max(y0 + r - v, v - (y1 - r), 0)
        return coverage((math.hypot(qx, qy) - r) * size)
    body = max(box(0.10, 0.36, 0.90, 0.88, 0.05), box(0.10, 0.16, 0.90, 0.46, 0.14))
    seam = box(0.10, 0.44, 0.90, 0.50, 0.0)
    bands = max(box(0.24, 0.16, 0.32, 0.88, 0.0), box(0.68, 0.16, 0.76, 0.88, 0.0))
    clasp = box(0.42, 0.40, 0.58, 0.60, 0.03)
    shade = 255 - 120 * max(seam, bands * 0.6, clasp)
    return (shade, shade, shade, 255 * body)


def ring(x, y, size=128, width=10):
    """A frame round a head: a white ring on the disc's edge, empty inside."""
    r = size / 2
    d = math.hypot(x + 0.5 - r, y + 0.5 - r)
    return (255, 255, 255, 255 * min(coverage(d - (r - 2)), coverage((r - 2 - width) - d)))


def star(x, y, size=128):
    """A five-pointed star (a rank badge, a star earned)."""
    cx, cy = x + 0.5 - size / 2, size / 2 - (y + 0.5)
    angle = math.atan2(cy, cx) - math.pi / 2
    sector = (angle % (2 * math.pi / 5)) / (2 * math.pi / 5)
    # The outline's radius runs from a point (outer) to a notch (inner) and back within each fifth.
    outer, inner = size / 2 - 3, size / 5
    t = abs(sector - 0.5) * 2
    edge = inner + (outer - inner) * t ** 1.6
    return (255, 255, 255, 255 * coverage(math.hypot(cx, cy) - edge))


def scope(x, y, size=128, width=9):
    """A sight's reticle: a ring with a cross through its centre, short of the ring."""
    r = size / 2
    u, v = x + 0.5 - r, y + 0.5 - r
    d = math.hypot(u, v)
    ring_ink = min(coverage(d - (r - 4)), coverage((r - 4 - width) - d))
    arm = r - 4 - width - 6
    cross_ink = coverage(min(abs(u), abs(v)) - width / 2) if max(abs(u), abs(v)) < arm else 0
    return (255, 255, 255, 255 * max(ring_ink, cross_ink))


# Pictures: file name -> (width, height, pixel function).
PICTURES = {
    "rounded.png": (64, 64, rounded),
    "disc.png": (128, 128, disc),
    "spinner.png": (128, 128, spinner),
    "arrow_left.png": (64, 64, triangle(True)),
    "arrow_right.png": (64, 64, triangle(False)),
    "logo.png": (512, 256, logo),
    "tick.png": (64, 64, badge(TICK)),
    "cross.png": (64, 64, badge(CROSS)),
    "close.png": (64, 64, badge(CLOSE, width=0.06)),
    "pause.png": (64, 64, badge(PAUSE, width=0.06)),
    "face.png": (64, 64, badge(FACE, width=0.05)),
    "head.png": (128, 128, head),
    "chest.png": (128, 128, chest),
    "ring.png": (128, 128, ring),
    "star.png": (128, 128, star),
    "scope.png": (128, 128, scope),
    "lock.png": (64, 64, badge(LOCK, width=0.05)),
    "video.png": (64, 64, badge(VIDEO, width=0.05)),
    "facebook.png": (64, 64, strokes(FACEBOOK_F, width=0.07)),
    "arrows.png": (128, 128, strokes(ARROWS, size=128, width=0.035)),
    "grad_login.png": (8, 256, gradient([(0, "#4aa8e8"), (0.55, "#bfe3f7"), (0.62, "#7cc05a"), (1, "#3d7f2a")])),
    "grad_loading.png": (8, 256, gradient([(0, "#0d3b4f"), (1, "#06141c")])),
    "grad_normal.png": (8, 256, gradient([(0, "#2f80c8"), (1, "#123a66")])),
    "grad_match.png": (8, 256, gradient([(0, "#b23a48"), (1, "#3b1030")])),
    "grad_wheel.png": (8, 256, gradient([(0, "#6a3fb5"), (1, "#241045")])),
    "grad_superwheel.png": (8, 256, gradient([(0, "#f0a030"), (1, "#7a3b08")])),
    "score_miss.png": (128, 128, cross),
    "score_bull.png": (128, 128, bullseye),
}
PICTURES.update({"num_%d.png" % n: number(str(n)) for n in range(12)})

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
    "common/btn_orange": sprite(color="#e65100", **PANEL),  # white labels read on it at 3.8:1
    "common/tip_banner": sprite(color="#000000b4", **PANEL),
    "common/btn_close": sprite(size=[96, 96], image="sprites/close.png", color="#e53935"),
    "common/unlock_icon": sprite(size=[160, 160], image="sprites/disc.png", color="#ffc107"),
    "common/loading_circle": sprite(size=[128, 128], image="sprites/spinner.png"),
    "common/arrow_left": sprite(size=[64, 64], image="sprites/arrow_left.png", color="#ffd54f"),
    "common/arrow_right": sprite(size=[64, 64], image="sprites/arrow_right.png", color="#ffd54f"),
    # The stand-by flag, Taiwan's "TPE" picture and the flag cell's selection frame; the nations below.
    "game_flag/AC": sprite(size=FLAG_SIZE, color="#90a4ae"),
    "game_flag/TPE": sprite(size=FLAG_SIZE, color="#1e3a8a"),
    "common/flag_frame": sprite(color="#ffb300", **PANEL),
    "common/field_bg": sprite(color="#ffffff", **PANEL),
    "login/btn_facebook": sprite(color="#3b5998", **PANEL),
    "login/btn_guest": sprite(color="#e65100", **PANEL),
    "login/icon_facebook": sprite(size=[64, 64], image="sprites/facebook.png"),
    "notice/notice_bg": sprite(color="#fff4e0", **PANEL),
    "notice/notice_header": sprite(color="#c0392b", **PANEL),
    "license/license_bg": sprite(color="#fff4e0", **PANEL),
    "license/license_header": sprite(color="#2e7d32", **PANEL),
    "license/text_bg": sprite(color="#ffffff", **PANEL),
    "license/icon_accept": sprite(size=[64, 64], image="sprites/tick.png"),
    "license/icon_cancel": sprite(size=[64, 64], image="sprites/cross.png"),
    "common/coin": sprite(size=[64, 64], image="sprites/disc.png", color="#ffca28"),
    "common/arrows": sprite(size=[128, 128], image="sprites/arrows.png", color="#8d6e63"),
    "common/cash": sprite(size=[64, 64], image="sprites/disc.png", color="#66bb6a"),
    "common/coin_big": sprite(size=[320, 320], image="sprites/disc.png", color="#ffb300"),
    "common/cash_big": sprite(size=[320, 320], image="sprites/disc.png", color="#43a047"),
    "common/reward_glow": sprite(size=[700, 700], image="sprites/disc.png", color="#fff59d70"),
    "battle/top_bg": sprite(color="#00000080", **PANEL),
    "battle/detail_bg": sprite(color="#000000e6", **PANEL),
    "battle/star": sprite(size=[72, 72], image="sprites/star.png", color="#ffd54f"),
    "battle/light_red": sprite(size=[96, 96], image="sprites/disc.png", color="#e53935"),
    "battle/light_yellow": sprite(size=[96, 96], image="sprites/disc.png", color="#fdd835"),
    "battle/light_blue": sprite(size=[96, 96], image="sprites/disc.png", color="#1e88e5"),
    "battle/btn_pause": sprite(size=[120, 120], image="sprites/pause.png", color="#546e7a"),
    "battle/aim_canbuy": sprite(size=[150, 150], image="sprites/scope.png", color="#26a69a"),
    "battle/aim_inuse": sprite(size=[150, 150], image="sprites/scope.png", color="#ef5350"),
    "battle/zhunxing": sprite(size=[160, 160], image="sprites/spinner.png", color="#76ff03"),
    "guide/hand": sprite(size=[200, 200], image="sprites/disc.png", color="#ffffffcc"),
    "battle/wind_bg": sprite(size=[64, 64], color="#00000099", image="sprites/rounded.png",
                             border=[24, 24, 24, 24]),
    "battle/wind_arrow": sprite(size=[96, 96], image="sprites/arrow_right.png", color="#4fc3f7"),
    "battle/score_bot": sprite(size=[420, 60], color="#ffb300", image="sprites/rounded.png",
                               border=[24, 24, 24, 24]),
    # The duel: the warning frames, the emoji bubbles and picker, the cups and the shoot-off panel.
    "battle/warn_frame": sprite(color="#e5393580", **PANEL),
    "battle/hunting_warn": sprite(color="#ff6f0080", **PANEL),
    "battle/emoji_bubble": sprite(size=[180, 180], image="sprites/disc.png", color="#ffffffe0"),
    "battle/btn_emoji": sprite(size=[120, 120], image="sprites/face.png", color="#fdd835"),
    "battle/cup": sprite(size=[160, 160], image="sprites/tab_rank.png", color="#ffc107"),
    "battle/cup_empty": sprite(size=[160, 160], image="sprites/tab_rank.png", color="#ffffff8c"),
    "battle/red_mark": sprite(size=[80, 80], image="sprites/disc.png", color="#e53935"),
    "battle/progress": sprite(size=[600, 30], color="#76ff03"),
    "battle/shootoff_bg": sprite(color="#000000b4", **PANEL),
    "battle/head_default": sprite(size=[128, 128], image="sprites/head.png", color="#90a4ae"),
    # Ranking rows, ladder badges and reward boxes.
    "head/*": sprite(size=[128, 128], image="sprites/head.png", color="#b0bec5"),
    "ladder/*": sprite(size=[160, 160], image="sprites/disc.png", color="#ffb300"),
    "chest/*": sprite(size=[160, 160], image="sprites/disc.png", color="#8d6e63"),
    "chest/slot_bg": sprite(size=[160, 160], image="sprites/disc.png", color="#37474f"),
    "rank/cell_bg*": sprite(color="#fff8e1", **PANEL),
    # The career map: level cells, their badges, the star bar.
    "map/*": sprite(size=[160, 160], image="sprites/disc.png", color="#8bc34a"),
    # The star bar: a dark track, so the fill shows the stars earned and the white thresholds under it read.
    "map/bar*": sprite(color="#0d2b4e", **PANEL),
    "map/bar_fill": sprite(color="#ffb300", **PANEL),
    "map/lock": sprite(size=[160, 160], image="sprites/lock.png", color="#455a64"),
    "map/video": sprite(size=[160, 160], image="sprites/video.png", color="#1e88e5"),
    # The mystery shop: a title banner per tab (the Chinese ones apart) and the two boxes.
    "mystery/title_cn_*": sprite(color="#c62828", **PANEL),
    "mystery/title_*": sprite(color="#6a1b9a", **PANEL),
    "mystery/box_gold": sprite(size=[300, 300], image="sprites/disc.png", color="#ffc107"),
    "mystery/box_bronze": sprite(size=[300, 300], image="sprites/disc.png", color="#a1887f"),
    "mystery/video": sprite(size=[80, 80], image="sprites/disc.png", color="#29b6f6"),
    "rank/line_promotion": sprite(size=[1000, 24], color="#43a047"),
    "rank/line_relegation": sprite(size=[1000, 24], color="#e53935"),
}

# The score pictures: 0 to 11 points, and per language the pictures of a miss (0) and of a bull's eye (11).
SCORE_LANGUAGES = ["Chinese", "Chinese (Traditional)", "English", "German", "Japanese", "Korean", "Portuguese",
                   "Spanish", "Turkish"]
for n in range(12):
    w, h, _ = PICTURES["num_%d.png" % n]
    CATALOGUE["score/game_battle_num%d" % n] = sprite(size=[w, h], image="sprites/num_%d.png" % n)
for i, language in enumerate(SCORE_LANGUAGES):
    tint = "#%02x%02xff" % (255 - 8 * i, 255 - 4 * i)
    CATALOGUE["score/%s/game_battle_num0" % language] = sprite(size=[128, 128], image="sprites/score_miss.png",
                                                               color="#e53935")
    CATALOGUE["score/%s/game_battle_num11" % language] = sprite(size=[128, 128], image="sprites/score_bull.png",
                                                                color=tint)

# The box opening: the closed and opened box of each of the 13 box levels (White to Chest_15), its lights and
# shadow, and the pieces of its reveal panels.
BOX_COLOURS = ["#eceff1", "#7e57c2", "#66bb6a", "#42a5f5", "#ef5350", "#ffca28", "#26c6da", "#8d6e63",
               "#ffd700", "#78909c", "#ff7043", "#ec407a", "#5c6bc0"]
for level, colour in enumerate(BOX_COLOURS, start=1):
    CATALOGUE["chest/box_%d" % level] = sprite(size=[300, 300], image="sprites/chest.png", color=colour)
    CATALOGUE["chest/box_open_%d" % level] = sprite(size=[300, 300], image="sprites/rounded.png", color=colour)
CATALOGUE.update({
    "chest/light_low": sprite(size=[560, 560], image="sprites/disc.png", color="#fff59d60"),
    "chest/light_high": sprite(size=[640, 640], image="sprites/disc.png", color="#ffd54f70"),
    "chest/shadow": sprite(size=[320, 90], image="sprites/disc.png", color="#00000060"),
    "common/mask": sprite(size=[64, 64], color="#ffffff"),
    "common/red_dot": sprite(size=[64, 64], image="sprites/disc.png", color="#e53935"),
    "common/up_arrow": sprite(size=[64, 64], image="sprites/arrow_right.png", color="#76ff03"),
    "common/bar_bg": sprite(color="#37474f", **PANEL),
    "common/bar_fill": sprite(color="#76ff03", **PANEL),
})

# The box of each server quality as the ladder, rank rows and the match result ask for it ("chest/ui_chest_"
# quality + 2, closed and open), the home slots' box of each normal and asymmetric quality, the card packs of
# the box information and the stars of a slot.
for n in range(2, 22):
    colour = BOX_COLOURS[(n - 2) % len(BOX_COLOURS)]
    CATALOGUE["chest/ui_chest_%d" % n] = sprite(size=[300, 300], image="sprites/chest.png", color=colour)
    CATALOGUE["chest/ui_chest_%d_open" % n] = sprite(size=[300, 300], image="sprites/rounded.png", color=colour)
for n in range(1, 11):
    CATALOGUE["chest/slot_box_%d" % n] = sprite(size=[200, 200], image="sprites/chest.png",
                                                color=BOX_COLOURS[(n - 1) % len(BOX_COLOURS)])
for n in range(1, 10):
    CATALOGUE["chest/slot_asy_%d" % n] = sprite(size=[200, 200], image="sprites/chest.png",
                                                color=BOX_COLOURS[(n + 9) % len(BOX_COLOURS)])
# An empty slot: a black disc, so its labels read at the slot's fade.
CATALOGUE["chest/slot_empty"] = sprite(size=[200, 200], image="sprites/disc.png", color="#000000")
for quality, colour in [("common", "#90caf9"), ("rare", "#ce93d8"), ("legend", "#ffb74d")]:
    CATALOGUE["chest/card_" + quality] = sprite(color=colour, **dict(PANEL, size=[160, 220]))
for n in range(1, 4):
    CATALOGUE["chest/star_%d" % n] = sprite(size=[72, 72], image="sprites/star.png", color="#ffd54f")

# Heads: one colour each round the wheel; their frames (0 none to see, then one per ladder rank) as rings;
# the ladder's seven rank badges as stars from bronze to red.
for n in range(31):
    r, g, b = colorsys.hsv_to_rgb((n * 0.381966) % 1.0, 0.35, 0.95)
    CATALOGUE["head/head_%d" % n] = sprite(size=[128, 128], image="sprites/head.png",
                                           color="#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255)))
RANK_COLOURS = ["#a1887f", "#b0bec5", "#ffd54f", "#4dd0e1", "#7986cb", "#ba68c8", "#e53935", "#ff8f00"]
for n, colour in enumerate(RANK_COLOURS):
    CATALOGUE["head/head_frame_%d" % n] = sprite(size=[140, 140], image="sprites/ring.png", color=colour)
for n, colour in enumerate(RANK_COLOURS[:7]):
    CATALOGUE["ladder/ladder_%d" % n] = sprite(size=[160, 160], image="sprites/star.png", color=colour)

# The career map's cell, the current level's mark, the box on a cell and the map's backdrop.
CATALOGUE.update({
    "map/level": sprite(size=[160, 160], image="sprites/disc.png", color="#8bc34a"),
    "map/current": sprite(size=[180, 180], image="sprites/ring.png", color="#ffeb3b"),
    "map/box_slot": sprite(size=[120, 120], image="sprites/chest.png", color="#8d6e63"),
    "map/scroll_bg": sprite(size=SCREEN, image="sprites/grad_normal.png"),
})

# The match reward card of each box quality.
for quality, colour in [("green", "#43a047"), ("blue", "#1e88e5"), ("yellow", "#fdd835"), ("red", "#e53935")]:
    CATALOGUE["reward/card_" + quality] = sprite(color=colour, **dict(PANEL, size=[300, 400]))

for n, code in enumerate(FLAGS):
    CATALOGUE["game_flag/" + code] = sprite(size=FLAG_SIZE, color=flag_colour(n))

# The AR game: the score badges of the blue, yellow and red balloons and the phone of the floor guide.
for n, colour in [(1, "#42a5f5"), (2, "#fdd835"), (3, "#e53935")]:
    w, h, _ = PICTURES["num_%d.png" % n]
    CATALOGUE["ar/score_%d" % n] = sprite(size=[w, h], image="sprites/num_%d.png" % n, color=colour)
CATALOGUE["ar/guide_phone"] = sprite(size=[120, 220], image="sprites/rounded.png", color="#eceff1")
CATALOGUE["ar/kill_badge"] = sprite(size=[300, 300], image="sprites/disc.png", color="#ffb300")
CATALOGUE["ar/kill_icon"] = sprite(size=[70, 70], image="sprites/cross.png", color="#e53935")

# The inbox row's envelope, unopened and opened.
CATALOGUE["mail/close"] = sprite(size=[128, 128], image="sprites/rounded.png", color="#ffb74d")
CATALOGUE["mail/open"] = sprite(size=[128, 128], image="sprites/rounded.png", color="#fff3e0")

# The eight emojis in their enum order, one colour each.
EMOJI_COLOURS = ["#e53935", "#8e24aa", "#43a047", "#fdd835", "#1e88e5", "#fb8c00", "#00acc1", "#6d4c41"]
for n, colour in enumerate(EMOJI_COLOURS):
    CATALOGUE["emoji/emoji_%d" % n] = sprite(size=[128, 128], image="sprites/face.png", color=colour)

# Equipment frames by quality (Normal to Legend) and one icon per catalogue item.
QUALITY_COLOURS = ["#9e9e9e", "#42a5f5", "#ab47bc", "#ffa726"]
for quality, colour in enumerate(QUALITY_COLOURS, start=1):
    CATALOGUE["equip/frame_%d" % quality] = sprite(color=colour, **PANEL)
CATALOGUE["equip/frame_0"] = sprite(color="#ffd54f", **PANEL)  # the frame of coins and cash
def english_names():
    """Term -> English text of the localisation table (its second column)."""
    import csv
    with open(os.path.join(ROOT, "config", "localization.csv"), encoding="utf-8-sig") as f:
        return {row[0]: row[1] for row in csv.reader(f) if len(row) > 1}


def initial(text):
    for c in text.upper():
        if c in GLYPHS and c != "?":
            return c
    return "?"


NAMES = english_names()
with open(os.path.join(ROOT, "config", "category.json")) as f:
    for item in json.load(f):
        # Light, so that it reads on the frame of its quality; the tile shows the item's initial.
        colour = mix((255, 255, 255), hex_rgb(QUALITY_COLOURS[min(max(item["quality"], 1), 4) - 1]), 0.25)
        letter = initial(NAMES.get(item["name"], item["name"]))
        PICTURES["tile_%s.png" % letter.replace("?", "unknown")] = (128, 128, tile(letter))
        CATALOGUE["icon/%d" % item["id"]] = sprite(size=[128, 128],
                                                  image="sprites/tile_%s.png" % letter.replace("?", "unknown"),
                                                  color="#%02x%02x%02x" % tuple(int(round(c)) for c in colour))
# The run-time stand-in for a name the catalogue lacks, drawn with the name's initial over it.
PICTURES["tile.png"] = (128, 128, tile(" "))

for name, lines in TAB_ICONS.items():
    PICTURES["tab_%s.png" % name] = (64, 64, strokes(lines))
    CATALOGUE["home/tab_" + name] = sprite(size=[64, 64], image="sprites/tab_%s.png" % name)

# The Wi-Fi lobby's backdrop, one per scene style.
CATALOGUE["lobby/wifi_bg_old"] = sprite(size=SCREEN, image="sprites/grad_normal.png")
CATALOGUE["lobby/wifi_bg_new"] = sprite(size=SCREEN, image="sprites/grad_match.png")

# Arena 1's scene picture on its cell, one per scene style.
CATALOGUE["entry/scene1_old"] = sprite(size=[600, 340], image="sprites/grad_normal.png")
CATALOGUE["entry/scene1_new"] = sprite(size=[600, 340], image="sprites/grad_match.png")

# The wheels' turning disc: round, so its turned bounds stay clear of the titles.
CATALOGUE["wheel/disc"] = sprite(size=[700, 700], image="sprites/disc.png", color="#3a4a5a")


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
