#!/usr/bin/env python3
"""Button pictures of the controller_prompts bundle: the two pad bodies, every face, shoulder, trigger,
stick, pad and centre button of each pad family, the check and cross circles, and the keyboard and mouse keys.

Writes assets/svg/controller_prompts/*.svg, assets/manifests/controller_prompts.json and
tools/artgen/prompts/body_layout.json (where the diagram puts each element over a body).
Python 3 standard library only; run from anywhere.
"""
import json, math, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..', '..'))
sys.path.insert(0, os.path.join(HERE, '..', 'scenery'))
from lib import svg, f, smooth_closed, circle, ellipse  # noqa: E402  (shared with the interface icons)
from ui import OL, OUT, thick, solid  # noqa: E402

SVG_DIR = os.path.join(ROOT, 'assets', 'svg', 'controller_prompts')
MANIFEST = os.path.join(ROOT, 'assets', 'manifests', 'controller_prompts.json')
REQUIRED = os.path.join(ROOT, 'assets', 'manifests', 'required', 'controller_prompts.txt')
LAYOUT = os.path.join(HERE, 'body_layout.json')

S = 128                      # element pictures are S x S (a few keys are wider)
SANS = 'DejaVu Sans'         # single letters and digits: wide and heavy, readable at 48 px
BANNER = 'Bebas Neue'        # words: the game's own interface face, condensed so words fit a key
CAP = {SANS: 0.73, BANNER: 0.70}   # cap height per em, to centre capitals on a point
WHITE_HI = '#ffffff'

# Pad colours: light parts (white pads) and dark parts (black pads)
LIGHT = ('#e9ecf2', '#b4bccb')
SILVER = ('#d4d9e2', '#9aa3b5')
DARK = ('#3d4354', '#262a36')
BLACK = ('#2c303c', '#181b23')
INK = '#f4f6fa'              # light legends on dark buttons
LIT = ('#ffd23a', '#d9a521')  # a pressed direction in the prompt pictures
PRESS = ('#ffa51f', '#dc7414')  # pressed mouse parts and motion arrows
KEY = ('#eef1f6', '#b9c1d0')   # white key caps and mouse body

_ids = [0]


def uid(p):
    _ids[0] += 1
    return '%s%d' % (p, _ids[0])


def gloss(cx, cy, rx, ry, op=0.55):
    return ellipse(cx, cy, rx, ry, WHITE_HI, extra='opacity="%s"' % op)


def text(t, cx, cy, size, fill, font=SANS, stroke=None, sw=0, extra=''):
    """Capitals centred on (cx, cy); an optional outline drawn under the fill."""
    s = '<text x="%s" y="%s" font-family="%s" font-weight="bold" font-size="%s" text-anchor="middle" fill="%s"' % (
        f(cx), f(cy + size * CAP[font] / 2), font, f(size), fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (stroke, f(sw))
    return s + ((' ' + extra) if extra else '') + '>%s</text>' % t


def fit(t, font, size, width):
    """Largest size up to `size` at which the word stays within `width` (advance widths estimated)."""
    per = {SANS: 0.72, BANNER: 0.42}[font]
    return min(size, width / (per * max(1, len(t))))


def lifted(d, base, shade, lift=7, tf=''):
    """Outlined shape whose face is raised by `lift`: the shade shows as a rim along the lower edges."""
    cid = uid('c')
    t = (' transform="%s"' % tf) if tf else ''
    defs = '<clipPath id="%s"><path d="%s"%s/></clipPath>' % (cid, d, t)
    s = solid(d, shade, t.strip())
    s += '<g clip-path="url(#%s)"><path d="%s" fill="%s" transform="translate(0 %s)%s"/></g>' % (
        cid, d, base, f(-lift), (' ' + tf) if tf else '')
    return defs + s


def coin(base, shade, r=52, cx=64, cy=64, op=0.55):
    """Round button, like the menu's round buttons: outline, lower rim in the shade, one gloss."""
    return (circle(cx, cy, r + OUT / 2, OL) + circle(cx, cy, r, shade) + circle(cx, cy - r * 0.09, r * 0.91, base) +
            gloss(cx, cy - r * 0.68, r * 0.42, r * 0.1, op))


def pill(base, shade, w=112, h=58, cx=64, cy=64):
    x, y = cx - w / 2, cy - h / 2
    d = 'M%s,%s H%s A%s,%s 0 0 1 %s,%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s A%s,%s 0 0 1 %s,%sZ' % (
        f(x + h / 2), f(y), f(x + w - h / 2), f(h / 2), f(h / 2), f(x + w), f(cy), f(h / 2), f(h / 2),
        f(x + w - h / 2), f(y + h), f(x + h / 2), f(h / 2), f(h / 2), f(x), f(cy), f(h / 2), f(h / 2),
        f(x + h / 2), f(y))
    return lifted(d, base, shade, 6) + gloss(cx, y + h * 0.13, w * 0.3, 2.5)


def rrect(x, y, w, h, r):
    a, b, c, d = x + r, x + w - r, y + r, y + h - r
    return 'M%s,%s H%s Q%s,%s %s,%s V%s Q%s,%s %s,%s H%s Q%s,%s %s,%s V%s Q%s,%s %s,%sZ' % tuple(map(f, (
        a, y, b, x + w, y, x + w, c, d, x + w, y + h, b, y + h, a, x, y + h, x, d, c, x, y, a, y)))


def tri(cx, cy, r, angle):
    """Equilateral triangle pointing at `angle` degrees (0 = up, clockwise)."""
    pts = []
    for k in range(3):
        a = math.radians(angle + k * 120)
        pts.append('%s,%s' % (f(cx + r * math.sin(a)), f(cy - r * math.cos(a))))
    return 'M' + ' L'.join(pts) + 'Z'


def flat(d, fill, extra=''):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"%s/>' % (
        d, fill, fill, (' ' + extra) if extra else '')


# ------------------------------------------------------------------ face buttons and centre buttons

def ps_symbol(sym, col, sw):
    if sym == 'Cross':
        d = 'M45,43 L83,81 M83,43 L45,81'
    elif sym == 'Circle':
        d = 'M64,39 A23,23 0 1 1 63.9,39Z'
    elif sym == 'Square':
        d = 'M44,42 H84 V82 H44Z'
    else:
        d = 'M64,40 L87,80 H41Z'
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
            % (d, OL, sw + 6) +
            '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
            % (d, col, sw))


PS_COLOURS = {'Cross': '#86bff5', 'Circle': '#ff6f6f', 'Square': '#f590dc', 'Triangle': '#3fe0b5'}


def centre_word(word, base, shade, ink, w=116, h=60):
    size = fit(word, BANNER, 46, w - h * 0.55)
    return pill(base, shade, w, h) + text(word, 64, 63, size, ink, BANNER)


def slanted_word(word, base, shade, ink):
    """Small slanted pill above its printed word, as on the flat pads of the 16-bit era."""
    s = '<g transform="rotate(-24 64 44)">' + pill(base, shade, 84, 30, 64, 44) + '</g>'
    return s + text(word, 64, 96, fit(word, BANNER, 36, 112), ink, BANNER, OL if ink != OL else WHITE_HI, 7)


def view_icon(col):
    a = rrect(40, 46, 32, 24, 5)
    b = rrect(56, 58, 32, 24, 5)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (a, col) +
            '<path d="%s" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (b, col, col))


def menu_icon(col):
    return '<path d="M44,50 H84 M44,65 H84 M44,80 H84" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % col


# ------------------------------------------------------------------ shoulders and triggers

# Shoulder buttons seen from the front, drawn for the left side and mirrored for the right: outline,
# lift, gloss centre and size (left side), legend centre height, largest legend size and width.
BUMPER = dict(d='M10,94 C10,54 30,32 64,32 H104 C114,32 118,39 118,49 V88 C118,95 114,98 106,98 H16 C12,98 10,97 '
                '10,94Z', lift=7, gloss=(52, 40, 30, 4.5), y=64, size=42, width=80)
TRIGGER = dict(d='M28,112 V54 C28,26 44,12 68,12 C90,12 102,28 102,52 V112 C102,116 100,118 96,118 H34 C30,118 28,116 '
                 '28,112Z', lift=8, gloss=(58, 26, 18, 6), y=74, size=38, width=66)


def shoulder(shape, label, side, base, shade, ink):
    right = side == 'R'
    s = lifted(shape['d'], base, shade, shape['lift'], 'translate(128 0) scale(-1 1)' if right else '')
    gx, gy, rx, ry = shape['gloss']
    s += gloss(128 - gx if right else gx, gy, rx, ry, 0.6)
    return s + text(label, 62 if right else 66, shape['y'], fit(label, SANS, shape['size'], shape['width']), ink, SANS)


# ------------------------------------------------------------------ sticks

def stick(letter, base, shade, ink, kind):
    s = circle(64, 64, 58, OL) + circle(64, 64, 53, shade) + circle(64, 60, 49, base)
    if kind in ('ridged', 'small'):
        # the grip ring round the cap
        for k in range(18):
            a = k * math.pi * 2 / 18
            s += circle(64 + 45 * math.cos(a), 60 + 45 * math.sin(a), 3.2, shade)
    if kind == 'dome':
        s += gloss(64, 22, 20, 4.5, 0.5)
    else:
        # concave top: the shade shows along the upper edge of the dish
        s += circle(64, 62, 34, shade) + circle(64, 65, 32, base)
        if kind == 'ring':
            s += '<circle cx="64" cy="64" r="41" fill="none" stroke="%s" stroke-width="3"/>' % shade
        s += gloss(64, 26, 22, 5, 0.5)
    return s + text(letter, 64, 65, 40, ink, SANS)


# ------------------------------------------------------------------ directional pads

CROSS = ('M45,14 Q45,10 49,10 H79 Q83,10 83,14 V45 H114 Q118,45 118,49 V79 Q118,83 114,83 H83 V114 Q83,118 79,118 '
         'H49 Q45,118 45,114 V83 H14 Q10,83 10,79 V49 Q10,45 14,45 H45Z')
ARM_UP = 'M45,14 Q45,10 49,10 H79 Q83,10 83,14 V54 Q83,58 79,58 H49 Q45,58 45,54Z'
PS_ARM = 'M49,10 Q49,6 53,6 H75 Q79,6 79,10 V40 L64,53 L49,40Z'
DIRS = {'Up': 0, 'Right': 90, 'Down': 180, 'Left': 270}


def rot(a):
    return 'rotate(%d 64 64)' % a if a else ''


def arrow_marks(lit, col, dist, dy=0):
    """The four direction triangles, `dist` from the centre; the lit one dark."""
    return ''.join(flat(tri(64 + dist * math.sin(math.radians(a)), 64 - dist * math.cos(math.radians(a)) + dy, 8, a),
                        OL if name == lit else col) for name, a in DIRS.items())


def dpad(fam, lit=None):
    """The whole pad; `lit` names a direction drawn pressed (yellow)."""
    base, shade = fam['pad']
    mark = fam['pad_mark']
    s = ''
    if fam['pad_style'] == 'split':
        for name, a in DIRS.items():
            b, sh = (LIT if name == lit else (base, shade))
            s += lifted(PS_ARM, b, sh, 6, rot(a))
        return s + arrow_marks(lit, mark, 36) + gloss(17, 53, 6, 2)
    if fam['pad_style'] == 'disc':
        s += circle(64, 64, 60, OL) + circle(64, 64, 55, fam['plate'][1]) + circle(64, 61, 52, fam['plate'][0])
    s += lifted(CROSS, base, shade, 6)
    if lit:
        cid = uid('c')
        s += '<clipPath id="%s"><path d="%s"/></clipPath><g clip-path="url(#%s)">' % (cid, CROSS, cid)
        s += '<g transform="%s">' % (rot(DIRS[lit]) or 'scale(1)')
        s += '<rect x="40" y="0" width="48" height="50" fill="%s"/>' % LIT[1]
        s += '<rect x="40" y="-6" width="48" height="50" fill="%s"/>' % LIT[0]
        s += '<path d="M40,50 H88" stroke="%s" stroke-width="4"/>' % OL
        s += '</g></g>'
    s += circle(64, 62, 9, shade)
    return s + arrow_marks(lit, mark, 33, -2) + gloss(28, 51, 10, 2.5, 0.6)


def dpad_active(fam):
    """One pressed arm, the upper one, in the pad's own frame: the diagram turns it a quarter at a time for
    right, down and left. Drawn in white so a tint colours it."""
    if fam['pad_style'] == 'split':
        return lifted(PS_ARM, KEY[0], KEY[1], 6) + flat(tri(64, 28, 8, 0), OL)
    return lifted(ARM_UP, KEY[0], KEY[1], 6) + flat(tri(64, 29, 8, 0), OL)


# ------------------------------------------------------------------ pad families
# Each family: its colours and shapes, and which picture name shows which element.

FAMILIES = {
    '360': dict(
        face={'A': ('#5fd06a', '#2f9a45'), 'B': ('#f0524f', '#b8343c'), 'X': ('#3fa8e8', '#2577b8'),
              'Y': ('#ffd23a', '#d29a1c')}, face_ink='outlined',
        shoulder=LIGHT, shoulder_ink=OL, labels=('LB', 'RB', 'LT', 'RT'),
        stick=LIGHT, stick_ink=OL, stick_kind='ridged',
        pad=SILVER, pad_mark=OL, pad_style='disc', plate=('#aab2c2', '#7d879b'),
        centre={'Back': ('word', 'BACK', SILVER, OL), 'Start': ('word', 'START', SILVER, OL)}),
    'XboxOne': dict(
        face={'A': ('#6fe07a', None), 'B': ('#ff6b66', None), 'X': ('#5cbcff', None), 'Y': ('#ffd84a', None)},
        face_ink='colour', shoulder=DARK, shoulder_ink=INK, labels=('LB', 'RB', 'LT', 'RT'),
        stick=DARK, stick_ink=INK, stick_kind='ridged',
        pad=DARK, pad_mark='#9aa3b5', pad_style='cross',
        centre={'Windows': ('icon', view_icon, DARK, INK), 'Menu': ('icon', menu_icon, DARK, INK)}),
    'PS3': dict(
        face='ps', ps_coin=BLACK, ps_width=10, gloss=0.6,
        shoulder=BLACK, shoulder_ink=INK, labels=('L1', 'R1', 'L2', 'R2'),
        stick=BLACK, stick_ink=INK, stick_kind='dome',
        pad=BLACK, pad_mark='#8d95a8', pad_style='split',
        centre={'Select': ('word', 'SELECT', BLACK, INK), 'Start': ('word', 'START', BLACK, INK)}),
    'PS4': dict(
        face='ps', ps_coin=DARK, ps_width=8, gloss=0.35,
        shoulder=DARK, shoulder_ink=INK, labels=('L1', 'R1', 'L2', 'R2'),
        stick=DARK, stick_ink=INK, stick_kind='ring',
        pad=DARK, pad_mark='#9aa3b5', pad_style='split',
        centre={'Share': ('word', 'SHARE', DARK, INK), 'Options': ('word', 'OPTIONS', DARK, INK)}),
    'SF30Pro': dict(
        face={'A': ('#f0524f', '#b8343c'), 'B': ('#ffd23a', '#d29a1c'), 'X': ('#4a7fe6', '#2f58b3'),
              'Y': ('#5fd06a', '#2f9a45')}, face_ink=OL,
        shoulder=LIGHT, shoulder_ink=OL, labels=('L', 'R', 'L2', 'R2'),
        stick=('#8b93a5', '#5c6478'), stick_ink=INK, stick_kind='small',
        pad=DARK, pad_mark='#9aa3b5', pad_style='cross',
        centre={'Select': ('slant', 'SELECT', SILVER, OL), 'Start': ('slant', 'START', SILVER, OL)}),
    'SF30ProPlus': dict(
        face={'A': ('#7656c8', '#4f3596'), 'B': ('#7656c8', '#4f3596'), 'X': ('#c0b2f0', '#8f7fc8'),
              'Y': ('#c0b2f0', '#8f7fc8')}, face_ink='outlined',
        shoulder=DARK, shoulder_ink=INK, labels=('L', 'R', 'L2', 'R2'),
        stick=DARK, stick_ink=INK, stick_kind='small',
        pad=BLACK, pad_mark='#8d95a8', pad_style='cross',
        centre={'Select': ('slant', 'SELECT', DARK, INK), 'Start': ('slant', 'START', DARK, INK)}),
    'Switch': dict(
        face={k: DARK for k in 'ABXY'}, face_ink=INK,
        shoulder=DARK, shoulder_ink=INK, labels=('L', 'R', 'ZL', 'ZR'),
        stick=DARK, stick_ink=INK, stick_kind='ring',
        pad=DARK, pad_mark='#9aa3b5', pad_style='cross',
        centre={'Minus': ('icon', lambda c: thick('M44,64 H84', 10, c), DARK, INK),
                'Plus': ('icon', lambda c: thick('M44,64 H84 M64,44 V84', 10, c), DARK, INK)}),
}

# Picture names per family, in the order of the identification table; face names are bottom, right, left,
# top (the family's bottom row 1 and 2, top row 1 and 2).
FACE_NAMES = {'360': 'ABXY', 'XboxOne': 'ABXY', 'PS3': ('Cross', 'Circle', 'Square', 'Triangle'),
              'PS4': ('Cross', 'Circle', 'Square', 'Triangle'), 'SF30Pro': 'BAYX', 'SF30ProPlus': 'BAYX',
              'Switch': 'BAYX'}
SHOULDER_NAMES = {'360': ('LB', 'RB', 'LT', 'RT'), 'XboxOne': ('LB', 'RB', 'LT', 'RT'), 'PS3': ('L1', 'R1', 'L2', 'R2'),
                  'PS4': ('L1', 'R1', 'L2', 'R2'), 'SF30Pro': ('L', 'R', 'L2', 'R2'),
                  'SF30ProPlus': ('L', 'R', 'L2', 'R2'), 'Switch': ('LB', 'RB', 'LT', 'RT')}


def family_pictures(key):
    fam = FAMILIES[key]
    out = {}
    for side in 'LR':
        out['%s_Stick' % ('Left' if side == 'L' else 'Right')] = stick(side, *fam['stick'], fam['stick_ink'],
                                                                       fam['stick_kind'])
    out['Dpad'] = dpad(fam)
    out['Dpad_Active'] = dpad_active(fam)
    for d in DIRS:
        out['Dpad_' + d] = dpad(fam, d)
    for name in FACE_NAMES[key]:
        if fam['face'] == 'ps':
            b, sh = fam['ps_coin']
            out[name] = coin(b, sh, op=fam['gloss']) + ps_symbol(name, PS_COLOURS[name], fam['ps_width'])
            continue
        b, sh = fam['face'][name]
        ink = fam['face_ink']
        if ink == 'colour':     # coloured letter on a dark button
            out[name] = coin(*DARK) + text(name, 64, 62, 62, b, SANS, OL, 8)
        elif ink == 'outlined':  # white letter, outlined, on a coloured button
            out[name] = coin(b, sh) + text(name, 64, 62, 62, 'white', SANS, OL, 10)
        else:
            out[name] = coin(b, sh) + text(name, 64, 62, 60, ink, SANS)
    base, shade = fam['shoulder']
    l1, r1, l2, r2 = fam['labels']
    n1, n2, n3, n4 = SHOULDER_NAMES[key]
    for name, shape, label, side in ((n1, BUMPER, l1, 'L'), (n2, BUMPER, r1, 'R'), (n3, TRIGGER, l2, 'L'),
                                     (n4, TRIGGER, r2, 'R')):
        out[name] = shoulder(shape, label, side, base, shade, fam['shoulder_ink'])
    for name, (style, what, cols, ink) in fam['centre'].items():
        if style == 'word':
            out[name] = centre_word(what, cols[0], cols[1], ink)
        elif style == 'slant':
            out[name] = slanted_word(what, cols[0], cols[1], ink)
        else:
            out[name] = coin(cols[0], cols[1], 44) + what(ink)
    return out


# ------------------------------------------------------------------ keyboard and mouse

def keycap(w=S):
    """A white key: outline, the shade along the front edge, a gloss stripe; legend drawn by the caller."""
    s = solid(rrect(8, 8, w - 16, S - 16, 20), KEY[1])
    s += '<path d="%s" fill="%s"/>' % (rrect(14, 12, w - 28, S - 36, 15), KEY[0])
    s += '<path d="M30,20 H%s" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.9"/>' % (
        f(w - 30), WHITE_HI)
    return s


KEY_MID = 58   # vertical centre of a key's face


def key_text(t, w=S):
    if len(t) == 1:
        return keycap(w) + text(t, w / 2, KEY_MID, 58, OL, SANS)
    return keycap(w) + text(t, w / 2, KEY_MID, fit(t, BANNER, 54, w - 40), OL, BANNER)


def key_symbol(d, w=S, width=None):
    """A key whose legend is a drawn symbol: filled when `width` is None, else a stroke of that width."""
    if width is None:
        g = flat(d, OL)
    else:
        g = '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (
            d, OL, width)
    return keycap(w) + g


def enter_key():
    s = key_symbol('M88,32 V62 Q88,70 80,70 H48', width=10)
    return s + flat('M34,70 L52,56 V84Z', OL)


def backspace_key():
    tag = 'M48,38 H90 Q96,38 96,44 V72 Q96,78 90,78 H48 L30,58Z'
    return (keycap() + '<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % (tag, OL) +
            '<path d="M58,48 L78,68 M78,48 L58,68" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % OL)


def shift_key():
    arrow = 'M64,22 L86,46 H74 V60 H54 V46 H42Z'
    return (keycap() + '<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (arrow, OL) +
            text('SHIFT', 64, 80, 30, OL, BANNER))


def tab_key():
    return (keycap() + '<path d="M34,40 H74 M92,27 V53" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % OL +
            flat('M86,40 L70,29 V51Z', OL) + text('TAB', 64, 78, 32, OL, BANNER))


# Mouse: body path in its own frame, 72 wide and 104 tall, centred on the origin.
MOUSE = 'M0,-52 C25,-52 36,-34 36,-8 V16 C36,40 22,52 0,52 C-22,52 -36,40 -36,16 V-8 C-36,-34 -25,-52 0,-52Z'


def mouse(press=None, cx=64, cy=64, k=1.0):
    """Mouse seen from above; `press` is 'Left', 'Right' or 'Wheel', drawn in the pressed colour."""
    tf = 'translate(%s %s) scale(%s)' % (f(cx), f(cy), f(k))
    cid = uid('m')
    s = '<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, MOUSE)
    s += '<g transform="%s">' % tf
    s += '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (MOUSE, OL, OL, f(OUT / k))
    s += '<g clip-path="url(#%s)">' % cid
    s += '<path d="%s" fill="%s"/>' % (MOUSE, KEY[1])
    s += '<path d="%s" fill="%s" transform="translate(-3 -6)"/>' % (MOUSE, KEY[0])
    if press in ('Left', 'Right'):
        x = -40 if press == 'Left' else 0
        s += '<rect x="%d" y="-56" width="40" height="46" fill="%s"/>' % (x, PRESS[1])
        s += '<rect x="%d" y="-60" width="40" height="44" fill="%s"/>' % (x, PRESS[0])
    s += '</g>'
    s += '<path d="M-36,-10 H36 M0,-52 V-10" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (OL, f(5 / k))
    wheel = PRESS if press == 'Wheel' else KEY
    s += '<rect x="-8" y="-42" width="16" height="26" rx="8" fill="%s" stroke="%s" stroke-width="%s"/>' % (
        wheel[0], OL, f(5 / k))
    s += '<path d="M-4,-33 H4 M-4,-25 H4" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.7"/>' % (
        wheel[1], f(3 / k))
    s += gloss(-18, -36, 7, 4, 0.9) if press != 'Left' else ''
    return s + '</g>'


def motion_arrow(x, y, angle, length=26, w=9):
    """Orange arrow with a dark outline, its tip at (x, y), pointing at `angle` degrees (0 = up)."""
    a = math.radians(angle)
    ux, uy = math.sin(a), -math.cos(a)
    bx, by = x - ux * length, y - uy * length
    hx, hy = x - ux * 13, y - uy * 13
    head = 'M%s,%s L%s,%s L%s,%sZ' % (f(x), f(y), f(hx - uy * 12), f(hy + ux * 12), f(hx + uy * 12), f(hy - ux * 12))
    shaft = 'M%s,%s L%s,%s' % (f(bx), f(by), f(hx + ux * 2), f(hy + uy * 2))
    line = '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
    tip = '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
    return (line % (shaft, OL, w + OUT) + tip % (head, OL, OL, OUT) +
            line % (shaft, PRESS[0], w) + tip % (head, PRESS[0], PRESS[0], 1))


def mouse_pictures():
    out = {'Mouse_Left': mouse('Left'), 'Mouse_Right': mouse('Right'), 'Mouse_Middle': mouse('Wheel')}
    # Wheel: the mouse on the left, the turning direction beside the wheel
    side = lambda: mouse('Wheel', 48, 64, 0.94)
    out['Mouse_Wheel'] = side() + motion_arrow(106, 14, 0) + motion_arrow(106, 114, 180)
    out['Mouse_Wheel_Up'] = side() + motion_arrow(106, 20, 0, 40)
    out['Mouse_Wheel_Down'] = side() + motion_arrow(106, 108, 180, 40)
    top = lambda: mouse('Wheel', 64, 70, 0.74)
    wy = 70 - 29 * 0.74    # the wheel's height
    out['Mouse_Wheel_Horizontal'] = top() + motion_arrow(5, wy, 270, 21) + motion_arrow(123, wy, 90, 21)
    out['Mouse_Wheel_Left'] = top() + motion_arrow(5, wy, 270, 21)
    out['Mouse_Wheel_Right'] = top() + motion_arrow(123, wy, 90, 21)
    small = lambda: mouse(None, 64, 64, 0.58)
    n, e, s_, w = (motion_arrow(64, 6, 0, 22), motion_arrow(122, 64, 90, 22), motion_arrow(64, 122, 180, 22),
                   motion_arrow(6, 64, 270, 22))
    out['Mouse_Move'] = small() + n + e + s_ + w
    out['Mouse_Move_Horizontal'] = small() + e + w
    out['Mouse_Move_Vertical'] = small() + n + s_
    return out


def keyboard_pictures():
    out = {}
    for c in '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ':
        out[c] = (key_text(c), S)
    for name, word in (('Esc', 'ESC'), ('Ctrl', 'CTRL'), ('Alt', 'ALT')):
        out[name] = (key_text(word), S)
    out['Space'] = (key_text('SPACE', 2 * S), 2 * S)
    out['Shift'] = (shift_key(), S)
    out['Tab'] = (tab_key(), S)
    out['Enter_Alt'] = (enter_key(), S)
    out['Backspace_Alt'] = (backspace_key(), S)
    for d, a in DIRS.items():
        out['Arrow_' + d] = (key_symbol(tri(64, KEY_MID + 2, 24, a)), S)
    for name, body in mouse_pictures().items():
        out[name] = (body, S)
    return out


def check_pictures():
    return {'circle-check': coin('#5fd06a', '#2f9a45') + thick('M38,64 L56,82 L92,44', 14),
            'circle-x': coin('#f0524f', '#b8343c') + thick('M44,44 L84,84 M84,44 L44,84', 14)}


# ------------------------------------------------------------------ pad bodies
# The bodies are the backgrounds of the controls diagram. They are tinted by the game (white, light grey,
# mid grey or near black for each kind of pad), so they are drawn in white and greys.
#
# Both bodies share one layout so the diagram places its element images the same way on either.
# Body pixels, origin at the top left; the diagram's anchor is ANCHOR and one diagram unit is UNIT body
# pixels, so the swap positions of the directional pad and the left stick, (-175, 70) and (-80, 0) with y up,
# land on the upper left well and the lower left well.
BW, BH = 1024, 768
ANCHOR = (512, 450)
UNIT = 1.6


def at(ux, uy):
    return (ANCHOR[0] + ux * UNIT, ANCHOR[1] - uy * UNIT)


FACE_OFF = 68
UPPER_L, LOWER_L = at(-175, 70), at(-80, 0)
UPPER_R, LOWER_R = at(175, 70), at(80, 0)
ELEMENTS = {
    # element image: (x, y) of its centre, (w, h) drawn size, in body pixels
    'upperLeftWell': (UPPER_L, (144, 144)),
    'lowerLeftWell': (LOWER_L, (144, 144)),
    'rightStickButton': (LOWER_R, (144, 144)),
    'actionBottomRow1': ((UPPER_R[0], UPPER_R[1] + FACE_OFF), (92, 92)),
    'actionBottomRow2': ((UPPER_R[0] + FACE_OFF, UPPER_R[1]), (92, 92)),
    'actionTopRow1': ((UPPER_R[0] - FACE_OFF, UPPER_R[1]), (92, 92)),
    'actionTopRow2': ((UPPER_R[0], UPPER_R[1] - FACE_OFF), (92, 92)),
    'center1': ((440, 330), (72, 72)),
    'center2': ((584, 330), (72, 72)),
    'center3': ((512, 268), (64, 64)),
    'leftShoulderTop': ((UPPER_L[0], 186), (160, 160)),
    'rightShoulderTop': ((UPPER_R[0], 186), (160, 160)),
    'leftTrigger': ((UPPER_L[0] - 8, 70), (128, 128)),
    'rightTrigger': ((UPPER_R[0] + 8, 70), (128, 128)),
}


def body_face(d, details, inner='', size=(None, None), outline=16, lift=22, gloss=(14, 14)):
    """Outlined body: the shade along its lower edges, a white gloss (width, drop) along its upper edge, then
    `inner` (clipped to the body) and `details` on top. A whole body unless another size is given."""
    cid = uid('b')
    defs = '<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d)
    s = '<path d="%s" fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, OL, OL, outline)
    s += '<g clip-path="url(#%s)">' % cid
    s += '<path d="%s" fill="%s"/>' % (d, BODY[1])
    s += '<path d="%s" fill="%s" transform="translate(0 -%d)"/>' % (d, BODY[0], lift)
    s += '<path d="%s" fill="none" stroke="#ffffff" stroke-width="%d" transform="translate(0 %d)"/>' % (d, *gloss)
    s += inner + '</g>'
    return svg(size[0] or BW, size[1] or BH, s + details, defs)


BODY = ('#eef1f6', '#b4bccb')
WELL = ('#c9cfda', '#9aa2b2')


def well(x, y, r, depth=14):
    """Round recess: outlined rim, its shade along the upper inside edge (light comes from above)."""
    return circle(x, y, r + 7, OL) + circle(x, y, r, WELL[1]) + circle(x, y + depth * 0.5, r - depth * 0.3, WELL[0])


def wells():
    # The sticks and the pad: either may sit in the upper or the lower left well.
    s = ''.join(well(x, y, 80) for (x, y) in (UPPER_L, LOWER_L, LOWER_R))
    s += well(UPPER_R[0], UPPER_R[1], 116, 10)          # the face buttons' plate
    for name in ('center1', 'center2', 'center3'):
        (x, y), (w, _) = ELEMENTS[name]
        s += well(x, y, w / 2, 8)
    return s


def body_generic():
    # Left half from the top centre round the left grip to the bottom centre; the right half mirrors it.
    half = [(420, 208), (320, 196), (220, 196), (146, 220), (98, 282), (74, 360), (66, 450), (76, 550),
            (104, 652), (154, 724), (224, 748), (288, 726), (332, 664), (374, 598), (436, 566)]
    pts = [(512, 216)] + half + [(512, 558)] + [(BW - x, y) for x, y in reversed(half)]
    return body_face(smooth_closed(pts, 0.5), wells())


def body_sn30():
    # Two round ends joined by a straight band, as on the flat pads of the 16-bit era, with the grey
    # centre recess where select and start sit.
    r, cy, xl, xr = 222, 428, 258, BW - 258
    d = 'M%s,%s H%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%sZ' % tuple(map(f, (
        xl, cy - r, xr, r, r, xr, cy + r, xl, r, r, xl, cy - r)))
    recess = '<path d="%s" fill="%s" stroke="%s" stroke-width="8"/>' % (rrect(372, 250, 280, 160, 56), WELL[1], OL)
    recess += '<path d="%s" fill="%s"/>' % (rrect(380, 264, 264, 142, 50), WELL[0])
    return body_face(d, recess + wells())


# ------------------------------------------------------------------ the diagram's own pictures
# Drawn in white and greys like the bodies (tinted with them), each placed over a body by DIAGRAM_PARTS.

# name: (top-left corner in body pixels, size)
DIAGRAM_PARTS = {
    'bodyTop': ((96, 40), (832, 220)),
    'leftShoulderFront': ((132, 128), (200, 140)),
    'rightShoulderFront': ((692, 128), (200, 140)),
}


def body_top():
    """The pad's top side, seen above the body: the triggers stand on it, the body hides its lower half."""
    _, (w, h) = DIAGRAM_PARTS['bodyTop']
    # A ridge along the body's top edge, rising under each trigger; the body hides all below its edge.
    d = ('M30,212 C30,150 50,90 128,70 C200,56 300,110 416,138 C532,110 632,56 704,70 C782,90 802,150 802,212Z')
    return body_face(d, '', size=(w, h), outline=14, lift=18, gloss=(10, 12))


def shoulder_front(side):
    """The collar round a shoulder button, on the body's shoulder: it takes the body's tint, green when lit."""
    (x0, y0), (w, h) = DIAGRAM_PARTS[side + 'ShoulderFront']
    right = side == 'right'
    # The shoulder picture sits at its element's place and size: BUMPER's frame in body pixels, then this frame.
    (cx, cy), (ew, eh) = ELEMENTS[side + 'ShoulderTop']
    k = ew / S
    tf = 'translate(%s %s) scale(%s)' % (f(cx - ew / 2 - x0), f(cy - eh / 2 - y0), f(k))
    if right:
        tf += ' translate(128 0) scale(-1 1)'
    d = BUMPER['d']
    s = '<g transform="%s">' % tf
    s += '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d, OL, OL, f(34 / k))
    s += '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
        d, BODY[1], BODY[1], f(22 / k))
    s += '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" transform="translate(0 %s)"/>' % (
        d, BODY[0], f(12 / k), f(-3 / k))
    s += '</g>'
    return svg(w, h, s)


def glow():
    """The light under a pressed element: white, fading out, tinted by the game."""
    defs = ('<radialGradient id="g" cx="64" cy="64" r="64" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.58" stop-color="#ffffff" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    return svg(S, S, '<circle cx="64" cy="64" r="64" fill="url(#g)"/>', defs)


def diagram_pictures():
    """name -> (svg text, width, height, atlas)"""
    return {
        'controller-body-top': (body_top(), 832, 220, False),
        'controller-shoulder-front-left': (shoulder_front('left'), 200, 140, True),
        'controller-shoulder-front-right': (shoulder_front('right'), 200, 140, True),
        'controller-glow': (glow(), S, S, True),
    }


# ------------------------------------------------------------------ assembly

def all_pictures():
    """name -> (svg text, width, height)"""
    pics = {}
    for key in FAMILIES:
        for part, body in family_pictures(key).items():
            pics['%s_%s' % (key, part)] = (body, S, S)
    for name, body in check_pictures().items():
        pics[name] = (body, S, S)
    for part, (body, w) in keyboard_pictures().items():
        pics['Keyboard_White_' + part] = (body, w, S)
    return pics


def main():
    os.makedirs(SVG_DIR, exist_ok=True)
    pics = all_pictures()
    entries = []
    for name, maker in (('controller-body-front', body_generic), ('controller-body-front-sn30', body_sn30)):
        open(os.path.join(SVG_DIR, name + '.svg'), 'w').write(maker())
        # Only one body shows at a time: each is kept whole rather than on a shared page.
        entries.append({'name': name, 'kind': 'image', 'source': 'svg/controller_prompts/%s.svg' % name,
                        'size': [BW, BH], 'atlas': False})
    for name, (body, w, h) in pics.items():
        open(os.path.join(SVG_DIR, name + '.svg'), 'w').write(svg(w, h, body))
        entries.append({'name': name, 'kind': 'image', 'source': 'svg/controller_prompts/%s.svg' % name,
                        'size': [w, h]})
    for name, (text, w, h, atlas) in diagram_pictures().items():
        open(os.path.join(SVG_DIR, name + '.svg'), 'w').write(text)
        entry = {'name': name, 'kind': 'image', 'source': 'svg/controller_prompts/%s.svg' % name, 'size': [w, h]}
        if not atlas:
            entry['atlas'] = False
        entries.append(entry)
    # keep the list in the inventory's order, and refuse to leave a required name out
    required = [l.split('#')[0].strip() for l in open(REQUIRED)]
    required = [r for r in required if r]
    made = {e['name'] for e in entries}
    missing = [r for r in required if r not in made]
    extra = sorted(made - set(required))
    if missing or extra:
        sys.exit('prompts: missing %s, not required %s' % (missing, extra))
    order = {n: i for i, n in enumerate(required)}
    entries.sort(key=lambda e: order[e['name']])
    with open(MANIFEST, 'w') as out:
        out.write('{\n  "bundle": "controller_prompts",\n  "assets": [\n')
        out.write(',\n'.join('    ' + json.dumps(e) for e in entries))
        out.write('\n  ]\n}\n')
    num = lambda v: int(v) if float(v).is_integer() else round(v, 1)
    rows = ['    "%s": {"center": [%s, %s], "size": [%d, %d]}' % (k, num(c[0]), num(c[1]), w, h)
            for k, (c, (w, h)) in ELEMENTS.items()]
    rows += ['    "%s": {"center": [%s, %s], "size": [%d, %d]}' % (k, num(x + w / 2), num(y + h / 2), w, h)
             for k, ((x, y), (w, h)) in DIAGRAM_PARTS.items()]
    note = ('Centres and drawn sizes in body pixels, origin at the top left, y down; both bodies share them. '
            'One diagram unit is `unit` body pixels from `anchor`, y up. upperLeftWell holds the left stick, or '
            'the directional pad on pads that swap them; lowerLeftWell holds the other. dpadUp, dpadRight, dpadDown '
            'and dpadLeft take the pad\'s centre and size and show its pressed up arm turned 0, 90, 180 and 270 '
            'degrees clockwise about that centre. bodyTop goes behind the body, the shoulder fronts over it and under '
            'the shoulder buttons; a lit element\'s glow is 1.5 times its size, under it.')
    with open(LAYOUT, 'w') as out:
        out.write('{\n  "size": [%d, %d],\n  "anchor": [%d, %d],\n  "unit": %s,\n  "note": %s,\n'
                  '  "elements": {\n%s\n  }\n}\n' % (BW, BH, ANCHOR[0], ANCHOR[1], UNIT, json.dumps(note),
                                                    ',\n'.join(rows)))
    print('prompts: %d pictures written' % len(entries))


if __name__ == '__main__':
    main()
