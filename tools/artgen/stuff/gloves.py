"""Gloves: one glove, the frog's left one; the game draws it a second time mirrored about the frog's centre line
for the right hand (the frog is symmetric, and the pivot sits on that line). Each glove comes twice: gripping
the seat in flight, and raised in a fist in the jump ("jumping_" + key). Tinted.

A glove is drawn once in the hand's own frame: x towards the frog's centre (where the thumb is), y towards the
fingertips; the flight and the jump place that frame on the hand."""
import math

from registry import GLOVES, jumping, piece
from stufflib import *


def frame_of(hand, up, angle):
    cx, cy = hand
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    sy = -1 if up else 1

    def tf(x, y):
        y *= sy
        return cx + c * x - s * y, cy + s * x + c * y
    return tf


FLY = frame_of(FLY_HAND, False, 8)      # fingertips down on the seat, forearm up towards the shoulder
JUMP = frame_of(JUMP_HAND, True, -14)    # fist up, forearm down towards the lifted shoulder


def P(tf, *segs):
    """Path data in the hand's frame: segs like ("M", x, y), ("C", x1, y1, x2, y2, x, y), ("Z",)."""
    out = []
    for cmd, *xy in segs:
        pts = [tf(xy[i], xy[i + 1]) for i in range(0, len(xy), 2)]
        out.append(cmd + " ".join(f"{x:.1f},{y:.1f}" for x, y in pts))
    return " ".join(out)


def blob(tf, cx, cy, rx, ry, n=16):
    """An ellipse in the hand's frame, as a closed path."""
    pts = [tf(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z"


def hi_at(tf, x, y, rx, ry, rot=-30):
    px, py = tf(x, y)
    return (px, py, rx, ry, rot, HI)


def two_ways(key, draw, density=1.5):
    piece(key, GLOVES, density=density)(lambda: draw(FLY))
    jumping(key)(lambda: draw(JUMP))


# ------------------------------------------------------------------ the five gloves
def oven_mitt(tf):
    mitt = P(tf, ("M", -12, -10), ("C", -16, 2, -13, 15, 0, 16), ("C", 12, 16, 14, 4, 12, -10), ("Z",))
    thumb = P(tf, ("M", 8, -6), ("C", 16, -6, 22, 2, 19, 8), ("C", 16, 12, 11, 8, 9, 2), ("Z",))
    quilt = "".join(stroke(P(tf, ("M", a, -12), ("L", a + 18, 16)), 1.8, SHADE) for a in (-22, -12, -2))
    quilt += "".join(stroke(P(tf, ("M", a, -12), ("L", a - 18, 16)), 1.8, SHADE) for a in (2, 12, 22))
    cuff = P(tf, ("M", -14, -21), ("L", 15, -21), ("L", 14, -9), ("L", -13, -9), ("Z",))
    loop = stroke(P(tf, ("M", -5, -21), ("C", -6, -30, 4, -30, 3, -21)), 2.6, OUT)
    return "\n".join([loop, path(thumb, BASE, SHADE, off=(-2, -2), sw=3.8),
                      path(mitt, BASE, SHADE, hi_at(tf, -5, -1, 3, 6), off=(-3, -3), sw=5, extra=quilt),
                      path(cuff, SHADE, MID, off=(-2, -2), sw=3.8),
                      stroke(P(tf, ("M", -12, -15), ("L", 13, -15)), 1.8, MID)])


def cartoon_glove(tf):
    fingers = "".join(path(P(tf, ("M", x - 4.5, -2), ("C", x - 5.5, 6, x - 5, 14 + d, x, 14 + d),
                             ("C", x + 5, 14 + d, x + 5.5, 6, x + 4.5, -2), ("Z",)),
                           BASE, SHADE, off=(-1.5, -1.5), sw=3.8) for x, d in ((-8, -1), (0, 2), (8, -1)))
    palm = P(tf, ("M", -13, -10), ("C", -14, 0, -12, 4, 0, 5), ("C", 12, 4, 14, 0, 13, -10), ("Z",))
    thumb = P(tf, ("M", 9, -6), ("C", 17, -4, 20, 4, 17, 9), ("C", 14, 11, 11, 6, 10, 2), ("Z",))
    cuff = P(tf, ("M", -16, -22), ("C", -8, -26, 10, -26, 17, -22), ("L", 15, -10), ("C", 8, -13, -7, -13, -14, -10), ("Z",))
    backlines = "".join(stroke(P(tf, ("M", x, -8), ("L", x * 1.1, 0)), 1.8, SHADE) for x in (-5, 0, 5))
    return "\n".join([fingers, path(palm, BASE, SHADE, hi_at(tf, -6, -5, 3, 2), off=(-2, -2), sw=5, extra=backlines),
                      path(thumb, BASE, SHADE, off=(-1.5, -1.5), sw=3.8),
                      path(cuff, BASE, SHADE, hi_at(tf, -8, -20, 4, 1.5, 0), off=(-2, -2), sw=4),
                      stroke(P(tf, ("M", -14, -16), ("C", -6, -19, 8, -19, 16, -16)), 1.8, SHADE)])


def boxing_glove(tf):
    glove = P(tf, ("M", -15, -8), ("C", -18, 4, -12, 18, 1, 18), ("C", 14, 18, 19, 6, 16, -8), ("Z",))
    thumb = P(tf, ("M", 12, -6), ("C", 20, -5, 23, 5, 18, 10), ("C", 14, 12, 12, 6, 12, 0), ("Z",))
    cuff = P(tf, ("M", -13, -22), ("L", 14, -22), ("L", 15, -7), ("L", -14, -7), ("Z",))
    lace = "".join(stroke(P(tf, ("M", -3, y), ("L", 4, y + 3)), 2.2, MID) + stroke(P(tf, ("M", 4, y), ("L", -3, y + 3)), 2.2, MID)
                   for y in (-19, -14))
    return "\n".join([path(thumb, BASE, SHADE, off=(-2, -2), sw=4),
                      path(glove, BASE, SHADE, hi_at(tf, -6, 2, 4, 7), off=(-4, -4), sw=3.8),
                      stroke(P(tf, ("M", 11, -4), ("C", 12, 2, 13, 6, 12, 10)), 2.2, SHADE),
                      path(cuff, HI, SHADE, off=(-2, -1), sw=4), lace])


def foam_finger(tf):
    fist = P(tf, ("M", -14, -12), ("C", -16, -2, -15, 8, -8, 10), ("L", 12, 10), ("C", 16, 6, 16, -4, 14, -12), ("Z",))
    finger = P(tf, ("M", -6, 8), ("C", -7, 18, -6, 28, -1, 30), ("C", 4, 30, 5, 18, 4, 8), ("Z",))
    knuckles = "".join(stroke(P(tf, ("M", x, 1), ("L", x, 9)), 2, SHADE) for x in (6, 10))
    one = P(tf, ("M", -5, -7), ("L", -1, -9), ("L", -1, 3), ("M", -4, 3), ("L", 2, 3))
    cuff = P(tf, ("M", -16, -24), ("L", 16, -24), ("L", 15, -11), ("L", -15, -11), ("Z",))
    return "\n".join([path(finger, BASE, SHADE, hi_at(tf, -3, 18, 1.5, 5, 0), off=(-2, -2), sw=4),
                      path(fist, BASE, SHADE, hi_at(tf, -8, -4, 3, 5, 0), off=(-3, -3), sw=5, extra=knuckles),
                      stroke(one, 3.2, MID),
                      path(cuff, SHADE, MID, off=(-2, -2), sw=3.8),
                      stroke(P(tf, ("M", -15, -17), ("L", 15, -17)), 2, MID)])


def gauntlet(tf):
    cuff = P(tf, ("M", -17, -27), ("L", 18, -27), ("L", 13, -11), ("L", -12, -11), ("Z",))
    back = P(tf, ("M", -13, -11), ("L", 13, -11), ("C", 15, -4, 14, 2, 12, 5), ("L", -11, 5), ("C", -13, 2, -14, -4, -13, -11), ("Z",))
    fingers = "".join(path(P(tf, ("M", x - 4, 4), ("L", x - 4.5, 14 + d), ("Q", x, 18 + d, x + 4.5, 14 + d), ("L", x + 4, 4), ("Z",)),
                           SHADE, MID, off=(-1.5, -1.5), sw=4) + stroke(P(tf, ("M", x - 4.3, 10 + d / 2), ("L", x + 4.3, 10 + d / 2)), 1.8, OUT)
                      for x, d in ((-8, -1), (0, 1), (8, -1)))
    thumb = P(tf, ("M", 11, -5), ("L", 19, -1), ("L", 18, 8), ("L", 12, 5), ("Z",))
    plates = "".join(stroke(P(tf, ("M", -12, y), ("L", 12, y)), 2, OUT) for y in (-5, 0))
    rivets = "".join(f'<circle cx="{tf(x, -19)[0]:.1f}" cy="{tf(x, -19)[1]:.1f}" r="2" fill="{HI}" stroke="{OUT}" stroke-width="1.5"/>'
                     for x in (-10, 11))
    return "\n".join([fingers, path(thumb, SHADE, MID, off=(-1.5, -1.5), sw=4),
                      path(back, BASE, SHADE, hi_at(tf, -5, -7, 4, 1.5, 0), off=(-2, -2), sw=4.5, extra=plates),
                      path(cuff, BASE, SHADE, hi_at(tf, -9, -22, 3, 1.5, 0), off=(-3, -2), sw=4),
                      stroke(P(tf, ("M", -15, -21), ("L", 16, -21)), 2, SHADE), rivets])


two_ways("oven_mitts", oven_mitt)
two_ways("cartoon_gloves", cartoon_glove)
two_ways("boxing_gloves", boxing_glove)
two_ways("foam_fingers", foam_finger)
two_ways("gauntlets", gauntlet)
