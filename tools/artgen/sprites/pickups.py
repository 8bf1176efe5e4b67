import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import *

S = 5  # outline width in the 160-unit pickup drawings


def badge(col, shade, light, iid):
    return (f'<radialGradient id="{iid}" cx="0.38" cy="0.32" r="0.75">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{col}"/>'
            f'<stop offset="1" stop-color="{shade}"/></radialGradient>',
            f'<circle cx="80" cy="80" r="70" fill="url(#{iid})" stroke="{OUT}" stroke-width="{S+1}"/>'
            f'<circle cx="80" cy="80" r="60" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.45"/>'
            f'<path d="M30,62 A52,52 0 0 1 70,26" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.7"/>')


def ol(d, fill, w=S, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{OUT}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round" {extra}/>'


def bonus_001():
    # hourglass
    d, b = badge("#2fb5e6", "#136a9e", "#a8ecff", "g")
    sand_top = "M60,52 L100,52 Q96,70 80,78 Q64,70 60,52 Z"
    sand_bot = "M80,86 Q70,98 60,110 L100,110 Q90,98 80,86 Z"
    glass = "M58,40 L102,40 Q104,62 86,78 Q82,80 86,82 Q104,98 102,120 L58,120 Q56,98 74,82 Q78,80 74,78 Q56,62 58,40 Z"
    return d, [b,
               f'<path d="{glass}" fill="#eafaff" opacity="0.85"/>',
               ol(sand_top, "#ffc23a", 0), ol(sand_bot, "#ffc23a", 0),
               '<rect x="78" y="76" width="4" height="30" fill="#ffc23a"/>',
               f'<path d="{glass}" fill="none" stroke="{OUT}" stroke-width="{S}" stroke-linejoin="round"/>',
               stroke("M66,48 Q66,64 76,72", 3.5, "#ffffff"),
               path("M46,30 L114,30 L114,42 L46,42 Z", "#b9733a", "#7e4a20", off=(-1, -2), sw=S),
               path("M46,118 L114,118 L114,130 L46,130 Z", "#b9733a", "#7e4a20", off=(-1, -2), sw=S),
               ]


def bonus_002():
    # glass shield bubble
    d, b = badge("#5a6ef0", "#2a2e9a", "#b8c4ff", "g")
    return d, [b,
               '<ellipse cx="80" cy="116" rx="42" ry="9" fill="#1e2070" opacity="0.45"/>',
               mini_frog(80, 94, 0.85),
               '<path d="M36,112 A44,50 0 0 1 124,112 Z" fill="#d8f4ff" opacity="0.45"/>',
               '<path d="M50,112 A30,36 0 0 1 110,112 Z" fill="#ffffff" opacity="0.25"/>',
               f'<path d="M36,112 A44,50 0 0 1 124,112" fill="none" stroke="{OUT}" stroke-width="{S}"/>',
               path("M30,108 L130,108 L126,122 L34,122 Z", "#c8d0e0", "#7e88a0", off=(-1, -2), sw=S),
               stroke("M50,86 A32,36 0 0 1 74,58", 6, "#ffffff"),
               stroke("M84,54 l6,1", 6, "#ffffff"),
               sparkle(108, 70, 8, "#ffffff", 3)]


def bonus_003():
    # circular saw blade
    d, b = badge("#f0503c", "#9a1e14", "#ffb0a0", "g")
    import math
    pts = []
    n = 12
    for i in range(n):
        a0 = math.radians(i * 360 / n)
        a1 = math.radians((i + 0.6) * 360 / n)
        pts.append(f"{80 + 44*math.cos(a0):.1f},{80 + 44*math.sin(a0):.1f}")
        pts.append(f"{80 + 56*math.cos(a1):.1f},{80 + 56*math.sin(a1):.1f}")
        pts.append(f"{80 + 44*math.cos(a1 + 0.12):.1f},{80 + 44*math.sin(a1 + 0.12):.1f}")
    blade = "M" + " L".join(pts) + " Z"
    return d, [b,
               path(blade, "#e4eaf2", "#98a4b6", (62, 56, 16, 8, -40, "#ffffff"), off=(-3, -4), sw=S),
               f'<circle cx="80" cy="80" r="34" fill="none" stroke="#98a4b6" stroke-width="3"/>',
               f'<circle cx="80" cy="80" r="16" fill="#ffc23a" stroke="{OUT}" stroke-width="{S}"/>',
               f'<circle cx="80" cy="80" r="5" fill="{OUT}"/>',
               stroke("M58,104 A32,32 0 0 0 102,104", 4, "#ffffff", 'opacity="0.8"'),
               stroke("M16,40 Q24,36 30,42", 4, "#fff"), stroke("M130,118 Q138,120 142,112", 4, "#fff")]


def mini_frog(x, y, s, flip=False):
    t = f'translate({x} {y}) scale({-s if flip else s} {s})'
    return (f'<g transform="{t}">'
            # legs
            + ol("M-22,8 C-34,10 -36,22 -26,24 L-12,20 Z", "#3fae3a", 4)
            + ol("M22,8 C34,10 36,22 26,24 L12,20 Z", "#3fae3a", 4)
            + path("M-24,8 C-24,-12 -14,-20 0,-20 C14,-20 24,-12 24,8 C24,20 12,24 0,24 C-12,24 -24,20 -24,8 Z",
                   "#5cd048", "#2f9a2e", (-10, -8, 6, 3, -20, "#d8ffb0"), off=(-2, -3), sw=4)
            + '<ellipse cx="0" cy="12" rx="13" ry="8" fill="#e8ffc8" opacity="0.8"/>'
            + f'<circle cx="-11" cy="-20" r="9" fill="#fff" stroke="{OUT}" stroke-width="4"/>'
            + f'<circle cx="11" cy="-20" r="9" fill="#fff" stroke="{OUT}" stroke-width="4"/>'
            + f'<circle cx="-9" cy="-19" r="4" fill="{OUT}"/><circle cx="13" cy="-19" r="4" fill="{OUT}"/>'
            + '<circle cx="-11" cy="-22" r="1.6" fill="#fff"/><circle cx="11" cy="-22" r="1.6" fill="#fff"/>'
            + stroke("M-8,0 Q0,7 8,0", 3.5)
            + '<ellipse cx="-15" cy="2" rx="4" ry="2.5" fill="#ff8f8f"/><ellipse cx="15" cy="2" rx="4" ry="2.5" fill="#ff8f8f"/>'
            + '</g>')


def bonus_004():
    d, b = badge("#ffcc33", "#d08a10", "#fff4b0", "g")
    return d, [b, mini_frog(56, 88, 0.95), mini_frog(106, 76, 1.05, True),
               stroke("M80,36 l0,-8 M70,38 l-5,-6 M90,38 l5,-6", 4, "#ffffff")]


def bullet(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            + ol("M-7,0 L-7,-16 Q-7,-30 0,-34 Q7,-30 7,-16 L7,0 Z", "#e8a93a", 4)
            + '<path d="M-3,-28 Q-4,-20 -4,-12" stroke="#fff3c0" stroke-width="3" fill="none" stroke-linecap="round"/>'
            + ol("M-8,0 L8,0 L8,10 L-8,10 Z", "#c8843a", 4) + '</g>')


def arme_002():
    # fast gun: ammo crate full of bullets
    d, b = badge("#ff8a2a", "#b84a0a", "#ffd0a0", "g")
    return d, [b,
               bullet(58, 74, 1.05), bullet(74, 68, 1.1), bullet(90, 70, 1.1), bullet(106, 74, 1.05),
               path("M36,76 L124,76 L118,124 L42,124 Z", "#5f8a3a", "#3a5a20", (52, 86, 10, 3, 0, "#a8d080"), off=(-2, -3), sw=S),
               stroke("M44,88 L116,88", 4), stroke("M46,112 L114,112", 4),
               '<rect x="62" y="94" width="36" height="14" rx="3" fill="#ffd23a" stroke="#2a1b2d" stroke-width="3"/>',
               '<path d="M70,101 h20 M74,97 l-4,4 l4,4 M86,97 l4,4 l-4,4" stroke="#2a1b2d" stroke-width="2.5" fill="none"/>',
               ''.join(f'<circle cx="{x}" cy="{y}" r="3" fill="#d8e0e8" stroke="#2a1b2d" stroke-width="2"/>' for x, y in
                       [(42, 82), (118, 82), (46, 118), (114, 118)])]


def arme_003():
    # flame thrower fuel canister
    d, b = badge("#8a4ae8", "#46209a", "#d4b8ff", "g")
    flame = "M80,14 C92,30 104,36 100,56 C98,64 92,68 92,68 C94,60 90,54 86,50 C86,60 80,66 74,68 C68,62 66,54 70,46 C62,50 58,58 60,66 C52,56 54,42 62,34 C68,28 78,24 80,14 Z"
    return d, [b,
               path(flame, "#ff8a1a", "#e0400e", off=(2, 4), sw=S,
                    extra='<path d="M80,34 C88,44 92,54 86,64 C80,66 74,64 72,58 C72,50 78,44 80,34 Z" fill="#ffd23a"/>'),
               path("M56,72 Q56,64 64,64 L96,64 Q104,64 104,72 L104,126 Q104,132 96,132 L64,132 Q56,132 56,126 Z",
                    "#e8402e", "#a01e14", (64, 80, 4, 14, 0, "#ffb0a0"), off=(-3, -3), sw=S),
               '<rect x="56" y="86" width="48" height="26" fill="#ffd23a" stroke="#2a1b2d" stroke-width="4"/>',
               ol("M80,90 C86,96 88,102 84,108 C80,110 76,108 74,104 C74,98 78,96 80,90 Z", "#ff6a1a", 3),
               path("M70,56 L90,56 L90,66 L70,66 Z", "#9aa8bc", "#5a6a84", off=(-1, -1), sw=4)]


def arme_004():
    # laser cell: glowing battery
    d, b = badge("#2fc27a", "#137a48", "#b0ffd8", "g")
    return (d + '<filter id="gl" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="5"/></filter>',
            [b,
             '<rect x="58" y="40" width="44" height="86" rx="8" fill="#6affff" opacity="0.9" filter="url(#gl)"/>',
             path("M68,28 L92,28 L92,40 L68,40 Z", "#c8d0e0", "#7e88a0", off=(-1, -2), sw=4),
             path("M54,46 Q54,38 62,38 L98,38 Q106,38 106,46 L106,124 Q106,132 98,132 L62,132 Q54,132 54,124 Z",
                  "#2a3a5a", "#141e34", sw=S, off=(-2, -2)),
             '<rect x="63" y="48" width="34" height="74" rx="4" fill="#6af2ff"/>',
             '<rect x="63" y="48" width="34" height="74" rx="4" fill="none" stroke="#2a1b2d" stroke-width="3"/>',
             '<rect x="68" y="52" width="7" height="64" rx="3" fill="#e0ffff" opacity="0.9"/>',
             ''.join(f'<rect x="63" y="{y}" width="34" height="3" fill="#2aa8d0"/>' for y in (66, 84, 102)),
             ol("M84,58 L72,86 L82,86 L76,112 L94,78 L84,78 L90,58 Z", "#ffffff", 3),
             ])


def bomb(cx, cy, r):
    return (stroke(f"M{cx+r*0.5},{cy-r*0.8} Q{cx+r*0.9},{cy-r*1.4} {cx+r*1.2},{cy-r*1.2}", 5, "#8a5a2a")
            + path(f"M{cx+r*0.3},{cy-r*0.95} L{cx+r*0.75},{cy-r*0.65} L{cx+r*0.9},{cy-r*0.85} L{cx+r*0.45},{cy-r*1.15} Z",
                   "#7e88a0", "#4a5266", off=(-1, -1), sw=4)
            + ell(cx, cy, r, r, "#3a3a4a", "#1e1e2a", "#b8b8d0", sw=S))


def spark(x, y):
    return (f'<path d="{star(x, y, 13, 5, 8)}" fill="#ffd23a" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>'
            f'<circle cx="{x}" cy="{y}" r="4" fill="#fff"/>')


def arme_005():
    # round cartoon bomb
    d, b = badge("#9ad43a", "#4e8a14", "#e4ffb0", "g")
    return d, [b, bomb(74, 90, 36), spark(118, 44)]


def arme_006():
    # special load: golden ammo box with a star
    d, b = badge("#6a3ac8", "#32167a", "#c8b0ff", "g")
    gold = ('<linearGradient id="au" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fff1a0"/>'
            '<stop offset="0.5" stop-color="#ffcc2e"/><stop offset="1" stop-color="#e09b10"/></linearGradient>')
    return d + gold, [b,
                      path("M34,58 L126,58 L126,76 L34,76 Z", "url(#au)", "#c98612", off=(-1, -2), sw=S),
                      path("M38,76 L122,76 L118,126 L42,126 Z", "url(#au)", "#c98612", (54, 90, 10, 4, 0, "#fffbe0"), off=(-2, -3), sw=S),
                      '<rect x="74" y="52" width="12" height="28" rx="2" fill="#e8304a" stroke="#2a1b2d" stroke-width="3.5"/>',
                      f'<path d="{star(80, 102, 18, 8)}" fill="#ffffff" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>',
                      f'<path d="{star(80, 103, 10, 4.5)}" fill="#ffd23a"/>',
                      sparkle(122, 40, 9, "#fff"), sparkle(36, 44, 6, "#fff6b0"), sparkle(130, 112, 6, "#fff")]


def arme_bombpackante():
    # packing bomb: a bomb wrapped in cling film and tape
    d, b = badge("#ff5aa8", "#b01a64", "#ffc0e0", "g")
    return d, [b, bomb(78, 90, 36),
               # cling film sheen
               f'<path d="M40,78 Q44,56 62,50 Q90,42 112,62 Q124,82 114,110 Q100,132 72,130 Q44,124 40,100 Z" fill="#e8f8ff" opacity="0.35" stroke="#ffffff" stroke-width="3"/>',
               stroke("M48,72 Q58,56 76,54", 4, "#ffffff"),
               # crossed tape strips
               f'<g transform="rotate(-30 78 90)"><rect x="38" y="82" width="80" height="14" fill="#d9b070" stroke="{OUT}" stroke-width="4"/>'
               '<path d="M44,85 v8 M56,85 v8 M68,85 v8 M80,85 v8 M92,85 v8 M104,85 v8" stroke="#b08a4a" stroke-width="2"/></g>',
               f'<g transform="rotate(40 78 90)"><rect x="40" y="84" width="76" height="13" fill="#d9b070" stroke="{OUT}" stroke-width="4"/></g>',
               spark(120, 42)]


ITEMS = {"bonus_001": ("Slow time pickup", bonus_001), "bonus_002": ("Glass shield pickup", bonus_002),
         "bonus_003": ("Saw wheel pickup", bonus_003), "bonus_004": ("Mini frogs pickup", bonus_004),
         "arme_002": ("Fast gun load", arme_002), "arme_003": ("Flame thrower load", arme_003),
         "arme_004": ("Laser load", arme_004), "arme_005": ("Bomb load", arme_005),
         "arme_006": ("Golden ammo load", arme_006), "arme_bombpackante": ("Packing bomb load", arme_bombpackante)}

if __name__ == "__main__":
    for name, (title, fn) in ITEMS.items():
        reset()
        defs, body = fn()
        write(name, svg(160, 160, "0 0 160 160", "\n".join(body), title, defs))
