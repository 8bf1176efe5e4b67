"""Wings: a pair behind the frog, rooted at its back; the body hides the roots (drawn behind everything, even the
seat; tinted)."""
from registry import WINGS, piece
from stufflib import *


def fly_wing(d, veins, glint):
    cid = uid()
    return (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'
            f'<path d="{d}" fill="{HI}" opacity="0.62"/>'
            f'<g clip-path="url(#{cid})"><path d="M0,100 C40,120 80,130 120,140 L120,200 L0,200 Z" fill="{SHADE}" opacity="0.5"/>'
            + "".join(stroke(v, 2.5, MID) for v in veins)
            + f'<ellipse cx="{glint[0]}" cy="{glint[1]}" rx="12" ry="4" transform="rotate(20 {glint[0]} {glint[1]})" '
              f'fill="{HI}" opacity="0.9"/></g>'
            f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>')


@piece("fly_wings", WINGS, density=0.5)
def fly_wings():
    # the flies' own wings: a big pair swept up and a small pair below, both see-through
    big = fly_wing("M112,128 C90,96 56,62 28,58 C10,56 6,74 18,88 C36,108 76,124 112,138 Z",
                   ["M110,132 C84,110 52,80 26,66", "M100,126 C80,118 48,100 22,86", "M70,106 C62,94 56,80 54,68",
                    "M88,120 C80,110 74,98 72,88"], (40, 68))
    small = fly_wing("M110,146 C90,146 62,150 46,158 C36,164 40,174 52,172 C72,168 96,160 112,154 Z",
                     ["M108,150 C88,152 66,158 48,164", "M80,152 C76,158 72,164 68,168"], (58, 160))
    return mirror(small + big)


@piece("bat_wings", WINGS, density=0.5)
def bat_wings():
    d = ("M110,120 C92,94 58,64 16,58 C26,70 30,84 28,100 C40,96 52,98 58,112 C68,104 80,108 84,124 "
         "C92,120 102,124 108,136 Z")
    bones = "".join(stroke(b, 3, BASE) for b in ["M108,124 L18,60", "M104,122 L30,98", "M104,124 L58,110",
                                                   "M106,128 L84,122"])
    claw = f'<path d="M16,58 L8,50 L20,54 Z" fill="{BASE}" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
    return mirror(claw + path(d, MID, DEEP, (60, 76, 14, 4, 30, SHADE), off=(4, -6), sw=5, extra=bones))


@piece("butterfly_wings", WINGS, density=0.5)
def butterfly_wings():
    up = "M112,122 C96,80 66,40 34,38 C10,38 6,62 16,82 C28,104 70,118 112,132 Z"
    low = "M112,132 C86,134 54,146 44,168 C38,184 52,196 68,188 C88,178 104,158 114,140 Z"
    spots_up = (f'<circle cx="52" cy="68" r="13" fill="{HI}" stroke="{OUT}" stroke-width="3.5"/>'
                f'<circle cx="52" cy="68" r="6" fill="{DEEP}"/><circle cx="49" cy="65" r="2" fill="{HI}"/>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="{HI}" stroke="{OUT}" stroke-width="2"/>'
                          for x, y in [(22, 66), (26, 84), (40, 46), (86, 60)]))
    band_up = f'<path d="{up}" fill="none" stroke="{SHADE}" stroke-width="14"/>'
    spots_low = (f'<circle cx="64" cy="170" r="8" fill="{HI}" stroke="{OUT}" stroke-width="3"/>'
                 f'<circle cx="64" cy="170" r="3.5" fill="{DEEP}"/>')
    return mirror(path(low, SHADE, MID, off=(4, -4), sw=5, extra=spots_low)
                  + path(up, BASE, SHADE, (72, 62, 16, 6, -40, HI), off=(4, -5), sw=5, extra=band_up + spots_up))


@piece("angel_wings", WINGS, density=0.5)
def angel_wings():
    def feathers(y0, n, length, col, shade, hi=None):
        s = ""
        for i in range(n):
            t = i / max(1, n - 1)
            x = 108 - t * length
            y = y0 - 40 * t + 30 * t * t
            d = f"M{x + 12},{y - 10} C{x - 4},{y - 12} {x - 14},{y + 4} {x - 10},{y + 22} C{x},{y + 18} {x + 10},{y + 8} {x + 14},{y} Z"
            s += path(d, col, shade, hi, off=(3, -4), sw=4.5)
        return s
    top = ("M112,118 C96,86 60,52 22,48 C12,48 8,56 14,62 C34,70 60,90 80,108 Z")
    return mirror(feathers(150, 6, 78, SHADE, MID)
                  + feathers(132, 6, 84, BASE, SHADE)
                  + path(top, BASE, SHADE, (50, 60, 16, 4, 30, HI), off=(3, -4), sw=5))


@piece("jet_wings", WINGS, density=0.5)
def jet_wings():
    plate = "M110,118 L30,92 C20,90 14,98 18,106 L30,124 L64,140 L110,146 Z"
    flap = "M30,124 L64,140 L62,150 L26,134 Z"
    panels = stroke("M100,124 L34,102", 2.2, MID) + stroke("M80,118 L72,140", 2.2, MID)
    stripe = f'<path d="M52,103 L70,109 L62,132 L44,126 Z" fill="{MID}"/>'
    rivets = "".join(f'<circle cx="{x}" cy="{y}" r="2" fill="{HI}" stroke="{OUT}" stroke-width="1.5"/>'
                     for x, y in [(96, 131), (84, 127), (38, 110), (26, 104)])
    pod = "M38,112 C38,104 58,104 58,112 L58,142 C58,148 38,148 38,142 Z"
    nozzle = "M36,140 L60,140 L64,153 L32,153 Z"
    puff = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{HI}" stroke="{OUT}" stroke-width="3"/>'
                   for x, y, r in [(48, 164, 7.5), (40, 174, 5), (56, 175, 5.5)])
    return mirror(puff + path(nozzle, MID, DEEP, off=(-2, -2), sw=4.5)
                  + path(flap, SHADE, MID, off=(2, -2), sw=4.5)
                  + path(plate, BASE, SHADE, (54, 104, 22, 4, 18, HI), off=(3, -6), sw=5, extra=panels + stripe) + rivets
                  + path(pod, BASE, SHADE, (44, 120, 2.5, 8, 0, HI), off=(-4, 0), sw=5)
                  + stroke("M38,128 L58,128", 2.2, MID))
