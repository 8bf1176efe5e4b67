#!/usr/bin/env python3
"""The robot frog on its cloud as stacked layers, all on one 512x512 canvas (drawn in a 256 view box).

Tinted layers (the game multiplies them by green, white or red) use only white, greys and the outline ink:
  flyingfrog (the body in flight), jumpingfrog (the body in a jump), frog_mouth, frog_upperlip, frog_bellymask
Untinted layers keep their colours:
  frog_cloud (behind everything), frog_details (eyes, antenna, metal parts; in front of everything)
Stacking order, back to front: cloud, body, mouth, upper lip, belly mask, details.
"""
import os
import sys
import math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import *

# greys of the tinted skin: highlight, base, shade (x green gives bright, mid and dark green)
SKH, SK, SKS = "#f4f4f4", "#c6c6c6", "#828282"
BELLY, BELLYS = "#ffffff", "#dedede"
MOUTH, MOUTHS, TONGUE, TONGUES = "#3c3c3c", "#262626", "#9c9c9c", "#7a7a7a"
METAL, METALS, METALH = "#b8c4d4", "#7a889e", "#eef3f8"

CY = 150            # body centre
RX, RY = 66, 54     # body radii
EYE_Y = 90
# the smile line: top edge of the open mouth and bottom edge of the upper lip
SMILE = (98, 136, 128, 158, 158, 136)       # x0,y0, cx,cy, x1,y1 of a quadratic curve
MOUTH_LOW = 197     # control point y of the open mouth's lower edge
# In a jump the torso rides 0.33 world units higher (the game moves the belly, mouth, lip and details that much) and
# both fists go up beside the head; the jumping gloves are drawn on the left fist here (tools/artgen/stuff).
JUMP_LIFT = 0.33 * 140 / 2 / 0.94      # 0.33 world units in drawing units (24.6)
JUMP_FIST = (50, 54)
FRAME = 'transform="translate(128 130) scale(0.94) translate(-128 -134)"'   # centres frog and cloud, clear of the edges


NOSTRILS = (f'<ellipse cx="120" cy="{SMILE[1] - 6}" rx="2.6" ry="1.8" fill="{OUT}"/>'
            f'<ellipse cx="136" cy="{SMILE[1] - 6}" rx="2.6" ry="1.8" fill="{OUT}"/>')


def q(a, flip=False):
    x0, y0, cx, cy, x1, y1 = a
    return f"M{x0},{y0} Q{cx},{cy} {x1},{y1}"


# ------------------------------------------------------------------ body (tinted)
def arm(side):
    """Arm reaching down to grip the cloud, left side (mirrored for the right)."""
    return path("M74,150 C56,160 46,178 50,194 C56,200 66,198 70,190 C72,178 78,170 86,164 Z",
                SK, SKS, off=(-1, -2), sw=5)


def hand():
    # three rounded fingers on the cloud's edge
    s = ""
    for dx, dy in [(-7, 2), (0, 5), (7, 2)]:
        s += f'<ellipse cx="{58 + dx}" cy="{196 + dy}" rx="5" ry="6.5" fill="{SK}" stroke="{OUT}" stroke-width="4"/>'
    return s


def foot(x, y, rot):
    return (f'<g transform="translate({x} {y}) rotate({rot})">'
            + path("M-22,0 C-26,-11 -13,-15 0,-13 C13,-15 26,-11 22,0 L13,5 L7,-1 L0,6 L-7,-1 L-13,5 Z",
                   SK, SKS, (-8, -8, 7, 2.5, 0, SKH), off=(-1, -2), sw=5)
            + '</g>')


def leg(side_x, rot):
    return path(f"M{side_x - 10},186 C{side_x - 12},198 {side_x - 8},210 {side_x},214 "
                f"L{side_x + 10},212 C{side_x + 12},204 {side_x + 10},194 {side_x + 8},186 Z",
                SK, SKS, off=(-1, -1), sw=5)


def torso():
    return [ell(128, CY, RX, RY, SK, SKS, SKH),
            # little head bumps carrying the eyes
            ell(96, EYE_Y + 10, 28, 22, SK, SKS, None), ell(160, EYE_Y + 10, 28, 22, SK, SKS, None),
            # closed smile, hidden by the mouth when it opens
            stroke(q(SMILE), 5), NOSTRILS,
            stroke("M92,134 Q95,139 99,137", 4), stroke("M164,134 Q161,139 157,137", 4)]


def body():
    return [mirror(arm(0) + hand()), leg(102, 0), leg(154, 0), *torso(), foot(100, 218, 6), foot(156, 218, -6)]


def raised_arm():
    """Left arm thrown up from the lifted shoulder, the fist beside the head (mirrored for the right)."""
    up = JUMP_LIFT
    fx, fy = JUMP_FIST
    arm_ = path(f"M74,{150 - up:.1f} C60,{140 - up:.1f} 44,{110 - up:.1f} {fx - 9},{fy + 12} "
                f"C{fx - 3},{fy + 6} {fx + 9},{fy + 8} {fx + 11},{fy + 14} "
                f"C{fx + 12},{fy + 36} 72,{134 - up:.1f} 86,{164 - up:.1f} Z", SK, SKS, off=(-1, -2), sw=5)
    # a round fist, knuckles towards the viewer
    fist = (ell(fx, fy, 12, 11, SK, SKS, SKH, sw=5, off=(-1, -1.5))
            + stroke(f"M{fx - 6},{fy - 4} Q{fx - 3},{fy - 7} {fx},{fy - 4}", 2.5)
            + stroke(f"M{fx},{fy - 4} Q{fx + 3},{fy - 7} {fx + 6},{fy - 4}", 2.5)
            + stroke(f"M{fx - 8},{fy + 4} Q{fx - 2},{fy + 8} {fx + 5},{fy + 5}", 2.5))
    return arm_ + fist


def stretched_leg(hip_x, foot_x):
    """From the lifted hip down to the foot, which stays on the cloud's level: the legs kick out in the leap."""
    top = 186 - JUMP_LIFT
    return path(f"M{hip_x - 10},{top:.1f} C{hip_x - 12},{top + 20:.1f} {foot_x - 9},200 {foot_x - 6},214 "
                f"L{foot_x + 6},214 C{foot_x + 10},200 {hip_x + 12},{top + 18:.1f} {hip_x + 9},{top:.1f} Z",
                SK, SKS, off=(-1, -1), sw=5)


def jumpbody():
    return [mirror(raised_arm()),
            stretched_leg(104, 98), stretched_leg(152, 158),
            f'<g transform="translate(0 {-JUMP_LIFT:.2f})">', *torso(), '</g>',
            foot(98, 220, 14), foot(158, 220, -14)]


# ------------------------------------------------------------------ mouth (tinted)
def mouth():
    x0, y0, cx, cy, x1, y1 = SMILE
    d = f"M{x0},{y0} Q{cx},{cy} {x1},{y1} Q{cx},{MOUTH_LOW} {x0},{y0} Z"
    cid = uid()
    return [f'<clipPath id="{cid}"><path d="{d}"/></clipPath>',
            f'<path d="{d}" fill="{MOUTH}"/>',
            f'<g clip-path="url(#{cid})">',
            f'<path d="M{x0},{y0 + 6} Q{cx},{cy + 4} {x1},{y1 + 6} L{x1},{y1} Q{cx},{cy - 4} {x0},{y0} Z" fill="{MOUTHS}"/>',
            # a stubby gun barrel peeking out of the throat
            f'<ellipse cx="128" cy="154" rx="11" ry="5" fill="{SKS}" stroke="{OUT}" stroke-width="3"/>',
            f'<ellipse cx="128" cy="154" rx="5.5" ry="2.6" fill="{OUT}"/>',
            # tongue
            f'<ellipse cx="128" cy="169" rx="20" ry="9" fill="{TONGUE}"/>',
            f'<ellipse cx="132" cy="171" rx="16" ry="6" fill="{TONGUES}"/>',
            f'<ellipse cx="121" cy="165" rx="6" ry="2.5" fill="#d8d8d8"/>',
            stroke("M128,162 L128,169", 2.5, TONGUES),
            '</g>',
            f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>']


def upperlip():
    """Skin over the top edge of the open mouth; its lower edge is the smile line."""
    x0, y0, cx, cy, x1, y1 = SMILE
    d = (f"M{x0 - 3},{y0 - 8} Q{cx},{cy - 22} {x1 + 3},{y1 - 8} L{x1 + 1},{y1} "
         f"Q{cx},{cy} {x0 - 1},{y0} Z")
    return [f'<path d="{d}" fill="{SK}"/>',
            stroke(q(SMILE), 5), NOSTRILS,
            NOSTRILS,
            stroke("M92,134 Q95,139 99,137", 4), stroke("M164,134 Q161,139 157,137", 4)]


# ------------------------------------------------------------------ belly (tinted)
BELLY_D = "M99,182 C102,174 114,171 128,171 C142,171 154,174 157,182 C159,193 147,202 128,203 C109,202 97,193 99,182 Z"


def bellymask():
    cid = uid()
    return [f'<clipPath id="{cid}"><path d="{BELLY_D}"/></clipPath>',
            f'<path d="{BELLY_D}" fill="{BELLYS}"/>',
            f'<g clip-path="url(#{cid})"><path d="{BELLY_D}" fill="{BELLY}" transform="translate(-4 -4)"/>',
            stroke("M108,182 Q128,178 148,182", 2.5, BELLYS), stroke("M110,191 Q128,187 146,191", 2.5, BELLYS),
            '</g>',
            f'<path d="{BELLY_D}" fill="none" stroke="{OUT}" stroke-width="4.5" stroke-linejoin="round"/>']


# ------------------------------------------------------------------ details (untinted)
def rivet(x, y, r=2.6):
    return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="{METALH}" stroke="{OUT}" stroke-width="1.8"/>'


def robot_eye(cx, cy, r, look=(0, 3)):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r + 7}" fill="{METAL}" stroke="{OUT}" stroke-width="{SW}"/>'
            f'<path d="M{cx - r - 4},{cy + 4} A{r + 4},{r + 4} 0 0 0 {cx + r + 4},{cy + 4}" fill="none" stroke="{METALS}" stroke-width="5"/>'
            f'<path d="M{cx - r - 2},{cy - 6} A{r + 4},{r + 4} 0 0 1 {cx - 4},{cy - r - 3}" fill="none" stroke="{METALH}" stroke-width="3" stroke-linecap="round"/>'
            + "".join(rivet(cx + (r + 3.5) * math.cos(math.radians(a)), cy + (r + 3.5) * math.sin(math.radians(a)))
                      for a in (-150, -30, 90))
            + eye(cx, cy, r, "#ffffff", "#d6e4ee", pupil=look, pr=0.5))


def antenna(x, y0, y1):
    return (stroke(f"M{x},{y0} L{x},{y1 + 14}", 6)
            + stroke(f"M{x},{y0} L{x},{y1 + 14}", 2.5, METAL)
            + f'<circle cx="{x}" cy="{y1}" r="11" fill="#ff4a5a" stroke="{OUT}" stroke-width="{SW - 1}"/>'
            + f'<circle cx="{x - 3.5}" cy="{y1 - 3.5}" r="3.5" fill="#ffd0d4"/>'
            + f'<rect x="{x - 10}" y="{y0 - 5}" width="20" height="10" rx="3" fill="{METAL}" stroke="{OUT}" stroke-width="4"/>'
            + rivet(x - 5, y0, 1.6) + rivet(x + 5, y0, 1.6))


def ear_plate():
    """Riveted metal plate on the side of the head (left; mirrored)."""
    return (path("M62,126 C60,136 60,150 64,160 L74,158 C71,148 71,138 73,128 Z", METAL, METALS,
                 (66, 136, 1.5, 8, 0, METALH), off=(1, -1), sw=4)
            + rivet(67.5, 131) + rivet(68.5, 154))


def shoulder_bolt():
    return (f'<circle cx="70" cy="164" r="6" fill="{METAL}" stroke="{OUT}" stroke-width="3.5"/>'
            f'<path d="M67,161 L73,167 M73,161 L67,167" stroke="{METALS}" stroke-width="2"/>')


def details():
    return [antenna(128, 86, 22),
            mirror(ear_plate() + shoulder_bolt()),
            robot_eye(97, EYE_Y, 22, (2, 4)), robot_eye(159, EYE_Y, 22, (-2, 4)),
            f'<ellipse cx="84" cy="{CY - 6}" rx="9" ry="5.5" fill="#ff9fb4" opacity="0.95"/>',
            f'<ellipse cx="172" cy="{CY - 6}" rx="9" ry="5.5" fill="#ff9fb4" opacity="0.95"/>',
            # knee bolts
            rivet(106, 200, 3), rivet(150, 200, 3)]


# ------------------------------------------------------------------ cloud (untinted)
def cloud():
    puffs = [(64, 214, 28), (96, 198, 32), (134, 192, 36), (172, 200, 30), (200, 216, 24), (130, 226, 30), (92, 226, 24), (168, 228, 22)]
    out = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{OUT}" stroke="{OUT}" stroke-width="{2*SW}"/>' for x, y, r in puffs)
    sh = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#bcd2ee"/>' for x, y, r in puffs)
    fi = "".join(f'<circle cx="{x - 3}" cy="{y - 6}" r="{r - 4}" fill="#ffffff"/>' for x, y, r in puffs)
    return [out, sh, fi,
            '<ellipse cx="80" cy="194" rx="13" ry="6" fill="#ffffff"/>',
            '<ellipse cx="120" cy="170" rx="10" ry="5" fill="#ffffff"/>',
            stroke("M44,222 Q50,230 62,230", 3.5, "#bcd2ee"),
            stroke("M182,214 Q192,208 204,212", 3.5, "#bcd2ee")]


LAYERS = {
    "frog_cloud": ("Robot frog: cloud seat", cloud),
    "flyingfrog": ("Robot frog: body in flight (tinted)", body),
    "jumpingfrog": ("Robot frog: body in a jump, fists up (tinted)", jumpbody),
    "frog_mouth": ("Robot frog: open mouth (tinted)", mouth),
    "frog_upperlip": ("Robot frog: upper lip over the open mouth (tinted)", upperlip),
    "frog_bellymask": ("Robot frog: belly (tinted)", bellymask),
    "frog_details": ("Robot frog: eyes, antenna and metal parts", details),
}

if __name__ == "__main__":
    for name, (title, fn) in LAYERS.items():
        reset()
        body_ = f'<g {FRAME}>\n' + "\n".join(fn()) + '\n</g>'
        write(name, svg(512, 512, "0 0 256 256", body_, title))
