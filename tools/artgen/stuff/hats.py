"""Hats: they sit on the tops of the two eye rings, around the antenna (drawn over the eyes and metal, tinted).
The antenna's ball stays visible above each hat: it is the beanie's bobble, the helmet's spike, the crown's jewel."""
from registry import HAT, piece
from stufflib import *

(LX, LY), (RX_, RY_) = EYES
TOP = LY - EYE_RING      # top of the eye rings: 61


@piece("beanie", HAT)
def beanie():
    dome = "M66,70 C64,40 94,28 128,28 C162,28 192,40 190,70 Z"
    ribs = "".join(stroke(f"M{x},{66} Q{x + (x - 128) * 0.08:.1f},{44} {128 + (x - 128) * 0.55:.1f},{33}", 2.5, SHADE)
                   for x in (84, 100, 116, 140, 156, 172))
    cuff = "M60,60 Q128,50 196,60 L196,78 Q128,68 60,78 Z"
    knit = "".join(stroke(f"M{x},{58 + abs(x - 128) * 0.02:.1f} L{x},{74 + abs(x - 128) * 0.02:.1f}", 2.5, SHADE)
                   for x in range(70, 190, 10))
    return "\n".join([
        path(dome, BASE, SHADE, (104, 42, 16, 6, -12, HI), off=(-6, -6), extra=ribs),
        path(cuff, BASE, SHADE, (90, 60, 18, 3, -4, HI), off=(-3, -4), extra=knit)])


@piece("cowboy_hat", HAT)
def cowboy_hat():
    brim = ("M34,48 C44,62 70,70 128,70 C186,70 212,62 222,48 C228,58 218,78 190,84 "
            "C160,90 96,90 66,84 C38,78 28,58 34,48 Z")
    crown = "M90,68 C88,50 92,36 104,32 C114,30 120,38 128,38 C136,38 142,30 152,32 C164,36 168,50 166,68 Z"
    band = "M90,60 Q128,66 166,60 L166,69 Q128,75 90,69 Z"
    return "\n".join([
        path(crown, BASE, SHADE, (106, 44, 6, 10, 10, HI), off=(-6, -4)),
        path(band, MID, DEEP, off=(0, -2), sw=4),
        f'<rect x="121" y="62" width="14" height="9" rx="2" fill="{SHADE}" stroke="{OUT}" stroke-width="3"/>',
        path(brim, BASE, SHADE, (60, 72, 14, 3, 14, HI), off=(0, -5))])


def horn(flip=False):
    d = "M76,58 C62,56 48,48 42,26 C40,18 44,12 48,10 C50,24 58,36 80,44 Z"
    h = path(d, BASE, SHADE, (52, 26, 3, 9, -30, HI), off=(-3, 3), sw=5)
    rings = stroke("M60,44 C58,48 60,52 64,52", 2.5, SHADE) + stroke("M50,32 C48,36 50,40 54,40", 2.5, SHADE)
    g = h + rings
    return f'<g transform="matrix(-1 0 0 1 256 0)">{g}</g>' if flip else g


@piece("viking_helmet", HAT)
def viking_helmet():
    dome = "M70,70 C68,44 94,32 128,32 C162,32 188,44 186,70 Z"
    band = "M66,58 Q128,50 190,58 L190,74 Q128,66 66,74 Z"
    ridge = "M122,33 L134,33 L134,58 L122,58 Z"
    rivets = "".join(f'<circle cx="{x}" cy="{64.5 - 3 * (1 - ((x - 128) / 62) ** 2):.1f}" r="2.6" fill="{HI}" '
                     f'stroke="{OUT}" stroke-width="1.8"/>' for x in (78, 98, 118, 138, 158, 178))
    return "\n".join([
        horn(), horn(True),
        path(dome, SHADE, MID, (100, 44, 14, 6, -14, HI), off=(-6, -6)),
        path(ridge, BASE, SHADE, off=(-2, 0), sw=4),
        path(band, BASE, SHADE, (92, 58, 16, 2.5, -4, HI), off=(-2, -3), sw=5),
        rivets])


@piece("top_hat", HAT)
def top_hat():
    # worn at an angle over the left eye, so the antenna stands free beside it
    crown = "M80,60 C80,40 78,24 76,10 L124,10 C122,24 120,40 120,60 Z"
    band = "M80,46 L120,46 L120,58 L80,58 Z"
    brim = "M54,58 C60,66 140,66 146,58 C150,66 142,74 100,74 C58,74 50,66 54,58 Z"
    top = f'<ellipse cx="100" cy="10" rx="24" ry="5" fill="{SHADE}" stroke="{OUT}" stroke-width="5"/>'
    body = "\n".join([
        path(crown, BASE, SHADE, (88, 24, 4, 12, 0, HI), off=(-6, 0)),
        path(band, MID, DEEP, off=(-4, 0), sw=4),
        stroke("M110,48 L110,56", 3, DEEP),
        top,
        path(brim, BASE, SHADE, (72, 64, 10, 2.5, 6, HI), off=(0, -4))])
    return f'<g transform="rotate(-12 100 66)">{body}</g>'


@piece("crown", HAT)
def crown():
    d = ("M72,74 L68,40 L88,54 L104,28 L116,52 L128,44 L140,52 L152,28 L168,54 L188,40 L184,74 "
         "Q128,66 72,74 Z")
    band = "M71,62 Q128,56 185,62 L184,74 Q128,66 72,74 Z"
    pearls = "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{HI}" stroke="{OUT}" stroke-width="3.5"/>'
                     for x, y in [(68, 38), (104, 26), (152, 26), (188, 38)])
    gems = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="5" fill="{DEEP}" stroke="{OUT}" stroke-width="3"/>'
                   f'<ellipse cx="{x - rx * 0.35:.1f}" cy="{y - 1.8}" rx="{rx * 0.35:.1f}" ry="1.6" fill="{HI}"/>'
                   for x, y, rx in [(90, 66.5, 6), (128, 63.5, 8), (166, 66.5, 6)])
    return "\n".join([
        path(d, BASE, SHADE, (92, 52, 4, 10, 20, HI), off=(-6, -5)),
        path(band, SHADE, MID, off=(-3, -2), sw=4),
        gems, pearls])
