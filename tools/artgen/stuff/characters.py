"""Characters: a pattern laid over the frog's skin, between the body layer and the belly (tinted).

The skin itself stays clear, so the frog's own colour (green, white in berserk, red when hurt) shows between the
marks. For the tiles, each picture also carries the frog's face: eyes, belly, smile and outline. On the frog these
fall exactly under the eye rings and the belly, or on the body's own lines, so only the pattern shows.
"glidy" is the bare frog: a tile picture only, nothing is laid over the frog for it."""
import math

from registry import CHARACTER, piece
from stufflib import *

CX, CY, BRX, BRY = BODY


def torso_clip():
    cid = uid("torso")
    shapes = f'<ellipse cx="{CX}" cy="{CY}" rx="{BRX}" ry="{BRY}"/>' + "".join(
        f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}"/>' for x, y, rx, ry in HEAD_BUMPS)
    return cid, f'<clipPath id="{cid}">{shapes}</clipPath>'


def face():
    """What the frog's own layers cover: eye stand-ins inside the eye rings, the belly, the smile, the outline."""
    eyes = "".join(f'<circle cx="{x}" cy="{y}" r="27" fill="{SHADE}" stroke="{OUT}" stroke-width="4"/>'
                   f'<circle cx="{x}" cy="{y}" r="19" fill="{HI}" stroke="{OUT}" stroke-width="3"/>'
                   f'<circle cx="{x + (2 if x < 128 else -2)}" cy="{y + 4}" r="9" fill="{OUT}"/>'
                   f'<circle cx="{x - 5}" cy="{y - 5}" r="4" fill="{HI}"/>' for x, y in EYES)
    outline = (f'<ellipse cx="{CX}" cy="{CY}" rx="{BRX}" ry="{BRY}" fill="none" stroke="{OUT}" stroke-width="{SW}"/>')
    belly = f'<path d="{BELLY_D}" fill="{BASE}" stroke="{OUT}" stroke-width="4.5" stroke-linejoin="round"/>'
    return outline + belly + stroke(frog.q(frog.SMILE), 5) + frog.NOSTRILS + eyes


def skin(pattern):
    cid, clip = torso_clip()
    return f'{clip}<g clip-path="url(#{cid})">{pattern}</g>{face()}'


def blob_d(cx, cy, r, wobble, n=9, rot=0):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rot
        rr = r * (1 + wobble[i % len(wobble)])
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.85))
    d = f"M{(pts[0][0] + pts[-1][0]) / 2:.1f},{(pts[0][1] + pts[-1][1]) / 2:.1f}"
    for i, p in enumerate(pts):
        q = pts[(i + 1) % n]
        d += f" Q{p[0]:.1f},{p[1]:.1f} {(p[0] + q[0]) / 2:.1f},{(p[1] + q[1]) / 2:.1f}"
    return d + " Z"


@piece("glidy", CHARACTER, icon=True, vb="20 6 216 216",
       defs='<filter id="green" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
            'values="0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 1 0"/></filter>')
def glidy():
    return (f'<g filter="url(#green)">' + "\n".join(frog.body()) + "\n".join(frog.bellymask()) + '</g>'
            + "\n".join(frog.details()))


def edge_x(y, side):
    """Where the body's outline is at height y, on the left (side -1) or the right (1)."""
    t = max(0.0, 1 - ((y - CY) / BRY) ** 2)
    return CX + side * BRX * math.sqrt(t)


# Where the skin shows between the eye rings, the ear plates, the mouth and the belly: the forehead under the
# antenna, the cheeks and the flanks. The patterns keep to these places.
COW = [(128, 114, 11, (0.1, -0.2, 0.15, -0.1, 0.2, 0, -0.15, 0.1, 0)), (78, 162, 17, (0.2, -0.1, 0.1, 0.25, -0.2, 0.1, 0, -0.1, 0.15)),
       (180, 132, 14, (-0.1, 0.2, 0.1, -0.2, 0.15, 0, 0.2, -0.1, 0.1)), (168, 186, 13, (0.15, 0, -0.2, 0.1, 0.2, -0.1, 0.1, 0, -0.15)),
       (100, 130, 7, (0, 0.2, -0.1, 0.1, -0.2, 0.15, 0, 0.1, -0.1)), (150, 164, 7, (0.1, -0.1, 0.2, 0, -0.1, 0.1, 0.2, -0.2, 0)),
       (96, 194, 8, (0.1, 0.1, -0.2, 0, 0.2, -0.1, 0.1, 0, 0))]


@piece("cow", CHARACTER, density=0.75)
def cow():
    patches = "".join(path(blob_d(x, y, r, w), BASE, SHADE, off=(-1.5, -2), sw=3.5) for x, y, r, w in COW)
    return skin(patches)


LEOPARD = [(128, 114, 6), (82, 126, 7), (174, 126, 7), (70, 156, 7.5), (186, 156, 7.5), (84, 176, 8), (172, 176, 8),
           (100, 190, 6), (156, 190, 6), (106, 130, 5.5), (150, 130, 5.5), (110, 164, 5.5), (146, 164, 5.5),
           (66, 136, 5), (190, 136, 5), (76, 194, 5), (180, 194, 5)]


@piece("leopard", CHARACTER, density=0.75)
def leopard():
    s = ""
    for i, (x, y, r) in enumerate(LEOPARD):
        s += f'<path d="{blob_d(x, y, r * 0.62, (0.1, -0.1, 0.2, 0, -0.15, 0.1, 0, 0.1, -0.1), 9, i)}" fill="{BASE}"/>'
        for a0 in (0, 2.1, 4.2):
            a = a0 + i
            x0, y0 = x + r * math.cos(a), y + r * math.sin(a) * 0.85
            x1, y1 = x + r * math.cos(a + 1.45), y + r * math.sin(a + 1.45) * 0.85
            s += stroke(f"M{x0:.1f},{y0:.1f} A{r},{r * 0.85:.1f} 0 0 1 {x1:.1f},{y1:.1f}", 3.8, OUT)
    return skin(s)


@piece("tiger", CHARACTER, density=0.75)
def tiger():
    s = ""
    for side in (1, -1):
        for y, ln, w in [(116, 22, 8), (131, 36, 11), (148, 42, 12), (165, 40, 12), (181, 32, 10), (195, 20, 8)]:
            x0 = edge_x(y, -side) - side * 4
            d = (f"M{x0:.1f},{y - w / 2} Q{x0 + side * ln * 0.6:.1f},{y - 2} {x0 + side * ln:.1f},{y + 3} "
                 f"Q{x0 + side * ln * 0.55:.1f},{y + 3} {x0:.1f},{y + w / 2} Z")
            s += f'<path d="{d}" fill="{BASE}" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
    for x, y, ln, w in [(128, 98, 28, 5), (116, 112, 14, 4), (140, 112, 14, 4)]:
        s += (f'<path d="M{x - w},{y} Q{x - 1},{y + ln * 0.6} {x},{y + ln} Q{x + 1},{y + ln * 0.6} {x + w},{y} Z" '
              f'fill="{BASE}" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>')
    return skin(s)


@piece("zombie", CHARACTER, density=0.75)
def zombie():
    scar = "M70,150 C78,142 86,138 96,136"
    stitches = "".join(stroke(f"M{x - 3},{y - 4} L{x + 3},{y + 4}", 2.2) for x, y in [(74, 146), (82, 141), (90, 137)])
    patch = path("M160,168 L188,162 L192,188 L166,194 Z", SHADE, MID, off=(-2, -2), sw=3.5)
    pstitch = "".join(stroke(f"M{x},{y} l3,-3", 2) for x, y in [(164, 172), (172, 168), (180, 166), (188, 176), (186, 186),
                                                                (172, 192)])
    scar2 = "M150,124 C158,126 166,130 172,136"
    stitches += "".join(stroke(f"M{x - 3},{y + 3} L{x + 3},{y - 3}", 2.2) for x, y in [(155, 125), (162, 128), (168, 132)])
    bandage = ('<g transform="rotate(-20 128 114)">' + path("M114,109 L142,109 L142,119 L114,119 Z", BASE, SHADE, off=(-1.5, -1.5), sw=3)
               + path("M123,100 L133,100 L133,128 L123,128 Z", BASE, SHADE, off=(-1.5, -1.5), sw=3) + '</g>')
    cross = "".join(f'<circle cx="{x}" cy="{y}" r="0.9" fill="{MID}"/>' for x, y in [(125, 112), (130, 116), (126, 117), (131, 111)])
    rot = "".join(f'<path d="{blob_d(x, y, r, (0.2, -0.1, 0.1, 0, -0.2, 0.1, 0.1, -0.1, 0))}" fill="{MID}" opacity="0.7"/>'
                  for x, y, r in [(176, 128, 7), (72, 180, 8), (184, 146, 4), (84, 116, 5)])
    return skin(rot + stroke(scar, 3) + stroke(scar2, 3) + stitches + patch + pstitch + bandage + cross)


@piece("circuit", CHARACTER, density=0.75)
def circuit():
    traces = ["M60,140 L78,140 L86,132 L96,132", "M60,160 L84,160 L92,168", "M64,184 L80,184 L88,176 L100,176",
              "M196,136 L176,136 L168,128 L160,128", "M196,164 L172,164", "M192,190 L176,190 L168,182 L156,182",
              "M116,84 L116,100 L122,106", "M140,84 L140,100 L134,106"]
    pads = [(96, 132), (92, 168), (100, 176), (160, 128), (122, 106), (134, 106), (156, 182)]
    s = "".join(stroke(t, 6.5) + stroke(t, 3, BASE) for t in traces)
    s += "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="{HI}" stroke="{OUT}" stroke-width="2.5"/>' for x, y in pads)
    chip = path("M164,154 L186,154 L186,174 L164,174 Z", DEEP, OUT, off=(-1.5, -1.5), sw=3)
    pins = "".join(stroke(f"M{x},150 L{x},154 M{x},174 L{x},178", 2.2, BASE) for x in (169, 175, 181))
    glow = f'<circle cx="169" cy="159" r="2" fill="{HI}"/>'
    return skin(s + pins + chip + glow)
