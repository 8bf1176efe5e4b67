"""The "nothing worn" pictures of the tiles and lists: an empty slot holding the faint dashed outline of what the
category would put on the frog. They are never drawn on the frog. Greys, so the tile's tint suits them."""
from registry import GLASSES, GLOVES, HAT, PANTS, TATOO, WINGS, jumping, piece
from stufflib import *

DASH = f'fill="{HI}" fill-opacity="0.28" stroke="{MID}" stroke-width="7" stroke-dasharray="12 9" stroke-linecap="round" stroke-linejoin="round"'


def slot(inner):
    return (f'<rect x="14" y="14" width="228" height="228" rx="40" fill="{HI}" fill-opacity="0.18" '
            f'stroke="{SHADE}" stroke-width="6"/>' + inner)


def dashed(d):
    return f'<path d="{d}" {DASH}/>'


@piece("no_glasses", GLASSES, icon=True)
def no_glasses():
    return slot(f'<circle cx="84" cy="132" r="40" {DASH}/><circle cx="172" cy="132" r="40" {DASH}/>'
                + dashed("M118,112 Q128,100 138,112"))


@piece("no_hat", HAT, icon=True)
def no_hat():
    return slot(dashed("M82,156 C80,112 88,70 128,70 C168,70 176,112 174,156 Z")
                + dashed("M36,160 C60,176 196,176 220,160 C226,172 210,190 128,190 C46,190 30,172 36,160 Z"))


@piece("no_tatoo", TATOO, icon=True)
def no_tatoo():
    return slot(dashed("M128,196 C96,172 60,146 62,110 C64,80 106,72 128,102 C150,72 192,80 194,110 "
                       "C196,146 160,172 128,196 Z"))


@piece("no_wings", WINGS, icon=True)
def no_wings():
    w = "M120,150 C100,104 66,70 30,66 C24,90 34,128 60,148 C80,162 104,162 120,150 Z"
    return slot(dashed(w) + f'<g transform="matrix(-1 0 0 1 256 0)">{dashed(w)}</g>')


def glove_outline(up):
    d = "M96,60 L160,60 L158,104 C176,108 190,124 184,140 C178,148 170,146 164,138 L162,176 C162,204 94,204 94,176 Z"
    return dashed(d) if not up else f'<g transform="matrix(1 0 0 -1 0 256)">{dashed(d)}</g>'


@piece("no_gloves", GLOVES, icon=True)
def no_gloves():
    return slot(glove_outline(False))


@jumping("no_gloves")
def jumping_no_gloves():
    return slot(glove_outline(True))


@piece("no_pants", PANTS, icon=True)
def no_pants():
    return slot(dashed("M52,92 L204,92 L214,178 L150,184 L128,140 L106,184 L42,178 Z"))
