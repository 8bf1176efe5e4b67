#!/usr/bin/env python3
"""The in-level bonuses' pictures around the frog: the glass shield's dome, and the mini frog's three tinted layers.

glass_shield: untinted, drawn on the frog's 512x512 canvas so it sits over frog and cloud; clear glass with a dark
  rim and a bright inner line so it reads over light and dark backgrounds alike.
minifrog_body, minifrog_mouth, minifrog_upperlip: the robot frog's own drawing without its cloud, eyes, belly and
  metal folded into the body, every colour turned to its grey so the game's green tint colours it.
"""
import os
import re
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import *
import frog

PICS = {}   # name -> (title, width, height, ppu)


def grey(text):
    """Every #rrggbb (and #rgb) of an SVG fragment replaced by the grey of the same lightness."""
    def to_grey(m):
        h = m.group(1)
        if len(h) == 3:
            h = "".join(c * 2 for c in h)
        r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
        y = round(0.299 * r + 0.587 * g + 0.114 * b)
        return f"#{y:02x}{y:02x}{y:02x}"
    return re.sub(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", to_grey, text)


# ------------------------------------------------------------------ glass shield (untinted)
DOME = "M20,214 C14,140 30,40 128,14 C226,40 242,140 236,214 C236,240 190,250 128,250 C66,250 20,240 20,214 Z"
BASE = "M24,216 C40,236 86,242 128,242 C170,242 216,236 232,216"   # the bubble's lower lip, seen through


def glass_shield():
    """A glass bubble over the frog and its cloud."""
    defs = ('<linearGradient id="glass" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="#e8fbff" stop-opacity="0.42"/>'
            '<stop offset="0.5" stop-color="#9fe6ff" stop-opacity="0.14"/>'
            '<stop offset="1" stop-color="#5cc8f0" stop-opacity="0.34"/></linearGradient>'
            '<radialGradient id="rim" cx="0.5" cy="0.5" r="0.55">'
            '<stop offset="0.78" stop-color="#bff3ff" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#bff3ff" stop-opacity="0.55"/></radialGradient>')
    s = [f'<path d="{DOME}" fill="url(#glass)"/>',
         f'<path d="{DOME}" fill="url(#rim)"/>',
         # the big window reflection on the upper left and a thin one on the right
         '<path d="M46,176 C38,116 58,64 108,38 C80,72 62,118 60,176 C56,184 50,184 46,176 Z" fill="#ffffff" opacity="0.7"/>',
         '<path d="M212,96 C220,120 224,150 222,182" fill="none" stroke="#ffffff" stroke-width="6" '
         'stroke-linecap="round" opacity="0.75"/>',
         '<ellipse cx="104" cy="42" rx="14" ry="6" fill="#ffffff" opacity="0.85" transform="rotate(-28 104 42)"/>',
         f'<path d="{BASE}" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.6"/>',
         # the rim: dark ink for bright skies, a pale glassy line inside it for dark ones
         f'<path d="{DOME}" fill="none" stroke="{OUT}" stroke-width="7" stroke-linejoin="round" opacity="0.9"/>',
         f'<path d="{DOME}" fill="none" stroke="#c8f6ff" stroke-width="3" stroke-linejoin="round" '
         'transform="translate(128 132) scale(0.965) translate(-128 -132)"/>',
         sparkle(70, 60, 9, "#ffffff", 2.5), sparkle(196, 70, 6, "#ffffff", 2), sparkle(214, 222, 5, "#ffffff", 2)]
    return s, defs


# ------------------------------------------------------------------ mini frog (tinted)
def minifrog_body():
    return [grey("\n".join(frog.body())), grey("\n".join(frog.bellymask())), grey("\n".join(frog.details()))]


def minifrog_mouth():
    return [grey("\n".join(frog.mouth()))]


def minifrog_upperlip():
    return [grey("\n".join(frog.upperlip()))]


LAYERS = {
    "glass_shield": ("Glass shield around the frog", glass_shield, 512, 140),
    "minifrog_body": ("Mini frog: body, eyes and metal (tinted)", minifrog_body, 256, 128),
    "minifrog_mouth": ("Mini frog: open mouth (tinted)", minifrog_mouth, 256, 128),
    "minifrog_upperlip": ("Mini frog: upper lip over the open mouth (tinted)", minifrog_upperlip, 256, 128),
}

if __name__ == "__main__":
    for name, (title, fn, size, _) in LAYERS.items():
        reset()
        out = fn()
        body, defs = out if isinstance(out, tuple) else (out, "")
        frame = frog.FRAME if name.startswith("minifrog") else ""
        text = f'<g {frame}>\n' + "\n".join(body) + '\n</g>'
        write(name, svg(size, size, "0 0 256 256", text, title, defs))
