#!/usr/bin/env python3
"""Draws the interface sprites into assets/Screens/Sprites as RGBA PNG files.

Every sprite is one entry of SPRITES at the end of this file: a name, a size in pixels and a list of
layers painted back to front. A layer is a shape (a signed distance in design units, negative inside)
and a colour; shapes are authored in a frame of `unit` pixels per design unit, so an icon drawn on a
100x100 frame can be written at any pixel size. Edges are anti-aliased from the distance.

  python3 tools/sprites/make_sprites.py            # writes every sprite
  python3 tools/sprites/make_sprites.py Coin Star  # writes only these
  python3 tools/sprites/make_sprites.py --check    # fails when a committed file differs

Only the standard library is used (zlib for the PNG stream).
"""

import argparse
import math
import multiprocessing
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------------------------
# Shapes: functions (x, y) -> signed distance, x to the right and y down, in design units.


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0.0):
    """A rectangle centred on (cx, cy) with half sizes hw, hh and rounded corners."""

    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return d


def segment(ax, ay, bx, by, width):
    """A stroke with round caps."""
    ex, ey = bx - ax, by - ay
    length2 = ex * ex + ey * ey

    def d(x, y):
        t = ((x - ax) * ex + (y - ay) * ey) / length2 if length2 > 0 else 0.0
        t = min(max(t, 0.0), 1.0)
        return math.hypot(x - ax - ex * t, y - ay - ey * t) - width / 2

    return d


def polyline(points, width):
    return union(*[segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)])


def polygon(points):
    n = len(points)

    def d(x, y):
        best = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
        sign = 1.0
        j = n - 1
        for i in range(n):
            px, py = points[i]
            qx, qy = points[j]
            ex, ey = qx - px, qy - py
            wx, wy = x - px, y - py
            t = min(max((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0), 1.0)
            best = min(best, (wx - ex * t) ** 2 + (wy - ey * t) ** 2)
            above, below, left = y >= py, y < qy, ex * wy > ey * wx
            if (above and below and left) or (not above and not below and not left):
                sign = -sign
            j = i
        return sign * math.sqrt(best)

    return d


def star_points(cx, cy, outer, inner, points=5, turn=0.0):
    corners = []
    for k in range(points * 2):
        angle = math.pi * k / points - math.pi / 2 + turn
        r = outer if k % 2 == 0 else inner
        corners.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return corners


def star(cx, cy, outer, inner=None, points=5):
    return polygon(star_points(cx, cy, outer, inner if inner is not None else outer * 0.45, points))


def heart(cx, cy, size):
    """A heart `size` wide, centred on (cx, cy)."""
    r = size * 0.27
    lobe_y = cy - size * 0.12
    return rounded(union(circle(cx - r * 0.95, lobe_y, r), circle(cx + r * 0.95, lobe_y, r),
                         polygon([(cx - r * 1.85, lobe_y + r * 0.35), (cx + r * 1.85, lobe_y + r * 0.35),
                                  (cx, cy + size * 0.42)])), size * 0.02)


def arc(cx, cy, r, width, start_deg, end_deg):
    """Part of a ring, between two angles measured clockwise from the right (y down)."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)
    ring = lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2
    caps = union(circle(cx + r * math.cos(a0), cy + r * math.sin(a0), width / 2),
                 circle(cx + r * math.cos(a1), cy + r * math.sin(a1), width / 2))

    def d(x, y):
        angle = math.atan2(y - cy, x - cx)
        span = (a1 - a0) % (2 * math.pi)
        inside = (angle - a0) % (2 * math.pi) <= span
        return min(ring(x, y) if inside else float("inf"), caps(x, y))

    return d


def gear(cx, cy, r, teeth, hole):
    parts = [circle(cx, cy, r * 0.78)]
    for k in range(teeth):
        a = 2 * math.pi * k / teeth
        c, s = math.cos(a), math.sin(a)
        parts.append(rotated(box(0, 0, r * 0.16, r * 0.2, r * 0.04), cx + c * r * 0.82, cy + s * r * 0.82, a))
    return subtract(union(*parts), circle(cx, cy, hole))


def rotated(shape, cx, cy, angle):
    """`shape` authored around the origin, turned by `angle` (radians) and moved to (cx, cy)."""
    c, s = math.cos(angle), math.sin(angle)
    return lambda x, y: shape(c * (x - cx) + s * (y - cy), -s * (x - cx) + c * (y - cy))


def union(*shapes):
    return lambda x, y: min(shape(x, y) for shape in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def intersect(*shapes):
    return lambda x, y: max(shape(x, y) for shape in shapes)


def grown(shape, amount):
    """The shape widened by `amount` (narrowed when negative)."""
    return lambda x, y: shape(x, y) - amount


def rounded(shape, amount):
    return grown(shape, amount)


def above(y0):
    """The half plane above the line y = y0."""
    return lambda x, y: y - y0


# ---------------------------------------------------------------------------------------------
# Colours (RGBA, 0..1) and layer helpers shared by the table.

WHITE = (1.0, 1.0, 1.0, 1.0)
DARK = (0.12, 0.12, 0.16, 1.0)
SHADE = (0.0, 0.0, 0.0, 0.28)
SHINE = (1.0, 1.0, 1.0, 0.22)
GOLD = (1.0, 0.78, 0.16, 1.0)
GOLD_EDGE = (0.78, 0.5, 0.05, 1.0)
GRAY_STAR = (0.36, 0.38, 0.44, 1.0)
GRAY_STAR_EDGE = (0.22, 0.23, 0.28, 1.0)
RED = (0.9, 0.22, 0.24, 1.0)
RED_EDGE = (0.58, 0.1, 0.12, 1.0)
GREEN = (0.28, 0.78, 0.34, 1.0)
GREEN_EDGE = (0.12, 0.48, 0.18, 1.0)


def darker(colour, k=0.62):
    return (colour[0] * k, colour[1] * k, colour[2] * k, colour[3])


def button(w, h, colour, edge=None):
    """A raised, rounded button filling a w x h sprite."""
    edge = edge or darker(colour)
    r = h * 0.32
    body = box(w / 2, h / 2 - h * 0.03, w / 2 - 4, h / 2 - h * 0.06 - 2, r)
    return [
        (box(w / 2, h / 2 + h * 0.03, w / 2 - 2, h / 2 - h * 0.03 - 2, r), edge),
        (body, edge),
        (grown(body, -h * 0.05), colour),
        (intersect(grown(body, -h * 0.09), above(h * 0.42)), SHINE),
    ]


def round_button(size, colour, edge=None):
    edge = edge or darker(colour)
    c = size / 2
    return [
        (circle(c, c + size * 0.02, c - 2), edge),
        (circle(c, c - size * 0.01, c - size * 0.07), colour),
        (intersect(circle(c, c - size * 0.01, c - size * 0.13), above(c * 0.85)), SHINE),
    ]


def panel(w, h, colour, edge, radius=48, header=None):
    layers = [
        (box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, radius), edge),
        (box(w / 2, h / 2, w / 2 - 14, h / 2 - 14, radius - 10), colour),
    ]
    if header:
        top = box(w / 2, h / 2, w / 2 - 14, h / 2 - 14, radius - 10)
        layers.append((intersect(top, above(header)), darker(colour, 0.85)))
    return layers


def star_layers(colour, edge):
    return [
        (rounded(star(50, 53, 44), 3), edge),
        (rounded(star(50, 53, 36), 2), colour),
        (intersect(rounded(star(50, 53, 30), 1), above(46)), SHINE),
    ]


def coin_layers():
    return [
        (circle(50, 50, 47), GOLD_EDGE),
        (circle(50, 50, 40), GOLD),
        (circle(50, 50, 31), darker(GOLD, 0.9)),
        (rounded(star(50, 52, 20, 9), 1), GOLD_EDGE),
        (intersect(circle(50, 50, 40), above(30), subtract(circle(50, 50, 40), circle(50, 50, 31))), SHINE),
    ]


def heart_layers(colour, edge):
    return [
        (grown(heart(50, 52, 92), 4), edge),
        (heart(50, 52, 84), colour),
        (intersect(heart(50, 52, 70), above(38)), SHINE),
    ]


def on_disc(colour, icon, edge=None):
    """A white icon on a coloured disc (100x100 frame)."""
    return [(circle(50, 51, 48), edge or darker(colour)), (circle(50, 49, 44), colour)] + [
        (shape, WHITE) for shape in icon
    ]


CROSS = [polyline([(30, 30), (70, 70)], 13), polyline([(70, 30), (30, 70)], 13)]
CHECK = [polyline([(26, 52), (43, 68), (74, 34)], 13)]
PLAY = [rounded(polygon([(38, 28), (74, 50), (38, 72)]), 3)]
HOME = [
    rounded(polygon([(50, 22), (78, 48), (22, 48)]), 2),
    subtract(box(50, 60, 20, 16, 2), box(50, 66, 6, 10)),
]
SOUND = [
    polygon([(22, 40), (34, 40), (50, 26), (50, 74), (34, 60), (22, 60)]),
    arc(52, 50, 12, 6, -50, 50),
    arc(52, 50, 23, 6, -50, 50),
]
MUSIC = [
    circle(34, 68, 10),
    circle(66, 62, 10),
    box(42, 45, 3.2, 23),
    box(74, 39, 3.2, 23),
    polygon([(39, 22), (77, 16), (77, 28), (39, 34)]),
]
VIBRATION = [
    subtract(box(50, 50, 15, 25, 5), box(50, 48, 9, 17, 1)),
    polyline([(20, 36), (14, 44), (20, 52), (14, 60)], 4.5),
    polyline([(80, 36), (86, 44), (80, 52), (86, 60)], 4.5),
]
NO_INTERNET = [
    arc(50, 72, 44, 8, 215, 325),
    arc(50, 72, 29, 8, 215, 325),
    arc(50, 72, 14, 8, 215, 325),
    circle(50, 72, 6),
]
LIGHTNING = [rounded(polygon([(56, 12), (28, 56), (48, 56), (42, 88), (72, 42), (52, 42)]), 2)]
VIDEO = [box(44, 50, 24, 18, 5), polygon([(64, 50), (84, 36), (84, 64)])]
LOCK = [subtract(box(50, 60, 24, 20, 5), circle(50, 58, 5)), arc(50, 40, 14, 7, 180, 360)]

ENEMY_HEAD = [
    subtract(circle(50, 46, 30), union(circle(39, 42, 7), circle(61, 42, 7))),
    box(50, 80, 20, 9, 4),
]
HAND = [
    rounded(box(56, 66, 20, 22, 10), 2),
    rounded(box(42, 34, 7, 26, 7), 1),
    rounded(box(72, 56, 6, 14, 6), 1),
]


def enemy_icon(colour, edge, eye):
    return [(circle(50, 50, 47), edge), (circle(50, 50, 42), colour),
            (circle(50, 46, 30), darker(colour, 0.7)), (circle(39, 42, 7), eye), (circle(61, 42, 7), eye),
            (box(50, 76, 16, 6, 3), darker(colour, 0.7))]


def level_preview(sky, ground):
    """A side view of a level room: walls, a ledge, the character on the floor and an enemy."""
    return [(box(160, 120, 158, 118, 14), darker(ground, 0.6)), (box(160, 116, 146, 100, 8), sky),
            (box(160, 204, 146, 14), ground), (box(220, 120, 50, 8, 3), ground),
            (circle(80, 176, 14), WHITE), (circle(236, 94, 13), RED), (circle(200, 178, 13), RED)]

def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) / 255 for i in (1, 3, 5)) + (1.0,)


def skin_frame(colour):
    """A shop tile: a thick rounded frame in `colour` around a dark well (256x256)."""
    return [(box(128, 128, 126, 126, 34), darker(colour)), (box(128, 126, 120, 120, 30), colour),
            (box(128, 128, 104, 104, 20), (0.16, 0.18, 0.26, 1)),
            (intersect(box(128, 126, 116, 116, 28), subtract(above(60), box(128, 128, 104, 104, 20))), SHINE)]


def skin_icon(colour):
    """A character's bust, body and head in its colour, on a light disc (100x100 frame)."""
    edge = darker(colour, 0.55)
    body = box(50, 86, 26, 22, 14)
    head = circle(50, 40, 21)
    return [(circle(50, 50, 48), (0.86, 0.9, 0.96, 1)),
            (intersect(grown(body, 3), circle(50, 50, 48)), edge), (intersect(body, circle(50, 50, 45)), colour),
            (grown(head, 3), edge), (head, colour), (circle(42, 38, 3.5), DARK), (circle(58, 38, 3.5), DARK),
            (intersect(circle(50, 40, 17), above(32)), SHINE)]


QUESTION = [arc(50, 38, 14, 10, 180, 90), segment(50, 52, 50, 60, 10), circle(50, 74, 6)]

# The shop's characters with the colours of their models.
SKIN_COLOURS = [("Basic", "#D7263D"), ("Ninja", "#2B2D42"), ("Knight", "#9AA5B1"), ("Pirate", "#8C5A2B"),
                ("Robot", "#5DA9E9"), ("Zombie", "#6A994E"), ("Alien", "#80ED99"), ("Cowboy", "#BC6C25"),
                ("Astronaut", "#F8F9FA"), ("Samurai", "#9D0208"), ("Viking", "#E9C46A"),
                ("Wizard", "#5A189A"), ("Clown", "#FF70A6"), ("Mummy", "#EDE0D4"), ("Skeleton", "#E5E5E5"),
                ("Diver", "#00B4D8"), ("King", "#FFD60A")]

# ---------------------------------------------------------------------------------------------
# The sprites: (name, width, height, layers, unit). `unit` is pixels per design unit; icons are
# drawn on a 100x100 frame. Add one entry per sprite; names are the file names under the output.

SPRITES = [
    # Buttons: wide for a label, round for an icon.
    ("ButtonGreen", 480, 160, button(480, 160, GREEN, GREEN_EDGE), 1),
    ("ButtonBlue", 480, 160, button(480, 160, (0.22, 0.55, 0.95, 1)), 1),
    ("ButtonYellow", 480, 160, button(480, 160, (1.0, 0.74, 0.16, 1)), 1),
    ("ButtonRed", 480, 160, button(480, 160, RED, RED_EDGE), 1),
    ("ButtonGray", 480, 160, button(480, 160, (0.55, 0.57, 0.62, 1)), 1),
    ("ButtonRound", 128, 128, round_button(128, (0.22, 0.55, 0.95, 1)), 1),
    # Icons on discs (close, settings, home, play, sound, music, vibration, rewarded video).
    ("IconClose", 128, 128, on_disc(RED, CROSS, RED_EDGE), 1.28),
    ("IconSettings", 128, 128,
     on_disc((0.3, 0.34, 0.44, 1), [gear(50, 49, 30, 8, 11)]), 1.28),
    ("IconHome", 128, 128, on_disc((0.22, 0.55, 0.95, 1), HOME), 1.28),
    ("IconPlay", 128, 128, on_disc(GREEN, PLAY, GREEN_EDGE), 1.28),
    ("IconSound", 128, 128, on_disc((0.96, 0.56, 0.14, 1), SOUND), 1.28),
    ("IconMusic", 128, 128, on_disc((0.62, 0.36, 0.9, 1), MUSIC), 1.28),
    ("IconVibration", 128, 128, on_disc((0.16, 0.7, 0.72, 1), VIBRATION), 1.28),
    ("IconVideo", 128, 128, on_disc((0.95, 0.3, 0.5, 1), VIDEO), 1.28),
    ("IconBooster", 128, 128, on_disc((0.98, 0.62, 0.1, 1), LIGHTNING), 1.28),
    ("IconLock", 128, 128, on_disc((0.4, 0.42, 0.48, 1), LOCK), 1.28),
    # Bare icons, tinted by the image colour where the template wants.
    ("NoInternet", 256, 256,
     [(shape, WHITE) for shape in NO_INTERNET] + [(segment(22, 22, 78, 84, 9), RED)], 2.56),
    ("Lightning", 128, 128, [(grown(LIGHTNING[0], 4), DARK), (LIGHTNING[0], GOLD)], 1.28),
    # Stars, coins, hearts.
    ("StarLight", 128, 128, star_layers(GOLD, GOLD_EDGE), 1.28),
    ("StarDark", 128, 128, star_layers(GRAY_STAR, GRAY_STAR_EDGE), 1.28),
    ("Coin", 128, 128, coin_layers(), 1.28),
    ("Heart", 128, 128, heart_layers(RED, RED_EDGE), 1.28),
    ("HeartEmpty", 128, 128, heart_layers(GRAY_STAR, GRAY_STAR_EDGE), 1.28),
    # Marks.
    ("MarkCheck", 128, 128, on_disc(GREEN, CHECK, GREEN_EDGE), 1.28),
    ("MarkCross", 128, 128, on_disc(RED, CROSS, RED_EDGE), 1.28),
    # Bars: a track and its fill, the same size so a filled image lines up with its track.
    ("BarBackground", 800, 64,
     [(box(400, 32, 398, 30, 30), DARK), (box(400, 32, 390, 22, 22), (0.26, 0.27, 0.33, 1))], 1),
    ("BarFill", 800, 64,
     [(box(400, 32, 390, 22, 22), GREEN), (intersect(box(400, 32, 384, 16, 16), above(28)), SHINE)], 1),
    # Panels.
    ("Panel", 880, 1000, panel(880, 1000, (0.95, 0.93, 0.88, 1), (0.32, 0.24, 0.18, 1)), 1),
    ("PanelHeader", 880, 1000,
     panel(880, 1000, (0.95, 0.93, 0.88, 1), (0.32, 0.24, 0.18, 1), header=170), 1),
    ("PanelDark", 880, 240, panel(880, 240, (0.0, 0.0, 0.0, 0.55), (0.0, 0.0, 0.0, 0.0), radius=60), 1),
    # White, for an image colour to tint (the toast's strip).
    ("PanelWhite", 880, 240, [(box(440, 120, 438, 118, 60), WHITE)], 1),
    ("Ribbon", 720, 160,
     [(polygon([(0, 40), (90, 40), (90, 140), (0, 140), (36, 90)]), darker(RED, 0.7)),
      (polygon([(720, 40), (630, 40), (630, 140), (720, 140), (684, 90)]), darker(RED, 0.7)),
      (box(360, 80, 290, 62, 12), RED_EDGE), (box(360, 76, 282, 54, 10), RED),
      (intersect(box(360, 76, 276, 48, 8), above(60)), SHINE)], 1),
    # The level flow's screens: enemy icons, the booster's ring, strip marks, the tutorial hand and
    # the home screen's level previews.
    ("EnemyAlive", 128, 128, enemy_icon(RED, RED_EDGE, WHITE), 1.28),
    ("EnemyDead", 128, 128, enemy_icon(GRAY_STAR, GRAY_STAR_EDGE, DARK), 1.28),
    ("Ring", 128, 128, [(subtract(circle(50, 50, 48), circle(50, 50, 38)), WHITE)], 1.28),
    ("Disc", 128, 128, [(circle(50, 50, 48), WHITE)], 1.28),
    ("Pill", 120, 44, [(box(60, 22, 58, 20, 20), WHITE)], 1),
    ("Hand", 128, 128, [(grown(shape, 4), DARK) for shape in HAND] + [(shape, WHITE) for shape in HAND], 1.28),
    ("LevelPreview1", 320, 240, level_preview((0.42, 0.66, 0.92, 1), (0.3, 0.36, 0.42, 1)), 1),
    ("LevelPreview2", 320, 240, level_preview((0.98, 0.74, 0.46, 1), (0.46, 0.34, 0.26, 1)), 1),
    ("LevelPreview3", 320, 240, level_preview((0.5, 0.8, 0.56, 1), (0.28, 0.42, 0.3, 1)), 1),
    ("LevelPreview4", 320, 240, level_preview((0.66, 0.52, 0.9, 1), (0.32, 0.28, 0.44, 1)), 1),
    # The skin shop.
    ("SkinFrameBlue", 256, 256, skin_frame((0.22, 0.55, 0.95, 1)), 1),
    ("SkinFrameYellow", 256, 256, skin_frame((1.0, 0.78, 0.16, 1)), 1),
    ("SkinQuestionMark", 128, 128, on_disc((0.4, 0.42, 0.48, 1), QUESTION), 1.28),
    ("SkinBanner", 256, 72, [(box(128, 36, 126, 34, 16), (0.0, 0.0, 0.0, 0.62))], 1),
    ("SkinSpecial", 96, 96, on_disc((0.62, 0.36, 0.9, 1), [rounded(star(50, 52, 30, 13), 2)]), 0.96),
    ("TabSelected", 300, 120, [(box(150, 64, 148, 58, 26), GOLD_EDGE), (box(150, 60, 140, 50, 22), GOLD)], 1),
    ("TabUnselected", 300, 120,
     [(box(150, 64, 148, 58, 26), (0.2, 0.22, 0.3, 1)), (box(150, 60, 140, 50, 22), (0.36, 0.4, 0.52, 1))], 1),
    # One icon per character, for its tile.
    *[("SkinIcon" + name, 128, 128, skin_icon(hex_colour(colour)), 1.28) for name, colour in SKIN_COLOURS],
    # The special-levels mode: the list's tiles, open and locked.
    ("SpecialTile", 220, 260, panel(220, 260, (0.56, 0.38, 0.92, 1), (0.3, 0.18, 0.52, 1), radius=32), 1),
    ("SpecialTileLocked", 220, 260, panel(220, 260, (0.42, 0.44, 0.5, 1), (0.24, 0.25, 0.3, 1), radius=32), 1),
    # The win streak: milestone faces (future or pending, the very next win, reached), the glow of
    # a reached milestone or a running streak, and the popups' tooltip button.
    ("WinStreakPending", 128, 128, on_disc((0.4, 0.42, 0.48, 1), [star(50, 50, 30, 14)]), 1.28),
    ("WinStreakCurrent", 128, 128, on_disc((0.22, 0.55, 0.95, 1), [star(50, 50, 30, 14)]), 1.28),
    ("WinStreakReached", 128, 128, on_disc(GOLD, [star(50, 50, 30, 14)], GOLD_EDGE), 1.28),
    ("WinStreakGlow", 128, 128,
     [(circle(50, 50, 49), (1.0, 0.86, 0.35, 0.25)), (circle(50, 50, 40), (1.0, 0.86, 0.35, 0.35)),
      (circle(50, 50, 30), (1.0, 0.9, 0.5, 0.45))], 1.28),
    ("WinStreakInfo", 128, 128,
     on_disc((0.22, 0.55, 0.95, 1), [circle(50, 28, 7), box(50, 60, 6, 20, 3)]), 1.28),
    # The daily reward.
    ("DailyCard", 230, 300, panel(230, 300, (0.26, 0.32, 0.56, 1), (0.12, 0.16, 0.32, 1), radius=28), 1),
    ("DailyGlow", 260, 330,
     [(box(130, 165, 128, 163, 40), (1.0, 0.86, 0.3, 0.35)), (box(130, 165, 116, 151, 32), (1.0, 0.9, 0.4, 0.3))], 1),
    ("Gem", 128, 128,
     [(rounded(polygon([(50, 10), (88, 40), (50, 92), (12, 40)]), 3), (0.12, 0.42, 0.7, 1)),
      (polygon([(50, 18), (80, 41), (50, 82), (20, 41)]), (0.4, 0.8, 1.0, 1)),
      (intersect(polygon([(50, 18), (80, 41), (50, 82), (20, 41)]), above(41)), SHINE)], 1.28),
    ("Gift", 128, 128,
     [(box(50, 62, 38, 30, 6), RED_EDGE), (box(50, 62, 33, 25, 4), RED),
      (box(50, 34, 42, 10, 4), RED_EDGE), (box(50, 62, 7, 30), GOLD), (box(50, 34, 7, 10), GOLD),
      (arc(38, 22, 10, 6, 180, 360), GOLD), (arc(62, 22, 10, 6, 180, 360), GOLD)], 1.28),
    ("PreviewBubble", 300, 140,
     [(box(150, 62, 148, 60, 24), (0.32, 0.24, 0.18, 1)), (box(150, 62, 140, 52, 18), (0.95, 0.93, 0.88, 1)),
      (polygon([(134, 118), (166, 118), (150, 138)]), (0.32, 0.24, 0.18, 1))], 1),
]

# ---------------------------------------------------------------------------------------------
# Rendering and PNG writing.


def render(width, height, layers, unit):
    """RGBA bytes, rows top to bottom, layers painted back to front with 'over'."""
    rgba = bytearray(width * height * 4)
    for py in range(height):
        y = (py + 0.5) / unit
        for px in range(width):
            x = (px + 0.5) / unit
            r = g = b = a = 0.0
            for shape, colour in layers:
                coverage = min(max(0.5 - shape(x, y) * unit, 0.0), 1.0)
                sa = coverage * colour[3]
                if sa <= 0.0:
                    continue
                out = sa + a * (1.0 - sa)
                r = (colour[0] * sa + r * a * (1.0 - sa)) / out
                g = (colour[1] * sa + g * a * (1.0 - sa)) / out
                b = (colour[2] * sa + b * a * (1.0 - sa)) / out
                a = out
            i = (py * width + px) * 4
            rgba[i:i + 4] = bytes((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))
    return bytes(rgba)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, rgba):
    stride = width * 4
    raw = b"".join(b"\x00" + rgba[row * stride:(row + 1) * stride] for row in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def png_pixels(data):
    """(width, height, RGBA) of a PNG this script wrote (8-bit RGBA, filter 0 on every row)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, width, height, stream = 8, 0, 0, b""
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            stream += body
        pos += 12 + length
    raw = zlib.decompress(stream)
    stride = width * 4
    if len(raw) != height * (stride + 1) or any(raw[row * (stride + 1)] for row in range(height)):
        return None
    return width, height, b"".join(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)] for row in range(height))


def render_entry(index):
    _, width, height, layers, unit = SPRITES[index]
    return render(width, height, layers, unit)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "Screens", "Sprites"))
    parser = argparse.ArgumentParser(description="Draws the interface sprites.")
    parser.add_argument("names", nargs="*", help="only these sprites (default: all)")
    parser.add_argument("--out", default=default_out, help="output folder (default: %(default)s)")
    parser.add_argument("--check", action="store_true", help="compare with the files in the output folder")
    args = parser.parse_args()

    names = [entry[0] for entry in SPRITES]
    if len(set(names)) != len(names):
        sys.exit("make_sprites: a sprite name is listed twice")
    unknown = [name for name in args.names if name not in names]
    if unknown:
        sys.exit("make_sprites: no sprite named " + ", ".join(unknown))

    os.makedirs(args.out, exist_ok=True)
    chosen = [i for i, entry in enumerate(SPRITES) if not args.names or entry[0] in args.names]
    # The shapes are closures, which only a forked worker can share; each sprite is drawn apart.
    with multiprocessing.get_context("fork").Pool() as pool:
        drawn = pool.map(render_entry, chosen)
    differ = []
    for index, rgba in zip(chosen, drawn):
        name, width, height, _, _ = SPRITES[index]
        path = os.path.join(args.out, name + ".png")
        if args.check:
            try:
                with open(path, "rb") as f:
                    saved = png_pixels(f.read())
            except OSError:
                saved = None
            if saved != (width, height, rgba):
                differ.append(path)
            continue
        with open(path, "wb") as f:
            f.write(png(width, height, rgba))
        print(path)
    if differ:
        sys.exit("make_sprites: out of date (run tools/sprites/make_sprites.py): " + ", ".join(differ))


if __name__ == "__main__":
    main()
