#!/usr/bin/env python3
"""The frog's aiming marks, shots, bombs, bursts, weapon-button icons and score stars."""
import os
import sys
import math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import *

UI = "#1f2533"      # outline of the interface icons (same as the bomb button icons)
UIW = 10            # their outline width at 128 px

PICS = {}


def pic(name, w, h, title):
    def deco(fn):
        PICS[name] = (fn, w, h, title)
        return fn
    return deco


def poly(cx, cy, radii, n, rot=-90):
    pts = []
    for i in range(n * len(radii)):
        a = math.radians(rot + i * 360 / (n * len(radii)))
        r = radii[i % len(radii)]
        pts.append(f"{cx + r*math.cos(a):.1f},{cy + r*math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def rounded_star(cx, cy, r1, r2, n=5, rot=-90):
    """Star with softly rounded tips (quadratic corners)."""
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r*math.cos(a), cy + r*math.sin(a)))
    d = ""
    m = len(pts)
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        k = 0.18 if i % 2 == 0 else 0.1
        a = (p1[0] + (p0[0] - p1[0]) * k, p1[1] + (p0[1] - p1[1]) * k)
        b = (p1[0] + (p2[0] - p1[0]) * k, p1[1] + (p2[1] - p1[1]) * k)
        d += ("M" if i == 0 else "L") + f"{a[0]:.1f},{a[1]:.1f} Q{p1[0]:.1f},{p1[1]:.1f} {b[0]:.1f},{b[1]:.1f} "
    return d + "Z"


# ================================================================== aiming
@pic("crosshair", 128, 128, "Crosshair")
def crosshair():
    red, redh = "#ff3b52", "#ffd0d6"
    s = [f'<circle cx="64" cy="64" r="38" fill="none" stroke="{OUT}" stroke-width="15"/>']
    ticks = ["M64,11 L64,32", "M64,96 L64,117", "M11,64 L32,64", "M96,64 L117,64"]
    s += [stroke(t, 15, OUT) for t in ticks]
    s.append(f'<circle cx="64" cy="64" r="38" fill="none" stroke="{red}" stroke-width="7"/>')
    s += [stroke(t, 7, red) for t in ticks]
    # a thin light line on the upper left of the ring gives it a highlight
    s.append(f'<path d="M36,52 A30,30 0 0 1 52,36" fill="none" stroke="{redh}" stroke-width="2.5" stroke-linecap="round"/>')
    s.append(f'<circle cx="64" cy="64" r="7.5" fill="{red}" stroke="{OUT}" stroke-width="4"/>')
    s.append('<circle cx="62" cy="62" r="2.2" fill="#ffffff"/>')
    return s


@pic("finger_touch", 128, 128, "Touch marker")
def finger_touch():
    defs = ('<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="4"/></filter>'
            '<radialGradient id="fill" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.05"/>'
            '<stop offset="0.7" stop-color="#ffffff" stop-opacity="0.22"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    s = ['<circle cx="64" cy="64" r="52" fill="url(#fill)"/>',
         f'<circle cx="64" cy="64" r="40" fill="none" stroke="{OUT}" stroke-width="14" opacity="0.4" filter="url(#soft)"/>',
         '<circle cx="64" cy="64" r="40" fill="none" stroke="#ffffff" stroke-width="12" opacity="0.55" filter="url(#soft)"/>',
         '<circle cx="64" cy="64" r="40" fill="none" stroke="#ffffff" stroke-width="5" opacity="0.95"/>',
         '<circle cx="64" cy="64" r="8" fill="#ffffff" opacity="0.7"/>']
    return s, defs


# ================================================================== shots
@pic("slash_trail", 256, 128, "Slash trail")
def slash_trail():
    defs = ('<linearGradient id="fade" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset="0.45" stop-color="#ffffff" stop-opacity="0.45"/>'
            '<stop offset="0.85" stop-color="#ffffff" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="1"/></linearGradient>'
            '<linearGradient id="fade2" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0.2" stop-color="#dfe6ee" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#dfe6ee" stop-opacity="0.9"/></linearGradient>'
            '<linearGradient id="shadow" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0.2" stop-color="{OUT}" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="{OUT}" stop-opacity="0.3"/></linearGradient>'
            '<filter id="soft" x="-10%" y="-30%" width="120%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>')
    outer = "M6,112 Q110,-6 244,34 Q254,46 244,58 Q126,50 6,112 Z"
    inner = "M46,98 Q134,22 240,44 Q242,50 236,52 Q130,44 46,98 Z"
    return ['<path d="%s" fill="url(#shadow)" filter="url(#soft)" transform="translate(0 4)"/>' % outer,
            '<path d="%s" fill="url(#fade)" filter="url(#soft)" opacity="0.7"/>' % outer,
            '<path d="%s" fill="url(#fade)"/>' % outer,
            '<path d="M60,104 Q140,54 238,58 Q140,66 60,104 Z" fill="url(#fade2)"/>',
            '<path d="%s" fill="#ffffff" opacity="0.9"/>' % inner], defs


@pic("saw_wheel", 256, 256, "Saw wheel")
def saw_wheel():
    n = 20
    pts = []
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + 2 * math.pi / n * 0.62
        a2 = a0 + 2 * math.pi / n
        # hooked tooth: rises on a curve to its tip, drops straight back
        pts.append((a0, 100))
        pts.append((a1, 122))
        pts.append((a1 + 0.02, 106))
        pts.append((a2, 100))
    d = "M" + " L".join(f"{128 + r*math.cos(a):.1f},{128 + r*math.sin(a):.1f}" for a, r in pts) + " Z"
    steel, steels, steelh = "#e4eaf2", "#9aa8bc", "#ffffff"
    s = [shape("path", f'd="{d}"', steel, steels, (92, 82, 40, 14, -40, steelh), off=(-5, -6), sw=6),
         # bright band inside the teeth and the spinning sheen
         f'<circle cx="128" cy="128" r="88" fill="#cdd6e2" stroke="{OUT}" stroke-width="4"/>',
         f'<path d="M128,40 A88,88 0 0 1 216,128 L196,128 A68,68 0 0 0 128,60 Z" fill="#ffffff" opacity="0.75"/>',
         f'<path d="M128,216 A88,88 0 0 1 40,128 L60,128 A68,68 0 0 0 128,196 Z" fill="#ffffff" opacity="0.55"/>',
         f'<circle cx="128" cy="128" r="68" fill="none" stroke="#aab6c8" stroke-width="3"/>']
    # four kidney-shaped cut-outs
    for k in range(4):
        a = k * 90 + 45
        s.append(f'<g transform="rotate({a} 128 128)"><path d="M150,116 A24,24 0 0 1 150,140 L176,146 A50,50 0 0 0 176,110 Z" '
                 f'fill="#5b6a82" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/></g>')
    # hub
    s.append(ell(128, 128, 30, 30, "#ffb41f", "#e07a10", "#fff1b0", sw=5))
    s.append(f'<circle cx="128" cy="128" r="11" fill="#6b4a2a" stroke="{OUT}" stroke-width="4"/>')
    for k in range(5):
        a = math.radians(-90 + k * 72)
        s.append(f'<circle cx="{128 + 20*math.cos(a):.1f}" cy="{128 + 20*math.sin(a):.1f}" r="3.2" fill="#fff1b0" stroke="{OUT}" stroke-width="2"/>')
    # tooth tip glints
    for k in range(0, n, 5):
        a = 2 * math.pi * k / n + 2 * math.pi / n * 0.55
        s.append(sparkle(128 + 118*math.cos(a), 128 + 118*math.sin(a), 7, "#ffffff", 2))
    return s


@pic("bullet", 32, 64, "Bullet")
def bullet():
    defs = ('<radialGradient id="glow" cx="0.5" cy="0.42" r="0.5">'
            '<stop offset="0" stop-color="#ffe066" stop-opacity="0.85"/>'
            '<stop offset="0.55" stop-color="#ff9a1a" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#ff7a00" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="tail" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffd23a" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#ff8a00" stop-opacity="0"/></linearGradient>')
    slug = "M16,5 C22,8 24,16 24,24 L24,40 Q16,45 8,40 L8,24 C8,16 10,8 16,5 Z"
    cid = uid()
    return ['<ellipse cx="16" cy="28" rx="15" ry="27" fill="url(#glow)"/>',
            '<path d="M10,40 L22,40 L18,63 L14,63 Z" fill="url(#tail)"/>',
            f'<clipPath id="{cid}"><path d="{slug}"/></clipPath>',
            f'<path d="{slug}" fill="#ff9a1a"/>',
            f'<g clip-path="url(#{cid})"><path d="{slug}" fill="#ffd23a" transform="translate(-3 -1)"/>'
            '<path d="M8,34 L24,34 L24,46 L8,46 Z" fill="#ff7a10" opacity="0.55"/>'
            '<ellipse cx="12.5" cy="18" rx="2.2" ry="8" fill="#fffbe0"/></g>',
            f'<path d="{slug}" fill="none" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'], defs


@pic("laser_beam", 64, 256, "Laser beam segment (tiles vertically)")
def laser_beam():
    defs = ('<linearGradient id="glow" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#a8f4ff" stop-opacity="0"/>'
            '<stop offset="0.3" stop-color="#a8f4ff" stop-opacity="0.35"/>'
            '<stop offset="0.5" stop-color="#c8f8ff" stop-opacity="0.6"/>'
            '<stop offset="0.7" stop-color="#a8f4ff" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#a8f4ff" stop-opacity="0"/></linearGradient>'
            '<linearGradient id="beam" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#7fe8ff" stop-opacity="0"/>'
            '<stop offset="0.25" stop-color="#7fe8ff" stop-opacity="1"/>'
            '<stop offset="0.75" stop-color="#7fe8ff" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#7fe8ff" stop-opacity="0"/></linearGradient>')
    s = ['<rect x="0" y="-8" width="64" height="272" fill="url(#glow)"/>',
         '<rect x="0" y="-8" width="64" height="272" fill="url(#glow)"/>',
         '<rect x="10" y="-8" width="44" height="272" fill="url(#beam)"/>']
    # energy ripples, period 64 so the segment tiles seamlessly every 256 pixels
    for side, x in ((-1, 21), (1, 43)):
        d = f"M{x},-32"
        for k in range(6):
            y = -32 + k * 64
            d += f" C{x + side*5},{y + 16} {x + side*5},{y + 48} {x},{y + 64}"
        s.append(f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.55"/>')
    s.append('<rect x="24" y="-8" width="16" height="272" fill="#ffffff"/>')
    return s, defs


@pic("flame_particle", 64, 64, "Flame particle")
def flame_particle():
    defs = ('<radialGradient id="puff" cx="0.5" cy="0.6" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.35" stop-color="#fffbe0" stop-opacity="0.95"/>'
            '<stop offset="0.65" stop-color="#fff0a0" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#ffe070" stop-opacity="0"/></radialGradient>'
            '<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="2.2"/></filter>')
    return ['<circle cx="32" cy="34" r="29" fill="url(#puff)"/>',
            '<ellipse cx="32" cy="40" rx="11" ry="13" fill="#ffffff" opacity="0.9" filter="url(#soft)"/>'], defs


# ================================================================== bombs
def bomb_body(cx, cy, r):
    return ell(cx, cy, r, r, "#3f4662", "#262b40", "#98a2c8", sw=6)


def bomb_cap_fuse(cx, cy, r):
    a = math.radians(-45)
    x, y = cx + r * 0.86 * math.cos(a), cy + r * 0.86 * math.sin(a)
    return (f'<rect x="{x - 11:.1f}" y="{y - 8:.1f}" width="22" height="16" rx="3" fill="#9aa4be" stroke="{OUT}" stroke-width="5" '
            f'transform="rotate(45 {x:.1f} {y:.1f})"/>'
            + stroke(f"M{x + 5:.1f},{y - 5:.1f} C{x + 10:.1f},{y - 20:.1f} {x + 22:.1f},{y - 18:.1f} {x + 26:.1f},{y - 26:.1f}", 12)
            + stroke(f"M{x + 5:.1f},{y - 5:.1f} C{x + 10:.1f},{y - 20:.1f} {x + 22:.1f},{y - 18:.1f} {x + 26:.1f},{y - 26:.1f}", 5, "#d8aa6e"))


def fuse_spark(x, y, r=15):
    d = poly(x, y, [r, r * 0.45], 8, rot=0)
    return (f'<path d="{d}" fill="#ffb020" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="{poly(x, y, [r * 0.62, r * 0.3], 8, rot=22.5)}" fill="#ffe14a"/>'
            f'<circle cx="{x}" cy="{y}" r="{r*0.28:.1f}" fill="#fffbe0"/>')


@pic("bomb_explosive", 128, 128, "Explosive bomb")
def bomb_explosive():
    cx, cy, r = 58, 72, 44
    return [bomb_body(cx, cy, r),
            f'<path d="M{cx - 30},{cy + 24} A{r - 8},{r - 8} 0 0 0 {cx + 24},{cy + 30}" fill="none" stroke="#5a6388" stroke-width="4" stroke-linecap="round"/>',
            bomb_cap_fuse(cx, cy, r), fuse_spark(108, 20, 17)]


@pic("bomb_packing", 128, 128, "Packing bomb wrapped in tape and film")
def bomb_packing():
    cx, cy, r = 58, 68, 42
    tape, tapes = "#e3b35f", "#b9863c"
    cid = uid()
    s = [bomb_body(cx, cy, r),
         f'<clipPath id="{cid}"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>',
         f'<g clip-path="url(#{cid})">']
    for d in ("M4,58 L116,90 L116,110 L4,78 Z", "M30,14 L54,14 L86,132 L62,132 Z"):
        s.append(f'<path d="{d}" fill="{tape}" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>')
    s.append('<path d="M4,72 L116,104 L116,110 L4,78 Z" fill="%s"/>' % tapes)
    s.append('<path d="M48,14 L54,14 L86,132 L80,132 Z" fill="%s" opacity="0.7"/>' % tapes)
    s.append('</g>')
    # cling film: a translucent skin slightly larger than the bomb, with shine streaks and crinkles
    film = f"M{cx - r - 6},{cy + 2} C{cx - r - 6},{cy - r - 2} {cx + r + 8},{cy - r - 8} {cx + r + 6},{cy} C{cx + r + 4},{cy + r + 8} {cx - r - 2},{cy + r + 8} {cx - r - 6},{cy + 2} Z"
    s.append(f'<path d="{film}" fill="#dff4ff" opacity="0.28" stroke="#ffffff" stroke-width="3" stroke-opacity="0.85"/>')
    s.append(stroke(f"M{cx - 30},{cy - 30} Q{cx - 10},{cy - 44} {cx + 14},{cy - 40}", 4, "#ffffff", 'opacity="0.9"'))
    s.append(stroke(f"M{cx - 36},{cy + 6} Q{cx - 34},{cy + 26} {cx - 18},{cy + 38}", 3, "#ffffff", 'opacity="0.75"'))
    s.append(stroke(f"M{cx + 20},{cy + 34} L{cx + 26},{cy + 28} L{cx + 30},{cy + 34}", 2.5, "#ffffff", 'opacity="0.8"'))
    # the film twisted shut at the bottom, like a sweet wrapper
    s.append(f'<path d="M{cx - 6},{cy + r + 2} L{cx - 20},{cy + r + 14} L{cx - 4},{cy + r + 12} L{cx + 4},{cy + r + 14} L{cx + 12},{cy + r + 12} L{cx + 8},{cy + r} Z" '
             f'fill="#e6f7ff" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>')
    s.append(bomb_cap_fuse(cx, cy, r))
    s.append(fuse_spark(108, 20, 17))
    return s


# ================================================================== bursts
@pic("explosion_burst", 512, 512, "Explosion burst")
def explosion_burst():
    import random
    rng = random.Random(7)
    s = []
    # smoke puffs behind the fire
    for k in range(10):
        a = math.radians(k * 36 + rng.uniform(-10, 10))
        rr = rng.uniform(150, 175)
        x, y, r = 256 + rr*math.cos(a), 256 + rr*math.sin(a), rng.uniform(44, 62)
        s.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{OUT}" stroke="{OUT}" stroke-width="16"/>')
    for k in range(10):
        pass
    rng = random.Random(7)
    for k in range(10):
        a = math.radians(k * 36 + rng.uniform(-10, 10))
        rr = rng.uniform(150, 175)
        x, y, r = 256 + rr*math.cos(a), 256 + rr*math.sin(a), rng.uniform(44, 62)
        s.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="#6d6a86"/>')
        s.append(f'<circle cx="{x - r*0.15:.1f}" cy="{y - r*0.18:.1f}" r="{r*0.8:.1f}" fill="#8f8ca8"/>')
        s.append(f'<circle cx="{x - r*0.35:.1f}" cy="{y - r*0.4:.1f}" r="{r*0.22:.1f}" fill="#b8b5cc"/>')

    def jag(r1, r2, n, rot, jitter, seed):
        rg = random.Random(seed)
        pts = []
        for i in range(2 * n):
            a = math.radians(rot + i * 180 / n + rg.uniform(-jitter, jitter))
            r = (r1 if i % 2 == 0 else r2) * rg.uniform(0.9, 1.08)
            pts.append(f"{256 + r*math.cos(a):.1f},{256 + r*math.sin(a):.1f}")
        return "M" + " L".join(pts) + " Z"
    outer = jag(226, 150, 12, -90, 4, 1)
    mid = jag(176, 112, 12, -75, 5, 2)
    core = jag(118, 74, 10, -90, 6, 3)
    s.append(f'<path d="{outer}" fill="#ff5a1f" stroke="{OUT}" stroke-width="14" stroke-linejoin="round"/>')
    s.append(f'<path d="{outer}" fill="#d8341a" transform="translate(14 16) scale(0.95) translate(-2 -2)" opacity="0.5"/>')
    s.append(f'<path d="{mid}" fill="#ffa51f"/>')
    s.append(f'<path d="{core}" fill="#ffe14a"/>')
    s.append('<circle cx="250" cy="248" r="52" fill="#fff8d0"/>')
    s.append('<ellipse cx="226" cy="222" rx="20" ry="12" fill="#ffffff" transform="rotate(-35 226 222)"/>')
    # flying sparks and debris
    for k in range(8):
        a = math.radians(k * 45 + 22)
        x, y = 256 + 222*math.cos(a), 256 + 222*math.sin(a)
        s.append(sparkle(x, y, 14, "#ffe14a", 4))
    for k in range(6):
        a = math.radians(k * 60 + 5)
        x, y = 256 + 238*math.cos(a), 256 + 238*math.sin(a)
        s.append(f'<rect x="{x - 7:.1f}" y="{y - 5:.1f}" width="14" height="10" rx="2" fill="#3f4662" stroke="{OUT}" stroke-width="4" '
                 f'transform="rotate({k * 37} {x:.1f} {y:.1f})"/>')
    return s


@pic("packing_burst", 512, 512, "Packing implosion burst")
def packing_burst():
    defs = ('<radialGradient id="hole" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/>'
            '<stop offset="0.6" stop-color="#cdefff" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#9edcff" stop-opacity="0.45"/></radialGradient>')
    s = []
    # inward chevrons outside the film bubble
    for k in range(8):
        a = k * 45 + 22.5
        s.append(f'<g transform="rotate({a} 256 256)">'
                 + stroke("M240,14 L256,34 L272,14", 16) + stroke("M240,14 L256,34 L272,14", 7, "#ffffff") + '</g>')
    # the film bubble being pulled tight
    bub = "M256,52 C330,60 380,70 420,120 C452,170 446,214 460,256 C446,300 452,344 420,394 C380,442 330,452 256,460 C182,452 132,442 92,394 C60,344 66,300 52,256 C66,214 60,170 92,120 C132,70 182,60 256,52 Z"
    s.append(f'<path d="{bub}" fill="url(#hole)" stroke="{OUT}" stroke-width="12" stroke-linejoin="round"/>')
    s.append(stroke("M120,150 C150,100 200,80 250,78", 9, "#ffffff", 'opacity="0.95"'))
    s.append(stroke("M96,230 C96,210 100,196 106,184", 9, "#ffffff", 'opacity="0.95"'))
    # converging speed lines inside the bubble
    for k in range(12):
        a = math.radians(k * 30 + 15)
        ca, sa = math.cos(a), math.sin(a)
        x1, y1, x2, y2 = 256 + 176*ca, 256 + 176*sa, 256 + 92*ca, 256 + 92*sa
        nx, ny = -sa, ca
        d = f"M{x1 + nx*6:.1f},{y1 + ny*6:.1f} L{x2:.1f},{y2:.1f} L{x1 - nx*6:.1f},{y1 - ny*6:.1f} Z"
        s.append(f'<path d="{d}" fill="#7fc4ee" opacity="0.9"/>')
    # three film folds spiralling into the knot
    for k in range(3):
        arm = "M256,256 C290,196 360,186 396,226 C412,246 410,276 392,292 C398,262 380,238 350,236 C314,234 284,246 256,256 Z"
        s.append(f'<g transform="rotate({k * 120} 256 256)">'
                 f'<path d="{arm}" fill="#e6f7ff" stroke="{OUT}" stroke-width="8" stroke-linejoin="round"/>'
                 + stroke("M300,222 C330,206 364,208 386,232", 4, "#9fd6f5") + '</g>')
    # tape shreds being sucked in
    for a, rr in [(20, 150), (140, 156), (260, 146), (80, 128), (200, 130), (320, 126)]:
        x, y = 256 + rr*math.cos(math.radians(a)), 256 + rr*math.sin(math.radians(a))
        s.append(f'<g transform="translate({x:.1f} {y:.1f}) rotate({a + 60})">'
                 + path("M-20,-8 L20,-10 L18,8 L-18,10 Z", "#e3b35f", "#b9863c", off=(-1, -2), sw=5) + '</g>')
    # the knot
    s.append(ell(256, 256, 44, 44, "#e3b35f", "#b9863c", "#fff0c8", sw=8))
    s.append(stroke("M230,246 C246,230 270,232 284,250", 6, "#9c6e2c"))
    s.append(stroke("M232,270 C248,284 270,282 284,266", 6, "#9c6e2c"))
    for x, y, r in [(150, 150, 13), (372, 150, 11), (372, 370, 13), (146, 366, 10)]:
        s.append(sparkle(x, y, r, "#ffffff", 4))
    return s, defs


# ================================================================== weapon button icons (interface style)
def solid(d, col, extra=""):
    return (f'<path d="{d}" fill="{UI}" stroke="{UI}" stroke-width="{UIW}" stroke-linejoin="round" {extra}/>'
            f'<path d="{d}" fill="{col}" {extra}/>')


SLUG = "M0,-30 C9,-24 12,-12 12,-2 L12,10 L-12,10 L-12,-2 C-12,-12 -9,-24 0,-30 Z"
CASE = "M-13,10 L13,10 L13,30 L-13,30 Z"


def ui_bullet(x, y, s=1.0, rot=35):
    """A cartridge standing up, turned by rot degrees (points up and right)."""
    t = f'transform="translate({x} {y}) rotate({rot}) scale({s})"'
    return (f'<g {t}>'
            + f'<path d="{SLUG}" fill="{UI}" stroke="{UI}" stroke-width="{UIW/s:.1f}" stroke-linejoin="round"/>'
            + f'<path d="{CASE}" fill="{UI}" stroke="{UI}" stroke-width="{UIW/s:.1f}" stroke-linejoin="round"/>'
            + f'<path d="{SLUG}" fill="#ff9a3a"/><path d="M0,-30 C9,-24 12,-12 12,-2 L12,10 L3,10 L3,-2 C3,-14 2,-24 0,-30 Z" fill="#d9661e"/>'
            + f'<path d="{CASE}" fill="#ffcf2e"/><path d="M3,10 L13,10 L13,30 L3,30 Z" fill="#e0a010"/>'
            + f'<rect x="-13" y="18" width="26" height="4" fill="#b97a08"/>'
            + f'<ellipse cx="-5" cy="-12" rx="3" ry="8" fill="#ffd9b0"/>'
            + f'<rect x="-9" y="13" width="4" height="14" rx="2" fill="#fff2a8"/>'
            + '</g>')


def speed_lines(lines):
    s = ""
    for x1, y1, x2, y2 in lines:
        s += (f'<path d="M{x1},{y1} L{x2},{y2}" stroke="{UI}" stroke-width="{6 + UIW}" stroke-linecap="round"/>'
              f'<path d="M{x1},{y1} L{x2},{y2}" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>')
    return s


@pic("uibtnarme_001", 128, 128, "Weapon button: basic gun")
def uibtnarme_001():
    return [speed_lines([(18, 110, 38, 90)]),
            ui_bullet(70, 62, 1.45)]


@pic("uibtnarme_002", 128, 128, "Weapon button: fast gun")
def uibtnarme_002():
    s = []
    for x, y in ((26, 62), (102, 62), (64, 48)):
        s.append(solid(f"M{x - 9},{y + 30} L{x + 9},{y + 30} L{x},{y + 56} Z", "#ffcf2e"))
        s.append(f'<path d="M{x - 4},{y + 30} L{x + 4},{y + 30} L{x},{y + 44} Z" fill="#fff6c0"/>')
    return s + [ui_bullet(26, 58, 0.95, 0), ui_bullet(102, 58, 0.95, 0), ui_bullet(64, 44, 1.0, 0)]


@pic("uibtnarme_003", 128, 128, "Weapon button: flame thrower")
def uibtnarme_003():
    outer = "M64,6 C74,26 98,34 104,62 C110,92 90,120 64,120 C38,120 18,100 22,72 C25,52 38,44 42,28 C48,38 50,46 54,48 C56,34 58,20 64,6 Z"
    mid = "M66,36 C72,52 90,60 90,80 C90,100 78,110 64,110 C50,110 38,100 40,84 C42,72 50,68 52,58 C56,64 58,68 62,68 C62,58 62,48 66,36 Z"
    core = "M64,66 C70,76 78,82 78,94 C78,104 72,110 64,110 C56,110 50,104 50,96 C50,88 56,84 58,78 C60,82 62,82 64,82 Z"
    return [solid(outer, "#ff4a2a"),
            '<path d="M104,62 C110,92 90,120 64,120 C78,112 96,96 92,66 Z" fill="#d8281a"/>',
            f'<path d="{mid}" fill="#ff9a1f"/>', f'<path d="{core}" fill="#ffe14a"/>',
            '<ellipse cx="44" cy="70" rx="5" ry="11" fill="#ffb8a0" transform="rotate(20 44 70)"/>',
            '<circle cx="64" cy="98" r="6" fill="#fff8d0"/>']


@pic("uibtnarme_004", 128, 128, "Weapon button: laser")
def uibtnarme_004():
    # diagonal beam from bottom left to top right, with a blaster flash at its start
    beam = "M22,118 L10,106 L100,16 L112,28 Z"
    return [f'<path d="M24,120 L8,104 L98,14 L114,30 Z" fill="#7fe8ff" opacity="0.35"/>',
            solid(beam, "#3ad7ff"),
            '<path d="M18,110 L16,108 L104,20 L106,22 Z" fill="#ffffff" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>',
            solid(poly(106, 22, [20, 8], 4, rot=-45), "#ffffff"),
            f'<circle cx="106" cy="22" r="5" fill="#3ad7ff"/>',
            solid(poly(30, 98, [22, 9], 6, rot=15), "#ff4fd8"),
            '<circle cx="30" cy="98" r="7" fill="#ffd8f6"/>']


# ================================================================== score stars
STAR = rounded_star(64, 68, 58, 26)


@pic("score_star_full", 128, 128, "Score star, won")
def score_star_full():
    cid = uid()
    return [f'<clipPath id="{cid}"><path d="{STAR}"/></clipPath>',
            f'<path d="{STAR}" fill="#ffcf2e"/>',
            f'<g clip-path="url(#{cid})"><path d="M64,0 L128,0 L128,128 L64,128 L64,68 Z" fill="#f4a814"/>'
            f'<path d="M64,68 L0,128 L128,128 Z" fill="#e08e0c" opacity="0.6"/>'
            f'<path d="{rounded_star(64, 68, 44, 20)}" fill="none" stroke="#ffe98a" stroke-width="3" opacity="0.8"/></g>',
            f'<path d="{rounded_star(50, 54, 15, 7)}" fill="#fff8c8"/>',
            f'<path d="{STAR}" fill="none" stroke="{OUT}" stroke-width="7" stroke-linejoin="round"/>',
            sparkle(104, 22, 10, "#ffffff", 3)]


@pic("score_star_empty", 128, 128, "Score star, not won")
def score_star_empty():
    cid = uid()
    return [f'<clipPath id="{cid}"><path d="{STAR}"/></clipPath>',
            f'<path d="{STAR}" fill="#3a4258" opacity="0.85"/>',
            f'<g clip-path="url(#{cid})"><path d="{STAR}" fill="#262b3c" opacity="0.9" transform="translate(0 6)"/>'
            f'<path d="M64,68 L0,128 L128,128 Z" fill="#4c5672" opacity="0.7"/></g>',
            f'<path d="{STAR}" fill="none" stroke="{OUT}" stroke-width="7" stroke-linejoin="round"/>',
            f'<path d="{rounded_star(64, 68, 47, 21)}" fill="none" stroke="#6f7a98" stroke-width="2.5" stroke-dasharray="6 5" opacity="0.9"/>']


@pic("area_bonus_star", 128, 128, "Area bonus star")
def area_bonus_star():
    small = rounded_star(64, 68, 44, 20)
    cid = uid()
    return [ell(64, 64, 58, 58, "#5ec8ff", "#2f8fe0", "#d8f3ff", sw=6),
            f'<circle cx="64" cy="64" r="48" fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="3 7" opacity="0.8"/>',
            f'<clipPath id="{cid}"><path d="{small}"/></clipPath>',
            f'<path d="{small}" fill="#ffcf2e"/>',
            f'<g clip-path="url(#{cid})"><path d="M64,0 L128,0 L128,128 L64,128 L64,68 Z" fill="#f4a814"/></g>',
            f'<path d="{rounded_star(53, 57, 11, 5)}" fill="#fff8c8"/>',
            f'<path d="{small}" fill="none" stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>',
            sparkle(108, 18, 9, "#ffffff", 3), sparkle(18, 104, 7, "#ffffff", 3)]


if __name__ == "__main__":
    for name, (fn, w, h, title) in PICS.items():
        reset()
        r = fn()
        body, defs = (r if isinstance(r, tuple) else (r, ""))
        write(name, svg(w, h, f"0 0 {w} {h}", "\n".join(body), title, defs))
