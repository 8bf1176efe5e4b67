"""Pants: over the lower body, from below the belly's widest point to the tops of the legs (drawn over the
frog's metal knee bolts, tinted)."""
from registry import PANTS, piece
from stufflib import *

W0, W1 = 86, 170        # waistband ends, at the body's sides
HEM = 216               # the leg hems, over the tops of the feet; the toes stay out
CROTCH = 205


def briefs_d(waist=WAIST_Y, hem=HEM, flare=0):
    """Shorts: a waistband following the belly's round bottom, two legs over the feet and the crotch between."""
    return (f"M{W0 - flare},{waist - 2} Q128,{waist + 6} {W1 + flare},{waist - 2} "
            f"C{W1 + 5 + flare},{waist + 8} {W1 + 7 + flare},{hem - 8} {W1 + 6 + flare},{hem} "
            f"Q{152},{hem + 4} {136},{hem - 1} Q{131},{CROTCH + 4} 128,{CROTCH} Q{125},{CROTCH + 4} {120},{hem - 1} "
            f"Q{104},{hem + 4} {W0 - 6 - flare},{hem} C{W0 - 7 - flare},{hem - 8} {W0 - 5 - flare},{waist + 8} {W0 - flare},{waist - 2} Z")


def waistband(d_top=WAIST_Y, h=6):
    return path(f"M{W0 - 1},{d_top - 3} Q128,{d_top + 5} {W1 + 1},{d_top - 3} L{W1 + 2},{d_top + h - 3} "
                f"Q128,{d_top + h + 5} {W0 - 2},{d_top + h - 3} Z", SHADE, MID, off=(0, -1.5), sw=4)


def hems(hem=HEM):
    return (stroke(f"M{W0 - 4},{hem - 5} Q104,{hem - 1} 121,{hem - 5}", 2.2, SHADE)
            + stroke(f"M{W1 + 4},{hem - 5} Q152,{hem - 1} 135,{hem - 5}", 2.2, SHADE))


@piece("swim_trunks", PANTS, density=1.5)
def swim_trunks():
    d = briefs_d()
    stripes = "".join(f'<path d="M{x},190 L{x + 5},190 L{x + 5 + 3 * s},222 L{x + 3 * s},222 Z" fill="{MID}"/>'
                      for x, s in ((86, -1), (94, -1), (157, 1), (165, 1)))
    return "\n".join([path(d, BASE, SHADE, (104, 203, 9, 2.5, 6, HI), off=(-4, -3), sw=5, extra=stripes + hems()),
                      waistband(),
                      stroke("M124,198 Q122,204 118,206", 2.2), stroke("M132,198 Q134,204 138,206", 2.2)])


def heart(cx, cy, s, col=MID):
    return (f'<path d="M{cx},{cy + 4 * s} C{cx - 6 * s},{cy} {cx - 5 * s},{cy - 5 * s} {cx - 2 * s},{cy - 5 * s} '
            f'C{cx - 0.5 * s},{cy - 5 * s} {cx},{cy - 3.5 * s} {cx},{cy - 3 * s} C{cx},{cy - 3.5 * s} {cx + 0.5 * s},{cy - 5 * s} '
            f'{cx + 2 * s},{cy - 5 * s} C{cx + 5 * s},{cy - 5 * s} {cx + 6 * s},{cy} {cx},{cy + 4 * s} Z" fill="{col}"/>')


@piece("heart_boxers", PANTS, density=1.5)
def heart_boxers():
    d = briefs_d(hem=HEM + 2, flare=3)
    hearts = "".join(heart(x, y, 1.2) for x, y in [(98, 204), (114, 200), (142, 200), (158, 204), (90, 214),
                                                   (107, 212), (149, 212), (166, 214), (128, 201)])
    return "\n".join([path(d, BASE, SHADE, (104, 203, 9, 2.5, 6, HI), off=(-4, -3), sw=5, extra=hearts + hems(HEM + 2)),
                      waistband(),
                      f'<circle cx="128" cy="{WAIST_Y + 9}" r="1.8" fill="{OUT}"/>',
                      stroke(f"M128,{WAIST_Y + 5} L128,{WAIST_Y + 13}", 2.2)])


@piece("kilt", PANTS, density=1.5)
def kilt():
    d = f"M{W0 - 2},{WAIST_Y - 2} Q128,{WAIST_Y + 6} {W1 + 2},{WAIST_Y - 2} L{W1 + 10},{HEM + 2} Q128,{HEM + 10} {W0 - 10},{HEM + 2} Z"
    tartan = "".join(f'<rect x="{x}" y="180" width="5" height="50" fill="{MID}" opacity="0.8"/>' for x in range(78, 180, 14))
    tartan += "".join(f'<rect x="60" y="{y}" width="140" height="4" fill="{MID}" opacity="0.8"/>' for y in (202, 212))
    tartan += "".join(f'<rect x="{x}" y="180" width="1.6" height="50" fill="{DEEP}"/>' for x in range(85, 180, 14))
    pleats = "".join(stroke(f"M{x},{WAIST_Y + 6} L{x + (x - 128) * 0.18:.1f},{HEM + 4}", 2, DEEP) for x in range(96, 170, 12))
    pin = (f'<rect x="150" y="{WAIST_Y + 6}" width="4" height="12" rx="1.5" fill="{HI}" stroke="{OUT}" stroke-width="2"/>'
           f'<circle cx="152" cy="{WAIST_Y + 20}" r="2.5" fill="{HI}" stroke="{OUT}" stroke-width="2"/>')
    return "\n".join([path(d, BASE, SHADE, off=(-4, -3), sw=5, extra=tartan + pleats), waistband(), pin])


@piece("tutu", PANTS, density=1.5)
def tutu():
    def frill(y, rx, n, col, shade, drop):
        """A ring of tulle standing out flat from the waist, its edge in scallops."""
        d = f"M{128 - rx * 0.55:.1f},{WAIST_Y - 3} Q128,{WAIST_Y + 4} {128 + rx * 0.55:.1f},{WAIST_Y - 3} "
        d += f"Q{128 + rx},{y - drop} {128 + rx},{y} "
        for i in range(n):
            x0 = 128 + rx - 2 * rx * i / n
            x1 = 128 + rx - 2 * rx * (i + 1) / n
            d += f"Q{(x0 + x1) / 2:.1f},{y + 9} {x1:.1f},{y} "
        d += f"Q{128 - rx},{y - drop} {128 - rx * 0.55:.1f},{WAIST_Y - 3} Z"
        return path(d, col, shade, off=(-3, -3), sw=4.5)
    pleats = "".join(stroke(f"M{128 + dx * 0.3:.1f},{WAIST_Y + 6} L{128 + dx},{HEM - 4}", 1.8, SHADE) for dx in (-50, -30, -10, 10, 30, 50))
    return "\n".join([frill(HEM - 2, 74, 9, SHADE, MID, 12), frill(HEM - 7, 64, 8, BASE, SHADE, 10), pleats,
                      waistband(WAIST_Y, 5),
                      f'<path d="M122,{WAIST_Y + 1} L128,{WAIST_Y + 5} L134,{WAIST_Y + 1} L134,{WAIST_Y + 9} L128,{WAIST_Y + 5} L122,{WAIST_Y + 9} Z" '
                      f'fill="{HI}" stroke="{OUT}" stroke-width="2.4" stroke-linejoin="round"/>'])


@piece("super_briefs", PANTS, density=1.5)
def super_briefs():
    d = (f"M{W0},{WAIST_Y - 2} Q128,{WAIST_Y + 6} {W1},{WAIST_Y - 2} C{W1 + 4},{WAIST_Y + 8} {W1 + 5},{WAIST_Y + 14} {W1 + 4},{WAIST_Y + 18} "
         f"Q150,{WAIST_Y + 14} 138,{HEM - 1} L118,{HEM - 1} Q106,{WAIST_Y + 14} {W0 - 4},{WAIST_Y + 18} "
         f"C{W0 - 5},{WAIST_Y + 14} {W0 - 4},{WAIST_Y + 8} {W0},{WAIST_Y - 2} Z")
    belt = path(f"M{W0 - 3},{WAIST_Y - 5} Q128,{WAIST_Y + 3} {W1 + 3},{WAIST_Y - 5} L{W1 + 3},{WAIST_Y + 3} "
                f"Q128,{WAIST_Y + 11} {W0 - 3},{WAIST_Y + 3} Z", MID, DEEP, off=(0, -2), sw=4.5)
    buckle = path(star(128, WAIST_Y + 3, 10, 4.4), HI, SHADE, off=(-1.5, -1.5), sw=3)
    return "\n".join([path(d, BASE, SHADE, (110, 204, 10, 2.5, 4, HI), off=(-4, -3), sw=5), belt, buckle])
