"""Tattoos: on the belly, in the band between the open mouth's lowest point and the waistband (drawn over the
belly, under the mouth and the pants; tinted). They are wide rather than tall: that band is only about
14 units high in the middle."""
from registry import TATOO, piece
from stufflib import *

CX, CY = TATTOO_AT
SWT = 3.2   # tattoo ink line


def inked(d, base=BASE, shade=SHADE, hi=None, off=(-1.5, -1.5), sw=SWT):
    return path(d, base, shade, hi, off=off, sw=sw)


@piece("tattoo_heart", TATOO, density=2)
def tattoo_heart():
    h = (f"M{CX},{CY + 8} C{CX - 5},{CY + 4} {CX - 12},{CY} {CX - 11},{CY - 4} C{CX - 10},{CY - 9} {CX - 3},{CY - 9} "
         f"{CX},{CY - 5} C{CX + 3},{CY - 9} {CX + 10},{CY - 9} {CX + 11},{CY - 4} C{CX + 12},{CY} {CX + 5},{CY + 4} {CX},{CY + 8} Z")
    shaft_back = stroke(f"M{CX - 25},{CY + 6} L{CX - 8},{CY + 1}", 5.5) + stroke(f"M{CX - 25},{CY + 6} L{CX - 8},{CY + 1}", 2, MID)
    shaft_front = stroke(f"M{CX + 8},{CY - 2} L{CX + 20},{CY - 6}", 5.5) + stroke(f"M{CX + 8},{CY - 2} L{CX + 20},{CY - 6}", 2, MID)
    head = inked(f"M{CX + 18},{CY - 10} L{CX + 27},{CY - 8} L{CX + 21},{CY - 1} Z", SHADE, MID)
    feathers = "".join(inked(f"M{CX - 24 + dx},{CY + 6 - dx * 0.3:.1f} L{CX - 31 + dx},{CY + 1 - dx * 0.3:.1f} "
                             f"L{CX - 28 + dx},{CY + 9 - dx * 0.3:.1f} Z", BASE, SHADE, sw=2.4) for dx in (0, 5))
    return "\n".join([shaft_back, feathers, inked(h, BASE, SHADE, (CX - 6, CY - 4, 2.6, 1.6, -30, HI)), shaft_front, head])


@piece("tattoo_lightning", TATOO, density=2)
def tattoo_lightning():
    d = (f"M{CX - 26},{CY + 3} L{CX - 8},{CY - 8} L{CX - 7},{CY - 2} L{CX + 10},{CY - 9} L{CX + 8},{CY - 2} "
         f"L{CX + 27},{CY - 6} L{CX + 6},{CY + 7} L{CX + 7},{CY + 1} L{CX - 9},{CY + 8} L{CX - 8},{CY + 2} Z")
    return "\n".join([inked(d, BASE, SHADE, (CX - 4, CY - 4, 5, 1.2, -22, HI)),
                      sparkle(CX - 20, CY - 6, 4, HI, 2), sparkle(CX + 21, CY + 5, 3.4, HI, 2)])


@piece("tattoo_swallow", TATOO, density=2)
def tattoo_swallow():
    wing = (f"M{CX - 3},{CY - 1} C{CX - 10},{CY - 6} {CX - 20},{CY - 9} {CX - 27},{CY - 9} "
            f"C{CX - 22},{CY - 4} {CX - 18},{CY + 1} {CX - 10},{CY + 3} Z")
    body = (f"M{CX - 6},{CY - 2} C{CX - 4},{CY - 7} {CX + 4},{CY - 7} {CX + 6},{CY - 2} "
            f"C{CX + 6},{CY + 3} {CX + 3},{CY + 5} {CX + 2},{CY + 6} L{CX + 6},{CY + 10} L{CX},{CY + 7} "
            f"L{CX - 6},{CY + 10} L{CX - 2},{CY + 6} C{CX - 3},{CY + 5} {CX - 6},{CY + 3} {CX - 6},{CY - 2} Z")
    feather = stroke(f"M{CX - 12},{CY - 2} C{CX - 16},{CY - 4} {CX - 20},{CY - 5} {CX - 23},{CY - 6}", 1.6, MID)
    return "\n".join([mirror(inked(wing, BASE, SHADE) + feather, CX),
                      inked(body, SHADE, MID),
                      f'<ellipse cx="{CX}" cy="{CY}" rx="3.2" ry="3.6" fill="{HI}"/>',
                      f'<circle cx="{CX - 2}" cy="{CY - 3}" r="1.1" fill="{OUT}"/><circle cx="{CX + 2}" cy="{CY - 3}" r="1.1" fill="{OUT}"/>'])


@piece("tattoo_skull", TATOO, density=2)
def tattoo_skull():
    def bone(a, b):
        (x0, y0), (x1, y1) = a, b
        knobs = "".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="2.6" fill="{BASE}" stroke="{OUT}" stroke-width="2.2"/>'
                        for x, y in (a, b) for dx, dy in ((-1.6, -1.6), (1.6, 1.6)))
        return knobs + stroke(f"M{x0},{y0} L{x1},{y1}", 6.2) + stroke(f"M{x0},{y0} L{x1},{y1}", 2.8, BASE)
    skull = (f"M{CX - 9},{CY} C{CX - 10},{CY - 8} {CX - 5},{CY - 10} {CX},{CY - 10} C{CX + 5},{CY - 10} {CX + 10},{CY - 8} "
             f"{CX + 9},{CY} C{CX + 9},{CY + 3} {CX + 6},{CY + 4} {CX + 6},{CY + 5} L{CX + 5},{CY + 8} L{CX - 5},{CY + 8} "
             f"L{CX - 6},{CY + 5} C{CX - 6},{CY + 4} {CX - 9},{CY + 3} {CX - 9},{CY} Z")
    face = (f'<ellipse cx="{CX - 3.8}" cy="{CY - 1}" rx="2.8" ry="3" fill="{OUT}"/>'
            f'<ellipse cx="{CX + 3.8}" cy="{CY - 1}" rx="2.8" ry="3" fill="{OUT}"/>'
            f'<path d="M{CX},{CY + 2} L{CX - 1.4},{CY + 4.4} L{CX + 1.4},{CY + 4.4} Z" fill="{OUT}"/>'
            + stroke(f"M{CX - 2},{CY + 6} L{CX - 2},{CY + 8}", 1.4) + stroke(f"M{CX + 2},{CY + 6} L{CX + 2},{CY + 8}", 1.4))
    return "\n".join([bone((CX - 20, CY - 7), (CX + 20, CY + 7)), bone((CX - 20, CY + 7), (CX + 20, CY - 7)),
                      inked(skull, BASE, SHADE, (CX - 4, CY - 7, 3, 1.6, -20, HI)), face])


@piece("tattoo_fly", TATOO, density=2)
def tattoo_fly():
    wing = (f'<ellipse cx="{CX - 14}" cy="{CY - 3}" rx="12" ry="5.5" transform="rotate(12 {CX - 14} {CY - 3})" '
            f'fill="{HI}" stroke="{OUT}" stroke-width="{SWT}"/>'
            + stroke(f"M{CX - 6},{CY - 2} Q{CX - 14},{CY - 5} {CX - 22},{CY - 5}", 1.4, MID))
    legs = "".join(stroke(f"M{CX - 3},{CY + y} L{CX - 9},{CY + y + 3}", 1.8) for y in (1, 4))
    body = inked(f"M{CX},{CY - 6} C{CX + 7},{CY - 6} {CX + 7},{CY + 8} {CX},{CY + 8} C{CX - 7},{CY + 8} {CX - 7},{CY - 6} {CX},{CY - 6} Z",
                 SHADE, MID)
    stripes = stroke(f"M{CX - 4.5},{CY + 2} Q{CX},{CY + 3.5} {CX + 4.5},{CY + 2}", 1.4, DEEP) + \
        stroke(f"M{CX - 4},{CY + 5} Q{CX},{CY + 6.5} {CX + 4},{CY + 5}", 1.4, DEEP)
    head = f'<circle cx="{CX}" cy="{CY - 6}" r="4.6" fill="{BASE}" stroke="{OUT}" stroke-width="2.6"/>'
    xeyes = "".join(stroke(f"M{CX + dx - 1.3},{CY - 7.3} L{CX + dx + 1.3},{CY - 4.7} M{CX + dx + 1.3},{CY - 7.3} L{CX + dx - 1.3},{CY - 4.7}", 1.2)
                    for dx in (-1.9, 1.9))
    return "\n".join([mirror(wing + legs, CX), body, stripes, head, xeyes])
