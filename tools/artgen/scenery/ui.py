#!/usr/bin/env python3
import math, os, re, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import ASSETS  # the repository's assets folder, found from this script's place
DST = os.path.join(ASSETS, 'svg/ui')
BG = os.path.join(ASSETS, 'svg/backgrounds')
OL = '#1f2533'      # outline
WH = '#ffffff'
SH = '#d3dae6'      # one shade for white shapes
OUT = 10            # outline width at 128 px


def svg(w, h, body, defs=''):
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" '
            'viewBox="0 0 %d %d">' % (w, h, w, h) + ('<defs>%s</defs>' % defs if defs else '') + body + '</svg>\n')


def thick(d, w=16, col=WH, extra=''):
    """Stroke-only shape: dark outline under a white (or coloured) stroke."""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" stroke-linejoin="round" %s/>' % (d, OL, w + OUT, extra) +
            '<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" stroke-linejoin="round" %s/>' % (d, col, w, extra))


def solid(d, col=WH, extra=''):
    """Filled shape with the outline drawn behind so the full fill stays visible."""
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round" %s/>' % (d, OL, OL, OUT, extra) +
            '<path d="%s" fill="%s" %s/>' % (d, col, extra))


ICONS = {}
def icon(name, size=128):
    def deco(fn):
        ICONS[name] = (fn, size)
        return fn
    return deco


SPEAKER = 'M18,50 H40 L66,26 V102 L40,78 H18 Z'

@icon('soundon')
def soundon():
    s = solid(SPEAKER) + '<path d="M20,66 H40 L64,88 V100 L40,78 H20Z" fill="%s"/>' % SH
    s += thick('M80,48 Q90,64 80,80', 11) + thick('M94,34 Q114,64 94,94', 11)
    return s

@icon('soundoff')
def soundoff():
    s = solid(SPEAKER) + '<path d="M20,66 H40 L64,88 V100 L40,78 H20Z" fill="%s"/>' % SH
    s += thick('M82,50 L110,78 M110,50 L82,78', 12)
    return s

@icon('hardcore_icon')
def hardcore():
    flame = 'M64,6 C74,22 96,26 100,52 C106,40 104,30 112,24 C122,52 122,86 100,106 C88,118 40,118 28,106 C6,86 6,52 16,28 C24,36 22,44 28,52 C32,30 54,26 64,6Z'
    s = solid(flame, '#ff7a2a') + '<path d="M64,22 C72,36 90,40 92,60 C98,66 100,84 90,98 C80,108 48,108 38,98 C28,84 30,66 36,60 C40,40 58,36 64,22Z" fill="#ffc640"/>'
    skull = 'M64,38 C86,38 98,52 98,70 C98,82 92,88 86,92 V104 H42 V92 C36,88 30,82 30,70 C30,52 42,38 64,38Z'
    s += solid(skull)
    s += '<path d="M42,92 C36,88 32,82 32,74 C40,84 52,88 64,88 C76,88 88,84 96,74 C96,82 92,88 86,92 V102 H42Z" fill="%s"/>' % SH
    s += '<ellipse cx="50" cy="70" rx="10" ry="11" fill="%s"/><ellipse cx="78" cy="70" rx="10" ry="11" fill="%s"/>' % (OL, OL)
    s += '<path d="M64,80 L59,89 H69Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (OL, OL)
    s += '<path d="M53,96 V104 M64,96 V104 M75,96 V104" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % OL
    s += '<ellipse cx="48" cy="52" rx="8" ry="5" fill="#ffffff" opacity="0.9" transform="rotate(-30 48 52)"/>'
    return s

@icon('chevron-right')
def chevron():
    return thick('M46,24 L86,64 L46,104', 22) + '<path d="M46,92 L74,64" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.9"/>' % SH


def arrow_arc(cx, cy, r, a_start, a_end, w=16):
    """Circular arrow from a_start to a_end (degrees, clockwise), arrow head at the end."""
    def pt(a, rr=r):
        return cx + rr * math.cos(math.radians(a)), cy + rr * math.sin(math.radians(a))
    x0, y0 = pt(a_start); x1, y1 = pt(a_end)
    large = 1 if (a_end - a_start) % 360 > 180 else 0
    d = 'M%.1f,%.1f A%d,%d 0 %d 1 %.1f,%.1f' % (x0, y0, r, r, large, x1, y1)
    # head: triangle on the tangent at a_end, pointing clockwise
    a = math.radians(a_end)
    tx, ty = -math.sin(a), math.cos(a)
    nx, ny = math.cos(a), math.sin(a)
    tip = (x1 + tx * 30, y1 + ty * 30)
    bo = (x1 + nx * 23 - tx * 2, y1 + ny * 23 - ty * 2); bi = (x1 - nx * 23 - tx * 2, y1 - ny * 23 - ty * 2)
    head = 'M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z' % (tip[0], tip[1], bo[0], bo[1], bi[0], bi[1])
    return (thick(d, w) + solid(head))


@icon('reload')
def reload():
    return arrow_arc(64, 70, 38, -15, 262) + '<path d="M40,92 A38,38 0 0 0 88,92" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % SH


@icon('reload-level')
def reload_level():
    s = arrow_arc(64, 70, 40, -15, 262)
    # small level flag in the middle
    f = thick('M56,86 V44', 7)
    f += solid('M58,44 C66,40 72,50 84,46 V64 C72,68 66,58 58,62 Z', '#ff5a5a')
    f += '<path d="M58,56 C66,52 72,62 84,58 V64 C72,68 66,58 58,62Z" fill="#d23c4a"/>'
    return s + '<g transform="translate(64 72) scale(0.78) translate(-70 -65)">' + f + '</g>'


@icon('training-icon')
def training():
    s = '<circle cx="60" cy="68" r="46" fill="%s"/>' % OL
    for r, c in ((41, '#ff5a5a'), (31, WH), (21, '#ff5a5a'), (11, WH)):
        s += '<circle cx="60" cy="68" r="%d" fill="%s"/>' % (r, c)
    s += '<path d="M19,68 A41,41 0 0 0 101,68 A41,41 0 0 1 19,68Z" fill="#000000" opacity="0.15"/>'
    s += '<circle cx="60" cy="68" r="5" fill="%s"/>' % OL
    # dart
    s += thick('M62,66 L104,24', 7, '#ffd23a')
    s += solid('M98,16 L112,12 L108,26 L118,30 L104,36 L96,32 L92,24Z', '#3fc4ff')
    return s


@icon('tutorial-icon')
def tutorial():
    s = solid('M36,58 V84 C36,96 92,96 92,84 V58 Z', '#3b4877')
    s += '<path d="M36,76 C50,86 78,86 92,76 V84 C92,96 36,96 36,84Z" fill="#2a3459"/>'
    s += solid('M64,22 L120,46 L64,70 L8,46 Z', '#56649e')
    s += '<path d="M64,24 L112,46 L64,38 L16,46Z" fill="#7482bb"/>'
    s += thick('M64,46 L104,56 V84', 5, '#ffc93a')
    s += solid('M98,82 H110 L112,100 H96Z', '#ffc93a')
    s += '<circle cx="64" cy="46" r="6" fill="#ffc93a" stroke="%s" stroke-width="3"/>' % OL
    return s


@icon('globe')
def globe():
    defs = '<clipPath id="gc"><circle cx="64" cy="64" r="48"/></clipPath>'
    s = '<circle cx="64" cy="64" r="53" fill="%s"/>' % OL + '<circle cx="64" cy="64" r="48" fill="#3fa8e8"/>'
    land = ('M30,30 C44,22 58,30 56,42 C54,52 40,50 38,62 C36,74 22,76 16,66 C12,52 18,38 30,30Z'
            'M70,36 C82,28 102,34 108,50 C112,62 100,62 94,72 C88,84 96,96 84,104 C76,108 70,96 72,86 C74,76 62,72 62,62 C62,52 64,42 70,36Z'
            'M36,88 C44,84 54,90 52,100 C50,108 38,110 32,102 C30,96 32,90 36,88Z')
    s += '<g clip-path="url(#gc)">'
    s += '<path d="%s" fill="#6ccf5a" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (land, OL)
    s += '<path d="M64,16 C40,40 40,88 64,112 M64,16 C88,40 88,88 64,112 M16,64 H112 M22,40 H106 M22,88 H106" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.45"/>'
    s += '<path d="M112,64 A48,48 0 0 1 16,64 A56,48 0 0 0 112,64Z" fill="#000000" opacity="0.18"/>'
    s += '<ellipse cx="44" cy="36" rx="14" ry="8" fill="#ffffff" opacity="0.5" transform="rotate(-35 44 36)"/>'
    s += '</g>'
    return s, defs


def bomb_body(cx=58, cy=72, r=40):
    s = '<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (cx, cy, r + OUT // 2, OL)
    s += '<circle cx="%d" cy="%d" r="%d" fill="#3d4460"/>' % (cx, cy, r)
    s += '<path d="M%d,%d A%d,%d 0 0 0 %d,%d A%d,%d 0 0 1 %d,%d Z" fill="#2a2f45"/>' % (cx + r, cy, r, r, cx - r, cy, r * 1.15, r, cx + r, cy)
    s += '<ellipse cx="%d" cy="%d" rx="11" ry="7" fill="#8d96bb" transform="rotate(-40 %d %d)"/>' % (cx - 16, cy - 18, cx - 16, cy - 18)
    # cap and fuse
    s += '<rect x="%d" y="%d" width="22" height="14" rx="3" fill="#8a93ad" stroke="%s" stroke-width="5" transform="rotate(40 %d %d)"/>' % (cx + 18, cy - 44, OL, cx + 29, cy - 37)
    s += thick('M%d,%d C%d,%d %d,%d %d,%d' % (cx + 34, cy - 44, cx + 40, cy - 58, cx + 52, cy - 56, cx + 56, cy - 62), 6, '#c9a06a')
    return s


def spark(x, y):
    pts = []
    for i in range(16):
        a = i * math.pi / 8
        r = 16 if i % 2 == 0 else 7
        pts.append('%.1f,%.1f' % (x + math.cos(a) * r, y + math.sin(a) * r))
    d = 'M' + ' L'.join(pts) + 'Z'
    return (solid(d, '#ffb020') + '<circle cx="%d" cy="%d" r="6" fill="#fff6b0"/>' % (x, y))


@icon('uibtnarme_005')
def bomb_explosive():
    return bomb_body() + spark(112, 14)


@icon('uibtnBombPackante')
def bomb_packing():
    s = bomb_body()
    defs = '<clipPath id="bc"><circle cx="58" cy="72" r="40"/></clipPath>'
    tape = '#e0b060'
    s += '<g clip-path="url(#bc)">'
    for d in ('M6,60 L110,92 L110,112 L6,80Z', 'M30,16 L52,16 L84,128 L62,128Z'):
        s += '<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (d, tape, OL)
    s += '<path d="M6,74 L110,106 L110,112 L6,80Z" fill="#b98a42"/><path d="M56,16 L86,122 L84,128 L78,128 L48,16Z" fill="#b98a42" opacity="0.6"/>'
    s += '</g>'
    # loose tape end
    s += solid('M94,92 L116,98 L112,116 L104,108 L96,112Z', tape)
    s += spark(112, 14)
    return s, defs


def padlock(open_):
    s = ''
    if open_:
        s += thick('M40,66 V30 C40,8 88,8 88,30 V36', 12, '#c3cad8')
        s += '<path d="M46,28 C48,18 56,14 64,14" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
    else:
        s += thick('M40,60 V42 C40,16 88,16 88,42 V60', 12, '#c3cad8')
        s += '<path d="M46,40 C48,28 56,24 64,24" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
    s += '<g transform="translate(0,5)">'
    body = 'M24,62 C24,56 28,54 34,54 H94 C100,54 104,56 104,62 V102 C104,110 100,114 92,114 H36 C28,114 24,110 24,102 Z'
    s += solid(body, '#f5c02e')
    s += '<path d="M24,90 C40,98 88,98 104,90 V102 C104,110 100,114 92,114 H36 C28,114 24,110 24,102Z" fill="#d9962a"/>'
    s += '<path d="M32,64 H86" stroke="#ffe88a" stroke-width="6" stroke-linecap="round"/>'
    s += '<circle cx="64" cy="80" r="9" fill="%s"/><path d="M60,82 L56,102 H72 L68,82Z" fill="%s"/>' % (OL, OL)
    return s + '</g>'


@icon('lock-locked')
def lock_locked():
    return padlock(False)


@icon('lock-unlocked')
def lock_unlocked():
    return padlock(True)


@icon('caret-top', 64)
def caret_top():
    d = 'M32,14 L54,44 H10Z'
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="14" stroke-linejoin="round"/>' % (d, OL, OL) +
            '<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (d, WH, WH) +
            '<path d="M13,43 H51" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % SH)


@icon('caret-bottom', 64)
def caret_bottom():
    d = 'M10,20 H54 L32,50Z'
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="14" stroke-linejoin="round"/>' % (d, OL, OL) +
            '<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (d, WH, WH) +
            '<path d="M38,40 L32,48 L26,40Z" fill="%s"/>' % SH)


# ------------------------------------------------------------ level thumbnails
THUMB_Y = {1: 1100, 2: 1300, 3: 400, 4: 900, 5: 1250, 6: 700, 7: 300, 8: 880}
FRAME = {1: '#7bd35a', 2: '#b08ad8', 3: '#4fae5a', 4: '#f0a04a', 5: '#8ac8f0', 6: '#6a78d8', 7: '#ff7a3a', 8: '#a0a8ff'}


def inner(path_, prefix):
    t = open(path_).read()
    t = t[t.index('>') + 1:t.rindex('</svg>')]
    # make ids unique per embedded picture
    t = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), t)
    t = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s%s)' % (prefix, m.group(1)), t)
    t = re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s%s"' % (prefix, m.group(1)), t)
    return t


def thumb(n):
    w, h = 400, 240
    y0 = THUMB_Y[n]
    vb = '0 %d 1024 614' % y0
    body = inner('%s/background_inf_%03d.svg' % (BG, n), 'i') + inner('%s/background_sup_%03d.svg' % (BG, n), 's')
    defs = '<clipPath id="tc"><rect x="10" y="10" width="380" height="220" rx="26"/></clipPath>'
    s = '<rect x="4" y="4" width="392" height="232" rx="32" fill="%s"/>' % OL
    s += '<g clip-path="url(#tc)"><svg x="10" y="10" width="380" height="220" viewBox="%s" preserveAspectRatio="xMidYMid slice">%s</svg>' % (vb, body)
    # inner soft vignette and a top gloss
    s += '<rect x="10" y="10" width="380" height="220" rx="26" fill="none" stroke="#000000" stroke-opacity="0.25" stroke-width="10"/>'
    s += '</g>'
    s += '<rect x="10" y="10" width="380" height="220" rx="26" fill="none" stroke="%s" stroke-width="7"/>' % FRAME[n]
    s += '<path d="M34,13.5 H366" stroke="#ffffff" stroke-opacity="0.55" stroke-width="3" stroke-linecap="round"/>'
    s += '<rect x="4" y="4" width="392" height="232" rx="32" fill="none" stroke="%s" stroke-width="5"/>' % OL
    return svg(w, h, s, defs)


def main():
    os.makedirs(DST, exist_ok=True)
    for name, (fn, size) in ICONS.items():
        r = fn()
        body, defs = (r if isinstance(r, tuple) else (r, ''))
        if size == 64:
            open('%s/%s.svg' % (DST, name), 'w').write(svg(64, 64, body, defs))
        else:
            open('%s/%s.svg' % (DST, name), 'w').write(svg(128, 128, body, defs))
    for n in range(1, 9):
        open('%s/level%02d.svg' % (DST, n), 'w').write(thumb(n))


if __name__ == '__main__':
    main()
