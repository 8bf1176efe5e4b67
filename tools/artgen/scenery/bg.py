#!/usr/bin/env python3
import math, random, sys, os
sys.path.insert(0, os.path.dirname(__file__))
from lib import *

DST = os.path.join(ASSETS, 'svg/backgrounds')
AREAS = {}

def area(n):
    def deco(fn):
        AREAS[n] = fn
        return fn
    return deco

def side_x(rng, margin=230, inner=0):
    """x near the left or right side."""
    if rng.random() < 0.5:
        return rng.uniform(-20, margin)
    return rng.uniform(W - margin, W + 20)

def any_x(rng):
    return rng.uniform(0, W)

# ---------------------------------------------------------------- common pieces
def flower(cx, cy, r, petal, centre, outline, rng):
    s = ''
    a0 = rng.random() * 6.283
    for i in range(5):
        a = a0 + i * 6.283 / 5
        s += circle(cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62, r * 0.48, petal, outline, r * 0.16)
    for i in range(5):
        a = a0 + i * 6.283 / 5
        s += circle(cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62, r * 0.40, petal)
    s += circle(cx, cy, r * 0.36, centre, outline, r * 0.14)
    return s

def puff_cloud(rng, cx, cy, r, fill, shade, outline=None, sw=0, n=5):
    """Cloud made of overlapping circles, with a shade underneath."""
    circles = []
    for i in range(n):
        t = (i - (n - 1) / 2) / max(1, (n - 1) / 2)
        cr = r * (0.55 + 0.45 * (1 - abs(t))) * rng.uniform(0.85, 1.1)
        circles.append((cx + t * r * 1.5, cy + rng.uniform(-0.15, 0.15) * r - (cr - r * 0.55) * 0.5, cr))
    s = ''
    if outline:
        for (x, y, cr) in circles:
            s += circle(x, y, cr + sw / 2, outline)
    for (x, y, cr) in circles:
        s += circle(x, y, cr, shade)
    for (x, y, cr) in circles:
        s += circle(x - cr * 0.08, y - cr * 0.12, cr * 0.9, fill)
    return s

def tuft(cx, cy, r, col, sw, rng, blades=5):
    d = ''
    for i in range(blades):
        a = -math.pi / 2 + (i - (blades - 1) / 2) * 0.35 + rng.uniform(-0.1, 0.1)
        d += 'M%s,%s Q%s,%s %s,%s' % (f(cx), f(cy), f(cx + math.cos(a) * r * 0.4), f(cy + math.sin(a) * r * 0.6),
                                      f(cx + math.cos(a) * r), f(cy + math.sin(a) * r))
    return path(d, 'none', col, sw)


# ---------------------------------------------------------------- area 1: sunny meadow
@area(1)
def meadow():
    rng = random.Random(101)
    OL = '#2f5a35'
    defs = ('<linearGradient id="side" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#5d9a4c"/><stop offset="0.25" stop-color="#86bd62"/>'
            '<stop offset="0.75" stop-color="#86bd62"/><stop offset="1" stop-color="#5d9a4c"/></linearGradient>')
    inf = '<rect width="%d" height="%d" fill="url(#side)"/>' % (W, H)
    # soft mown patches
    g = ''
    for i in range(26):
        x, y = any_x(rng), rng.uniform(0, H)
        g += path(blob(rng, x, y, rng.uniform(80, 170), rng.uniform(60, 120), 9, 0.25), rng.choice(['#92c56c', '#7cb45c', '#8fc06a']), extra='opacity="0.7"')
    inf += wrap_layer('m_patch', g)
    # winding stream (periodic)
    cx = periodic(rng, 600, [0, 150, 50])
    wid = periodic(rng, 46, [0, 0, 10, 6])
    stream = path(band(lambda y: cx(y) - wid(y) - 12, lambda y: cx(y) + wid(y) + 12), '#c9b27a', OL, 5)
    stream += path(band(lambda y: cx(y) - wid(y), lambda y: cx(y) + wid(y)), '#7fc3d4')
    stream += path(band(lambda y: cx(y) + wid(y) * 0.35, lambda y: cx(y) + wid(y)), '#69aec2')
    stream += path(edge_line(lambda y: cx(y) - wid(y) * 0.5), 'none', '#b8e6ee', 6, 'stroke-dasharray="60 90"')
    inf += stream
    sc = Scatter(rng)
    # stepping stones across stream
    g = ''
    for y in (300, 1240):
        for k in (-1, 0, 1):
            yy = y + k * 2
            x = cx(yy) + k * wid(yy) * 0.8
            g += path(blob(rng, x, yy + k * 8, 16, 12, 7, 0.2), '#c7c2b4', OL, 3.5) + path(blob(rng, x - 4, yy + k * 8 - 4, 8, 5, 6, 0.2), '#e6e2d6')
    inf += g
    # flowers & tufts
    g = ''
    pal = [('#f4f1e6', '#f0c548'), ('#f2d35c', '#e08a3c'), ('#eea0b8', '#f4e27a'), ('#b9a8e8', '#f4e27a')]
    for i in range(110):
        x = any_x(rng); y = rng.uniform(0, H)
        if abs(x - cx(y)) < wid(y) + 30:
            continue
        if rng.random() < 0.45:
            g += tuft(x, y, rng.uniform(12, 20), '#4f8a3f', 3, rng)
        else:
            p, c = rng.choice(pal)
            for k in range(rng.randint(1, 4)):
                g += flower(x + rng.uniform(-22, 22), y + rng.uniform(-22, 22), rng.uniform(7, 11), p, c, OL, rng)
    inf += wrap_layer('m_flow', g)
    # bushes and trees at the sides
    g = ''
    for i in range(40):
        r = rng.uniform(50, 95) if i < 22 else rng.uniform(26, 40)
        p = sc.place(lambda: side_x(rng, 200), r * 0.9)
        if not p:
            continue
        x, y = p
        g += ellipse(x + r * 0.2, y + r * 0.25, r * 1.02, r * 0.95, '#3e6e3a', extra='opacity="0.45"')
        g += crown(rng, x, y, r, '#5fa04d', '#4a8540', '#86c266', OL, 5 if r > 45 else 4)
    inf += wrap_layer('m_tree', g)

    # ---- upper layer: drifting clouds + petals
    sup = ''
    g = ''
    for i, (x, y, r) in enumerate([(90, 150, 90), (930, 700, 110), (160, 1180, 75), (880, 1650, 85), (520, 1900, 60), (560, 950, 55)]):
        g += '<g opacity="%s">%s</g>' % ('0.5' if 250 < x < 770 else '0.72', puff_cloud(rng, x, y, r, '#ffffff', '#dbe9f2', '#a9c3d6', 8))
    sup += wrap_layer('m_cloud', g)
    g = ''
    for i in range(28):
        x, y = any_x(rng), rng.uniform(0, H)
        a = rng.uniform(0, 180)
        g += ellipse(x, y, 7, 4, rng.choice(['#f6b8c8', '#fff3f6', '#f7e08a']), '#9a5a6a', 1.5, 'transform="rotate(%d %s %s)"' % (a, f(x), f(y)))
    sup += wrap_layer('m_petal', g)
    return inf, sup, defs



def glow_defs(gid, col, a=0.8):
    return ('<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (gid, col, a, col))

def side_grad(gid, edge, mid, w=0.25):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="%s"/>'
            '<stop offset="%s" stop-color="%s"/><stop offset="%s" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (gid, edge, w, mid, 1 - w, mid, edge))


# ---------------------------------------------------------------- area 2: swamp at dusk
@area(2)
def swamp():
    rng = random.Random(202)
    OL = '#1f2433'
    defs = side_grad('sw_side', '#2e3a55', '#465a78', 0.3) + glow_defs('ff', '#fff2a0', 0.9) + glow_defs('dusk', '#e8a07e', 0.55)
    inf = '<rect width="%d" height="%d" fill="url(#sw_side)"/>' % (W, H)
    # dusk sky reflections on the water
    g = ''
    for i in range(9):
        x, y = rng.uniform(250, 780), rng.uniform(0, H)
        g += ellipse(x, y, rng.uniform(160, 260), rng.uniform(40, 70), 'url(#dusk)')
    for i in range(30):
        x, y = any_x(rng), rng.uniform(0, H)
        l = rng.uniform(40, 120)
        g += path('M%s,%sh%s' % (f(x), f(y), f(l)), 'none', rng.choice(['#7d86a8', '#9a8aa8', '#c49a96']), 4, 'opacity="0.6"')
    inf += wrap_layer('sw_refl', g)
    # muddy banks at both sides (periodic)
    lb = periodic(rng, 150, [0, 60, 35, 15])
    rb = periodic(rng, W - 150, [0, 55, 30, 20])
    for (fa, fb) in ((lambda y: -60, lb), (rb, lambda y: W + 60)):
        inf += path(band(fa, fb), '#4d5a3c', OL, 5)
        inf += path(band(fa, lambda y, fb=fb, fa=fa: fb(y) - 18 if fa(y) < 0 else fb(y)), '#5d6b44') if False else ''
    inf += path(band(lambda y: -60, lambda y: lb(y) - 22), '#5c6a45')
    inf += path(band(lambda y: rb(y) + 22, lambda y: W + 60), '#5c6a45')
    inf += path(edge_line(lambda y: lb(y) - 8), 'none', '#6f7d52', 6)
    inf += path(edge_line(lambda y: rb(y) + 8), 'none', '#6f7d52', 6)
    # reeds and cattails on the banks
    g = ''
    for i in range(70):
        y = rng.uniform(0, H)
        if rng.random() < 0.5:
            x = lb(y) - rng.uniform(10, 110)
        else:
            x = rb(y) + rng.uniform(10, 110)
        g += tuft(x, y, rng.uniform(22, 34), '#7a8a4a', 4, rng, 4)
        if rng.random() < 0.4:
            g += ellipse(x + 3, y - 26, 5, 11, '#6b4a36', OL, 2.5)
    inf += wrap_layer('sw_reed', g)
    # lily pads
    g = ''
    sc = Scatter(rng)
    for i in range(60):
        r = rng.uniform(16, 36)
        p = sc.place(lambda: rng.uniform(120, W - 120), r + 14)
        if not p:
            continue
        x, y = p
        a = rng.uniform(0, 360)
        notch = 'M%s,%s L%s,%s A%s,%s 0 1 1 %s,%s Z' % (
            f(x), f(y), f(x + r * math.cos(0.5)), f(y + r * math.sin(0.5)), f(r), f(r), f(x + r), f(y))
        g += '<g transform="rotate(%d %s %s)">' % (a, f(x), f(y))
        g += path(notch, '#5f8a55', OL, 4)
        g += path('M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z' % (f(x), f(y), f(x + r * 0.8 * math.cos(2.2)), f(y + r * 0.8 * math.sin(2.2)),
                  f(r * 0.8), f(r * 0.8), f(x + r * 0.8 * math.cos(3.6)), f(y + r * 0.8 * math.sin(3.6))), '#4a7248')
        g += path('M%s,%s A%s,%s 0 0 1 %s,%s' % (f(x + r * 0.6 * math.cos(4.2)), f(y + r * 0.6 * math.sin(4.2)), f(r * 0.6), f(r * 0.6),
                  f(x + r * 0.6 * math.cos(5.4)), f(y + r * 0.6 * math.sin(5.4))), 'none', '#86b06a', 4)
        g += '</g>'
        if rng.random() < 0.22:
            g += flower(x - r * 0.2, y - r * 0.2, r * 0.32, '#e8a6c0', '#f2d46a', OL, rng)
    inf += wrap_layer('sw_lily', g)
    # ---- upper layer: mist and fireflies
    sup = ''
    g = ''
    for i in range(9):
        x, y = rng.uniform(-50, W + 50), rng.uniform(0, H)
        g += path(blob(rng, x, y, rng.uniform(150, 260), rng.uniform(34, 56), 10, 0.25), '#c8b8e0', extra='opacity="0.28"')
        g += path(blob(rng, x + 30, y - 8, rng.uniform(90, 150), rng.uniform(18, 28), 9, 0.2), '#e6dcf2', extra='opacity="0.25"')
    sup += wrap_layer('sw_mist', g)
    g = ''
    for i in range(26):
        x, y = side_x(rng, 300) if rng.random() < 0.7 else any_x(rng), rng.uniform(0, H)
        g += circle(x, y, 22, 'url(#ff)') + circle(x, y, 4.5, '#fffbd0', '#7a6a2a', 1.5)
    sup += wrap_layer('sw_ff', g)
    return inf, sup, defs


# ---------------------------------------------------------------- area 3: deep forest canopy
@area(3)
def forest():
    rng = random.Random(303)
    OL = '#142418'
    defs = side_grad('fo_side', '#162a1d', '#22402c', 0.3) + ('<linearGradient id="ray" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#fff4b0" stop-opacity="0"/><stop offset="0.5" stop-color="#fff4b0" stop-opacity="0.2"/>'
        '<stop offset="1" stop-color="#fff4b0" stop-opacity="0"/></linearGradient>')
    inf = '<rect width="%d" height="%d" fill="url(#fo_side)"/>' % (W, H)
    # dark trail through the middle
    cx = periodic(rng, 512, [0, 90, 40])
    inf += path(band(lambda y: cx(y) - 60, lambda y: cx(y) + 60), '#1a3322')
    inf += path(edge_line(cx), 'none', '#3a4a2a', 14, 'stroke-dasharray="30 26" opacity="0.6"')
    pal_side = [('#3f7a45', '#2f6038', '#5e9a56'), ('#4f8a3e', '#3b6c31', '#78ad58'), ('#356c4a', '#285638', '#52906a'),
                ('#5e7a3a', '#4a6230', '#7e9a50')]
    pal_mid = [('#2f5a38', '#254a2e', '#3f7046'), ('#35613a', '#2a4f30', '#467a4a')]
    g1 = ''; g2 = ''
    sc = Scatter(rng)
    # big crowns at sides, smaller duller ones toward the centre
    for i in range(400):
        side = rng.random() < 0.72
        x = side_x(rng, 300) if side else rng.uniform(250, 775)
        y = rng.uniform(0, H)
        mid = abs(x - cx(y)) < 170
        r = rng.uniform(30, 50) if mid else rng.uniform(60, 120)
        if abs(x - cx(y)) < 80:
            continue
        if not sc.ok(x, y, r * 0.75):
            continue
        sc.pts.append((x, y, r * 0.75))
        pal = rng.choice(pal_mid if mid else pal_side)
        c = ellipse(x + r * 0.22, y + r * 0.28, r * 1.05, r, '#0e1c12', extra='opacity="0.45"') + crown(rng, x, y, r, pal[0], pal[1], pal[2], OL, 5 if r > 50 else 4)
        if r > 70:
            g2 += c
        else:
            g1 += c
    inf += wrap_layer('fo_small', g1) + wrap_layer('fo_big', g2)
    # ---- upper layer: sun rays and big leaves at the edges
    sup = ''
    g = ''
    for i in range(6):
        x, y = rng.uniform(100, 900), rng.uniform(0, H)
        g += '<rect x="%s" y="%s" width="%d" height="900" fill="url(#ray)" transform="rotate(28 %s %s)"/>' % (f(x - 60), f(y - 450), rng.randint(90, 160), f(x), f(y))
    sup += wrap_layer('fo_ray', g)
    g = ''
    for i in range(14):
        left = i % 2 == 0
        y = (i + rng.uniform(-0.3, 0.3)) * H / 14
        x = rng.uniform(-30, 40) if left else rng.uniform(W - 40, W + 30)
        a = (rng.uniform(-40, 20) if left else rng.uniform(160, 220))
        L = rng.uniform(130, 200)
        col = rng.choice([('#4f9a48', '#3c7d3a', '#7cc060'), ('#5aa04a', '#468538', '#88c86a'), ('#8aa83e', '#6d8a2e', '#b0c860')])
        leaf = 'M0,0 C%s,%s %s,%s %s,0 C%s,%s %s,%s 0,0Z' % (f(L * 0.3), f(-L * 0.32), f(L * 0.8), f(-L * 0.25), f(L), f(L * 0.8), f(L * 0.25), f(L * 0.3), f(L * 0.32))
        half = 'M0,0 C%s,%s %s,%s %s,0Z' % (f(L * 0.3), f(L * 0.32), f(L * 0.8), f(L * 0.25), f(L))
        g += '<g transform="translate(%s %s) rotate(%d)">' % (f(x), f(y), a)
        g += path(leaf, col[0], OL, 5) + path(half, col[1]) + path(leaf, 'none', OL, 5)
        g += path('M%s,0 L%s,0' % (f(L * 0.05), f(L * 0.85)), 'none', '#2a4a24', 3.5)
        g += path('M%s,%s Q%s,%s %s,%s' % (f(L * 0.25), f(-L * 0.12), f(L * 0.45), f(-L * 0.2), f(L * 0.65), f(-L * 0.14)), 'none', col[2], 5)
        g += '</g>'
    for i in range(12):
        x, y = any_x(rng), rng.uniform(0, H)
        a = rng.uniform(0, 360)
        g += '<g transform="translate(%s %s) rotate(%d)">%s</g>' % (f(x), f(y), a, path('M0,0 C8,-9 20,-7 26,0 C20,7 8,9 0,0Z', rng.choice(['#9ac25a', '#d0b050', '#c08040']), OL, 2.5))
    sup += wrap_layer('fo_leaf', g)
    return inf, sup, defs


# ---------------------------------------------------------------- area 4: desert canyon
@area(4)
def canyon():
    rng = random.Random(404)
    OL = '#4a2a1e'
    defs = side_grad('ca_side', '#d69a62', '#e3b882', 0.3)
    inf = '<rect width="%d" height="%d" fill="url(#ca_side)"/>' % (W, H)
    # dune ripples
    g = ''
    for i in range(60):
        x, y = rng.uniform(150, 870), rng.uniform(0, H)
        l = rng.uniform(40, 90)
        g += path('M%s,%s q%s,%s %s,0' % (f(x), f(y), f(l / 2), f(-10), f(l)), 'none', '#c99a66', 4, 'opacity="0.7"')
    inf += wrap_layer('ca_rip', g)
    # dry riverbed
    cx = periodic(rng, 512, [0, 110, 45])
    inf += path(band(lambda y: cx(y) - 42, lambda y: cx(y) + 42), '#ecd2a2', '#b98a5a', 4)
    g = ''
    for i in range(40):
        y = rng.uniform(0, H); x = cx(y) + rng.uniform(-25, 25)
        g += path('M%s,%s l%s,%s l%s,%s' % (f(x), f(y), f(rng.uniform(-12, 12)), f(rng.uniform(8, 14)), f(rng.uniform(-12, 12)), f(rng.uniform(8, 14))), 'none', '#c9a070', 2.5)
    inf += wrap_layer('ca_crack', g)
    # canyon walls with terraces, both sides
    for sgn, base in ((1, 0), (-1, W)):
        e1 = periodic(rng, 230, [0, 45, 30, 14])
        e2 = periodic(rng, 150, [0, 35, 25, 10])
        e3 = periodic(rng, 70, [0, 25, 18, 8])
        def X(e):
            return (lambda y: base + sgn * e(y))
        out = lambda y: base - sgn * 60
        pair = (lambda a, b: band(a, b) if sgn > 0 else band(b, a))
        inf += path(pair(out, X(lambda y: e1(y) + 14)), '#9a4e34', OL, 5)   # shade at foot
        inf += path(pair(out, X(e1)), '#b8643f')
        inf += path(pair(out, X(e2)), '#cc7a4c', OL, 4)
        inf += path(edge_line(X(lambda y: e2(y) - 22)), 'none', '#b8683f', 4, 'opacity="0.8"')
        inf += path(pair(out, X(e3)), '#dc9a62', OL, 4)
        inf += path(edge_line(X(lambda y: e3(y) - 10)), 'none', '#efbe86', 6)
    # cacti and rocks on the canyon floor
    g = ''
    sc = Scatter(rng)
    for i in range(40):
        r = rng.uniform(12, 22)
        p = sc.place(lambda: rng.uniform(240, 790), r + 20)
        if not p:
            continue
        x, y = p
        if abs(x - cx(y)) < 70:
            continue
        if rng.random() < 0.55:
            g += ellipse(x + 5, y + 6, r, r * 0.9, '#b07a4a', extra='opacity="0.5"')
            g += circle(x, y, r, '#7a9a4a', OL, 4) + circle(x + r * 0.15, y + r * 0.15, r * 0.7, '#66853c') + circle(x - r * 0.3, y - r * 0.3, r * 0.3, '#a6c46a')
            for k in range(8):
                a = k * 0.785
                g += path('M%s,%s l%s,%s' % (f(x + math.cos(a) * r), f(y + math.sin(a) * r), f(math.cos(a) * 6), f(math.sin(a) * 6)), 'none', OL, 2)
        else:
            g += shaded_blob(rng, x, y, r, '#b89a80', '#96786a', '#d8c2a8', OL, 4, r * 0.75, 7, 0.2)
    inf += wrap_layer('ca_obj', g)
    # ---- upper layer: dust drifts and tumbleweeds
    sup = ''
    g = ''
    for i in range(10):
        x, y = rng.uniform(-50, W + 50), rng.uniform(0, H)
        g += path(blob(rng, x, y, rng.uniform(140, 240), rng.uniform(28, 46), 10, 0.25), '#f6dcae', extra='opacity="0.3"')
    for i in range(60):
        x, y = any_x(rng), rng.uniform(0, H)
        g += circle(x, y, rng.uniform(2, 4), '#fff0d0', extra='opacity="0.6"')
    sup += wrap_layer('ca_dust', g)
    g = ''
    for i in range(3):
        x, y = side_x(rng, 220), rng.uniform(0, H)
        r = 26
        d = ''
        for k in range(7):
            d += blob(rng, x, y, r * rng.uniform(0.5, 1), r * rng.uniform(0.5, 1), 6, 0.3)
        g += circle(x, y, r, '#b08850', extra='opacity="0.35"') + path(d, 'none', '#7a5230', 3)
    sup += wrap_layer('ca_tw', g)
    return inf, sup, defs


# ---------------------------------------------------------------- area 5: snowy mountain
@area(5)
def snow():
    rng = random.Random(505)
    OL = '#2c3a55'
    defs = side_grad('sn_side', '#bccbe0', '#dfe8f2', 0.3)
    inf = '<rect width="%d" height="%d" fill="url(#sn_side)"/>' % (W, H)
    g = ''
    for i in range(20):
        x, y = any_x(rng), rng.uniform(0, H)
        g += path(blob(rng, x, y, rng.uniform(90, 170), rng.uniform(40, 80), 9, 0.3), rng.choice(['#cfdbea', '#eaf1f8']), extra='opacity="0.8"')
    inf += wrap_layer('sn_drift', g)
    # frozen lake(s)
    g = ''
    for (x, y, rx, ry) in ((560, 500, 210, 150), (450, 1500, 170, 120)):
        pts = blob_pts(rng, x, y, rx, ry, 10, 0.15)
        g += path(smooth_closed(pts), '#a9cde2', OL, 5)
        g += path(smooth_closed([(x + (px - x) * 0.85 + 10, y + (py - y) * 0.85 + 12) for px, py in pts]), '#94bcd6')
        g += path('M%s,%s l60,-40 M%s,%s l90,-60' % (f(x - 100), f(y + 20), f(x - 60), f(y + 70)), 'none', '#dcf0fa', 7)
        g += path('M%s,%s l30,20 l-10,30 l40,15' % (f(x + 20), f(y - 40)), 'none', '#6f98b8', 2.5)
    inf += wrap_layer('sn_lake', g)
    # mountain peaks at the sides, seen from above: lit and shaded faces, snow caps
    g = ''
    for i in range(12):
        left = i % 2 == 0
        y = (i // 2 + (0.5 if left else 0) + rng.uniform(-0.15, 0.15)) * H / 6
        x = rng.uniform(-40, 60) if left else rng.uniform(W - 60, W + 40)
        g += peak(rng, x, y, rng.uniform(150, 210), OL)
    inf += wrap_layer('sn_peak', g)
    # snowy pines
    g = ''
    sc = Scatter(rng)
    for i in range(70):
        r = rng.uniform(24, 44)
        p = sc.place(lambda: rng.uniform(170, 330) if rng.random() < 0.5 else rng.uniform(W - 330, W - 170), r)
        if not p:
            continue
        x, y = p
        g += ellipse(x + r * 0.3, y + r * 0.35, r, r * 0.9, '#8ea2bf', extra='opacity="0.5"')
        for k, (rr, col) in enumerate(((1.0, '#3c6a5a'), (0.7, '#4a7e66'), (0.42, '#5e9476'))):
            n = 8
            pts = []
            for j in range(n * 2):
                a = j * math.pi / n + k * 0.2
                q = r * rr * (1 if j % 2 == 0 else 0.62)
                pts.append('%s,%s' % (f(x + math.cos(a) * q), f(y + math.sin(a) * q)))
            g += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (' '.join(pts), col, OL, 3.5 if k == 0 else 2)
        g += circle(x - r * 0.25, y - r * 0.25, r * 0.22, '#ffffff') + circle(x + r * 0.35, y - r * 0.1, r * 0.14, '#ffffff') + circle(x, y, r * 0.14, '#f2f7fc')
    inf += wrap_layer('sn_pine', g)
    # ---- upper layer: snowflakes and wisps
    sup = ''
    g = ''
    for i in range(8):
        x, y = rng.uniform(-50, W + 50), rng.uniform(0, H)
        g += path(blob(rng, x, y, rng.uniform(150, 240), rng.uniform(30, 50), 10, 0.25), '#ffffff', extra='opacity="0.35"')
    sup += wrap_layer('sn_wisp', g)
    g = ''
    for i in range(90):
        x, y = any_x(rng), rng.uniform(0, H)
        r = rng.uniform(3, 7)
        g += circle(x, y, r, '#ffffff', '#8aa2c4', 1.6, 'opacity="0.9"')
    for i in range(10):
        x, y = side_x(rng, 260), rng.uniform(0, H)
        d = ''
        for k in range(3):
            a = k * math.pi / 3
            d += 'M%s,%s L%s,%s ' % (f(x - math.cos(a) * 14), f(y - math.sin(a) * 14), f(x + math.cos(a) * 14), f(y + math.sin(a) * 14))
        g += path(d, 'none', '#8aa2c4', 7) + path(d, 'none', '#ffffff', 3.5)
    sup += wrap_layer('sn_flake', g)
    return inf, sup, defs


# ---------------------------------------------------------------- area 6: city rooftops at night
@area(6)
def city():
    rng = random.Random(606)
    OL = '#11131f'
    defs = glow_defs('lamp', '#ffd98a', 0.55) + glow_defs('win', '#ffcf6a', 0.5)
    inf = '<rect width="%d" height="%d" fill="#262b44"/>' % (W, H)
    g = ''
    # streets: vertical avenue wobble-free grid; blocks 256 tall
    roofs = ['#4a4f72', '#56506e', '#3f5470', '#5a5a66', '#4d4460']
    for by in range(0, H, 256):
        xs = [0]
        x = 0
        while x < W:
            x += rng.choice([150, 190, 230, 270])
            xs.append(min(x, W + 40))
        for i in range(len(xs) - 1):
            x0, x1 = xs[i] + 14, xs[i + 1] - 14
            # split block in one or two buildings vertically
            ys = [by + 16, by + 240]
            if rng.random() < 0.6:
                ys.insert(1, by + rng.choice([96, 128, 160]))
            for j in range(len(ys) - 1):
                y0, y1 = ys[j] + (3 if j else 0), ys[j + 1] - (3 if j < len(ys) - 2 else 0)
                if 420 < (x0 + x1) / 2 < 600 and rng.random() < 0.35:
                    # little park
                    g += '<rect x="%s" y="%s" width="%s" height="%s" rx="10" fill="#2f4a3c" stroke="%s" stroke-width="4"/>' % (f(x0), f(y0), f(x1 - x0), f(y1 - y0), OL)
                    for k in range(3):
                        g += crown(rng, rng.uniform(x0 + 25, x1 - 25), rng.uniform(y0 + 25, y1 - 25), 20, '#3f6650', '#33553f', '#557e62', OL, 3)
                    continue
                col = rng.choice(roofs)
                g += '<rect x="%s" y="%s" width="%s" height="%s" fill="#1b1e30"/>' % (f(x0 + 8), f(y0 + 10), f(x1 - x0), f(y1 - y0))
                if rng.random() < 0.35 and (x1 - x0) > 100:
                    lit, dark = rng.choice([('#7a5266', '#5a3a4e'), ('#6a6088', '#4c4468'), ('#7a5a4e', '#5a4038')])
                    my = (y0 + y1) / 2
                    g += '<rect x="%s" y="%s" width="%s" height="%s" rx="4" fill="%s" stroke="%s" stroke-width="4"/>' % (f(x0), f(y0), f(x1 - x0), f(y1 - y0), dark, OL)
                    g += '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x0 + 2), f(y0 + 2), f(x1 - x0 - 4), f(my - y0 - 2), lit)
                    g += path('M%s,%sH%s' % (f(x0), f(my), f(x1)), 'none', OL, 4)
                    for k in range(int((x1 - x0) // 24)):
                        xx = x0 + 12 + k * 24
                        g += path('M%s,%sV%s M%s,%sV%s' % (f(xx), f(y0 + 6), f(my - 4), f(xx), f(my + 4), f(y1 - 6)), 'none', '#000000', 2, 'opacity="0.15"')
                    if rng.random() < 0.6:
                        cx_ = rng.uniform(x0 + 20, x1 - 20)
                        g += '<rect x="%s" y="%s" width="16" height="16" fill="#6a4e4a" stroke="%s" stroke-width="3"/>' % (f(cx_ - 8), f(my - 8), OL)
                    continue
                g += '<rect x="%s" y="%s" width="%s" height="%s" rx="4" fill="%s" stroke="%s" stroke-width="4"/>' % (f(x0), f(y0), f(x1 - x0), f(y1 - y0), col, OL)
                g += '<rect x="%s" y="%s" width="%s" height="%s" rx="2" fill="none" stroke="#ffffff" stroke-opacity="0.12" stroke-width="5"/>' % (f(x0 + 8), f(y0 + 8), f(x1 - x0 - 16), f(y1 - y0 - 16))
                # rooftop details
                for k in range(rng.randint(1, 3)):
                    t = rng.random()
                    cx_, cy_ = rng.uniform(x0 + 30, x1 - 30), rng.uniform(y0 + 28, y1 - 28)
                    if t < 0.3:
                        g += '<rect x="%s" y="%s" width="34" height="26" rx="3" fill="#7a7f96" stroke="%s" stroke-width="3"/>' % (f(cx_ - 17), f(cy_ - 13), OL)
                        g += circle(cx_, cy_, 8, '#5a5e74', OL, 2)
                    elif t < 0.5:
                        g += circle(cx_, cy_, 18, '#8a6a4e', OL, 3.5) + circle(cx_ - 4, cy_ - 4, 8, '#a98a68')
                    elif t < 0.8:
                        g += circle(cx_, cy_, 24, 'url(#win)')
                        g += '<rect x="%s" y="%s" width="26" height="18" rx="2" fill="#e8c070" stroke="%s" stroke-width="3"/>' % (f(cx_ - 13), f(cy_ - 9), OL)
                    else:
                        g += '<rect x="%s" y="%s" width="16" height="16" fill="#6a4e4a" stroke="%s" stroke-width="3"/>' % (f(cx_ - 8), f(cy_ - 8), OL)
        for k in range(3):
            x = rng.uniform(40, W - 60)
            g += '<rect x="%s" y="%s" width="26" height="12" rx="4" fill="%s" stroke="%s" stroke-width="2.5"/>' % (f(x), f(by + 2), rng.choice(['#c05050', '#5080c0', '#d0b050']), OL)
        # street lamps along the cross street
        for k in range(5):
            x = rng.uniform(40, W - 40)
            g += circle(x, by + 8, 40, 'url(#lamp)') + circle(x, by + 8, 4, '#fff0c0')
    inf += wrap_layer('ci_blocks', g)
    # ---- upper layer: chimney smoke, night haze, a few moths of light
    sup = ''
    g = ''
    for i in range(8):
        x, y = rng.uniform(-50, W + 50), rng.uniform(0, H)
        g += path(blob(rng, x, y, rng.uniform(160, 260), rng.uniform(32, 50), 10, 0.25), '#8a90b8', extra='opacity="0.25"')
    for i in range(10):
        x, y = side_x(rng, 300), rng.uniform(0, H)
        for k in range(4):
            g += circle(x + k * 16, y - k * 30, 12 + k * 6, '#b8bccc', extra='opacity="%s"' % f(0.4 - k * 0.08))
    sup += wrap_layer('ci_smoke', g)
    return inf, sup, defs


# ---------------------------------------------------------------- area 7: volcano, lava rivers
@area(7)
def volcano():
    rng = random.Random(707)
    OL = '#140c10'
    defs = side_grad('vo_side', '#2a1e24', '#3c2c30', 0.3) + glow_defs('lv', '#ff7a30', 0.45) + glow_defs('emb', '#ffb050', 0.9)
    inf = '<rect width="%d" height="%d" fill="url(#vo_side)"/>' % (W, H)
    g = ''
    for i in range(24):
        x, y = any_x(rng), rng.uniform(0, H)
        g += path(blob(rng, x, y, rng.uniform(80, 150), rng.uniform(50, 100), 8, 0.3), rng.choice(['#463438', '#332428']), extra='opacity="0.8"')
    inf += wrap_layer('vo_patch', g)
    # two lava rivers near the sides
    for base, amps in ((190, [0, 70, 40, 20]), (W - 190, [0, 60, 45, 15])):
        cx = periodic(rng, base, amps)
        wd = periodic(rng, 40, [0, 0, 8, 6])
        inf += path(band(lambda y: cx(y) - wd(y) - 40, lambda y: cx(y) + wd(y) + 40), '#5a2a22', extra='opacity="0.8"')
        inf += path(band(lambda y: cx(y) - wd(y), lambda y: cx(y) + wd(y)), '#e0502a', OL, 5)
        inf += path(band(lambda y: cx(y) - wd(y) * 0.6, lambda y: cx(y) + wd(y) * 0.5), '#f48a3a')
        inf += path(edge_line(lambda y: cx(y) - wd(y) * 0.2), 'none', '#ffc866', 6, 'stroke-dasharray="50 70"')
        # crust plates drifting on the lava
        gg = ''
        for i in range(14):
            y = rng.uniform(0, H); x = cx(y) + rng.uniform(-15, 15)
            gg += path(blob(rng, x, y, rng.uniform(10, 16), rng.uniform(7, 11), 6, 0.25), '#4a2a26', OL, 2.5)
        inf += wrap_layer('vo_crust%d' % base, gg)
    # lava cracks and rocks in the middle plain
    g = ''
    for i in range(22):
        x, y = rng.uniform(200, 820), rng.uniform(0, H)
        pts = [(x, y)]
        for k in range(4):
            pts.append((pts[-1][0] + rng.uniform(-30, 30), pts[-1][1] + rng.uniform(15, 35)))
        d = smooth_open(pts)
        g += path(d, 'none', OL, 8) + path(d, 'none', '#d8582c', 3.5)
    sc = Scatter(rng)
    for i in range(40):
        r = rng.uniform(14, 34)
        p = sc.place(lambda: any_x(rng), r + 14)
        if not p:
            continue
        g += shaded_blob(rng, p[0], p[1], r, '#5a4448', '#433034', '#7a6266', OL, 4, r * 0.8, 7, 0.25)
    # small vents with a glow
    for i in range(5):
        x, y = rng.uniform(260, 760), rng.uniform(0, H)
        g += circle(x, y, 50, 'url(#lv)') + path(blob(rng, x, y, 24, 20, 8, 0.15), '#4a363a', OL, 4) + ellipse(x, y, 11, 8, '#ff9a40', OL, 2.5)
    inf += wrap_layer('vo_obj', g)
    # ---- upper layer: embers and smoke
    sup = ''
    g = ''
    for i in range(9):
        x, y = rng.uniform(-50, W + 50), rng.uniform(0, H)
        g += path(blob(rng, x, y, rng.uniform(140, 230), rng.uniform(40, 70), 10, 0.3), '#1a1214', extra='opacity="0.28"')
    sup += wrap_layer('vo_smoke', g)
    g = ''
    for i in range(50):
        x, y = any_x(rng), rng.uniform(0, H)
        r = rng.uniform(2.5, 5)
        g += circle(x, y, r * 4, 'url(#emb)', extra='opacity="0.5"') + circle(x, y, r, '#ffd27a', '#8a2a10', 1.2)
    sup += wrap_layer('vo_emb', g)
    return inf, sup, defs


# ---------------------------------------------------------------- area 8: storm sky fortress
@area(8)
def storm():
    rng = random.Random(808)
    OL = '#12121f'
    defs = side_grad('st_side', '#262a48', '#383d63', 0.3) + glow_defs('bolt', '#dff0ff', 0.6) + glow_defs('torch', '#ffc060', 0.6)
    inf = '<rect width="%d" height="%d" fill="url(#st_side)"/>' % (W, H)
    # storm cloud masses
    g = ''
    for i in range(18):
        x, y = any_x(rng), rng.uniform(0, H)
        g += '<g opacity="0.8">' + puff_cloud(rng, x, y, rng.uniform(60, 110), rng.choice(['#4a4f78', '#53577e']), '#3a3e62', n=5) + '</g>'
    inf += wrap_layer('st_cloud', g)
    # floating fortress islands at the sides, bridges between
    g = ''
    stone = ('#8a8aa0', '#6c6c84', '#a8a8bc')
    isl = []
    for i in range(6):
        left = i % 2 == 0
        y = (i + 0.5) * H / 6 + rng.uniform(-60, 60)
        x = rng.uniform(110, 190) if left else rng.uniform(W - 190, W - 110)
        isl.append((x, y))
    for (x, y) in isl:
        # rock island
        g += ellipse(x + 18, y + 24, 150, 120, '#1a1c30', extra='opacity="0.5"')
        g += shaded_blob(rng, x, y, 140, '#6a5e6e', '#54495a', '#85788a', OL, 5, 112, 10, 0.15)
        # walls: ring with crenellations
        g += circle(x, y, 78, '#787890', OL, 5) + circle(x, y, 62, '#5a5a70', OL, 4)
        for k in range(12):
            a = k * math.pi / 6
            g += '<rect x="-8" y="-8" width="16" height="16" fill="%s" stroke="%s" stroke-width="3" transform="translate(%s %s) rotate(%s)"/>' % (stone[2], OL, f(x + math.cos(a) * 70), f(y + math.sin(a) * 70), f(a * 57.3))
        # keep tower
        g += circle(x + 6, y + 8, 34, '#2a2a40') + circle(x, y, 34, stone[0], OL, 5) + circle(x - 6, y - 6, 22, stone[2]) + circle(x, y, 12, '#d0504a', OL, 3)
        # torches
        for k in range(4):
            a = k * math.pi / 2 + 0.78
            tx, ty = x + math.cos(a) * 70, y + math.sin(a) * 70
            g += circle(tx, ty, 26, 'url(#torch)') + circle(tx, ty, 5, '#ffd070', OL, 2)
    walls = ''
    for side in (0, 1):
        pts = [q for k, q in enumerate(isl) if k % 2 == side]
        for k in range(len(pts)):
            (x0, y0), (x1, y1) = pts[k], pts[(k + 1) % len(pts)]
            if k == len(pts) - 1:
                y1 += H
            mx = (x0 + x1) / 2 + (60 if side == 0 else -60)
            d = 'M%s,%s Q%s,%s %s,%s' % (f(x0), f(y0), f(mx), f((y0 + y1) / 2), f(x1), f(y1))
            walls += path(d, 'none', '#1a1c30', 40, 'opacity="0.5" transform="translate(14 18)"')
            walls += path(d, 'none', OL, 30) + path(d, 'none', '#7a7a92', 22) + path(d, 'none', '#9a9ab0', 8, 'stroke-dasharray="10 12"')
    inf += wrap_layer('st_walls', walls)
    inf += wrap_layer('st_fort', g)
    # ---- upper layer: rain, lightning, dark scud
    sup = ''
    g = ''
    for i in range(8):
        x, y = rng.uniform(-50, W + 50), rng.uniform(0, H)
        g += path(blob(rng, x, y, rng.uniform(150, 250), rng.uniform(36, 60), 10, 0.3), '#1e2038', extra='opacity="0.3"')
    for i in range(120):
        x, y = any_x(rng), rng.uniform(0, H)
        g += path('M%s,%s l-8,26' % (f(x), f(y)), 'none', '#b8c8ff', 2.5, 'opacity="0.45"')
    sup += wrap_layer('st_rain', g)
    g = ''
    for i, (x, y) in enumerate([(120, 300), (900, 1050), (150, 1700)]):
        pts = [(x, y)]
        for k in range(6):
            pts.append((pts[-1][0] + rng.choice([-1, 1]) * rng.uniform(25, 55), pts[-1][1] + rng.uniform(50, 80)))
        d = 'M' + ' L'.join('%s,%s' % (f(a), f(b)) for a, b in pts)
        br = 'M%s,%s l%s,%s l%s,%s' % (f(pts[3][0]), f(pts[3][1]), f(rng.choice([-1, 1]) * 60), '45', f(rng.uniform(-30, 30)), '60')
        g += ellipse(x, y + 220, 170, 280, 'url(#bolt)')
        g += path(d + br, 'none', '#23234a', 20) + path(d + br, 'none', '#ffe27a', 12) + path(d, 'none', '#ffffff', 5)
    sup += wrap_layer('st_bolt', g)
    return inf, sup, defs

def write(n):
    inf, sup, defs = AREAS[n]()
    os.makedirs(DST, exist_ok=True)
    open('%s/background_inf_%03d.svg' % (DST, n), 'w').write(svg(W, H, inf, defs))
    open('%s/background_sup_%03d.svg' % (DST, n), 'w').write(svg(W, H, sup, defs))

if __name__ == '__main__':
    for a in (sys.argv[1:] or AREAS):
        write(int(a))
