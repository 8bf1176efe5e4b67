import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import *

LEGS = ["M104,166 L80,186 L72,212 L62,220",
        "M98,152 L62,152 L42,174 L34,184",
        "M102,136 L70,116 L54,90 L46,84"]
WING = "M114,132 C76,130 22,108 20,68 C18,34 58,26 84,52 C100,68 112,100 114,132 Z"
VEINS = ["M114,130 C86,108 60,82 40,58", "M112,124 C90,120 56,106 30,88", "M104,112 C92,90 84,70 78,50"]


def brows(kind, y=158, col=OUT, w=6):
    if kind == "goofy":
        return mirror(stroke(f"M90,{y} Q104,{y-10} 118,{y-4}", w, col))
    if kind == "angry":
        return mirror(stroke(f"M86,{y-6} L120,{y+6}", w + 1, col))
    if kind == "smug":
        return stroke(f"M88,{y-2} Q102,{y-8} 118,{y-2}", w, col) + stroke(f"M138,{y-10} Q152,{y-16} 168,{y-8}", w, col)
    return ""


def std_head(base, shade, hi, rx=40, ry=34, cy=188):
    return ell(128, cy, rx, ry, base, shade, hi)


def fly1():
    # plain housefly: grey, red eyes, goofy grin
    abd_extra = ("".join(f'<path d="M{100},{y} Q128,{y+12} {156},{y}" fill="none" stroke="#5d626d" stroke-width="7"/>'
                         for y in (60, 82, 104, 126)))
    thx_extra = "".join(f'<rect x="{x}" y="110" width="6" height="70" rx="3" fill="#3b3e46"/>' for x in (111, 125, 139))
    b = [legs(LEGS),
         ell(128, 90, 38, 50, "#a3a8b2", "#737985", "#e3e6ea", extra=abd_extra),
         wing(WING, veins=VEINS),
         ell(128, 146, 36, 27, "#7b808c", "#555965", "#c4c8cf", extra=thx_extra),
         std_head("#8e939e", "#636874", "#d4d7dc"),
         eye(106, 184, 23, "#ea4a43", "#a8262a", pupil=(3, 5)),
         eye(150, 184, 23, "#ea4a43", "#a8262a", pupil=(-3, 5)),
         brows("goofy", 156),
         # grin with one tooth
         f'<path d="M108,206 Q128,226 148,206 Q128,214 108,206 Z" fill="#5a1e2a" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>',
         f'<rect x="122" y="209" width="9" height="8" rx="2" fill="#fff" stroke="{OUT}" stroke-width="3"/>',
         # antennae
         mirror(stroke("M116,160 Q110,150 114,144", 4))]
    return b


def fly2():
    # green bottle fly: metallic teal, bristles, smug
    bristles = "".join(stroke(f"M{x},{y} l{dx},-8", 3, "#0f4d33") for x, y, dx in
                       [(104, 70, -3), (118, 56, -1), (138, 56, 1), (152, 70, 3), (110, 100, -2), (146, 100, 2), (128, 84, 0)])
    b = [legs(LEGS),
         ell(128, 88, 44, 54, "#2fc27a", "#137a55", "#b6ffd9"),
         bristles,
         wing(WING, fill="#e4fff4", veins=VEINS, vein_col="#7fc8a8"),
         ell(128, 146, 38, 28, "#1fa46a", "#0f6a48", "#9ff5c9"),
         std_head("#27b071", "#127048", "#a8f7cf"),
         eye(106, 184, 23, "#f36a2c", "#b03a14", pupil=(5, 4), lid=("#27b071", -10, 14)),
         eye(150, 184, 23, "#f36a2c", "#b03a14", pupil=(5, 4), lid=("#27b071", 4, 8)),
         brows("smug", 160),
         stroke("M112,210 Q130,220 148,204", 5),
         stroke("M146,202 l5,4", 4)]
    return b


def drip(x, y, l, col="#9cff4a", sh="#4cbf1f"):
    d = f"M{x-6},{y} C{x-6},{y+l*0.5} {x-7},{y+l} {x},{y+l+7} C{x+7},{y+l} {x+6},{y+l*0.5} {x+6},{y} Z"
    return (f'<path d="{d}" fill="{col}" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>'
            f'<ellipse cx="{x-1.5}" cy="{y+l*0.55}" rx="1.6" ry="{l*0.2}" fill="#eaffd0"/>')


def bubble(x, y, r, col="#b6ff6a"):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{col}" opacity="0.85" stroke="{OUT}" stroke-width="3.5"/>'
            f'<circle cx="{x-r*0.35}" cy="{y-r*0.35}" r="{r*0.3}" fill="#fff"/>')


def fly3():
    # toxic purple fly: green spots, slime drips, bubbles, dizzy look
    spots = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#a6ff4d" stroke="#3f7a1a" stroke-width="2.5"/>'
                    for x, y, r in [(108, 72, 9), (146, 62, 7), (136, 100, 10), (110, 112, 6), (154, 116, 6), (126, 52, 5)])
    b = [legs(LEGS, inner="#6a2d86"),
         ell(128, 88, 46, 56, "#9a4fc0", "#5e2680", "#dcb2f2", extra=spots),
         wing(WING, fill="#e8ffd6", op=0.7, veins=VEINS, vein_col="#92c46a"),
         drip(84, 108, 22), drip(174, 100, 30), drip(102, 136, 14),
         ell(128, 146, 37, 27, "#7d3aa3", "#4d1a6c", "#c99be6"),
         std_head("#8c45b2", "#561f76", "#d6a7ef"),
         eye(106, 184, 23, "#d4f53c", "#88aa12", pupil=(-4, -3), pr=0.3),
         eye(150, 184, 22, "#d4f53c", "#88aa12", pupil=(5, 6), pr=0.5),
         # wobbly mouth with tongue
         f'<path d="M110,208 Q118,202 126,208 Q134,214 146,206" fill="none" stroke="{OUT}" stroke-width="5" stroke-linecap="round"/>',
         f'<path d="M128,209 Q126,226 136,224 Q142,220 138,208 Z" fill="#8fe83a" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>',
         drip(137, 222, 8),
         bubble(52, 188, 9), bubble(206, 176, 12), bubble(214, 150, 6), bubble(40, 160, 6), bubble(196, 36, 7)]
    return b


def fly4():
    # striped fly (hoverfly colours), cheeky tongue
    stripes = "".join(f'<rect x="80" y="{y}" width="100" height="13" fill="#2a1b2d" transform="rotate(0)"/>' for y in (48, 76, 104, 132))
    b = [legs(LEGS, inner="#d08a1a"),
         path("M128,30 C168,30 176,80 170,104 C164,130 148,142 128,142 C108,142 92,130 86,104 C80,80 88,30 128,30 Z",
              "#ffcc33", "#d9951a", (110, 58, 10, 5, -30, "#fff4c4"), extra=stripes),
         wing(WING, fill="#fff0c8", op=0.72, veins=VEINS, vein_col="#d2a860"),
         ell(128, 146, 37, 27, "#f08a24", "#b55a12", "#ffd39a",
             extra='<path d="M100,134 Q128,124 156,134" stroke="#2a1b2d" stroke-width="6" fill="none"/>'),
         std_head("#ffb52e", "#cf7b12", "#fff0b8"),
         eye(106, 184, 23, "#6b3a1e", "#3c1e0e", pupil=(4, 3), pr=0.5, pupil_col="#1b0f12"),
         eye(150, 184, 23, "#6b3a1e", "#3c1e0e", pupil=(4, 3), pr=0.5, pupil_col="#1b0f12"),
         brows("goofy", 157),
         f'<path d="M110,204 Q128,220 148,204 Z" fill="#5a1e2a" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>',
         f'<path d="M126,210 Q124,226 134,226 Q142,224 140,208 Z" fill="#ff6f8c" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>',
         mirror(stroke("M116,160 Q108,148 112,140", 4))]
    return b


def fly5():
    # fat fly: big round belly, tiny wings, sleepy eyes, chubby cheeks
    rolls = "".join(f'<path d="M{76},{y} Q128,{y+18} {180},{y}" fill="none" stroke="#a4571a" stroke-width="5"/>'
                    for y in (70, 100, 128))
    small_wing = "M112,134 C92,126 62,112 62,90 C62,72 82,70 94,84 C104,96 110,116 112,134 Z"
    b = [legs(["M104,170 L84,190 L80,214 L72,220", "M92,156 L56,160 L44,182 L38,190", "M92,132 L58,122 L40,100 L34,94"],
              w=8, inner="#7a3d14"),
         ell(128, 86, 66, 64, "#e89236", "#b35f1c", "#ffd7a0", extra=rolls + '<ellipse cx="128" cy="96" rx="30" ry="36" fill="#f7c26e" opacity="0.6"/>'),
         wing(small_wing, fill="#eaf6ff", veins=["M112,130 C96,110 84,96 72,84"]),
         ell(128, 150, 40, 28, "#c46c24", "#8e4514", "#f5b878"),
         std_head("#d57c2c", "#9c5118", "#ffcf98", rx=44, ry=36, cy=190),
         eye(105, 184, 23, "#f2e6d4", "#c9b79e", pupil=(0, 8), pr=0.45, lid=("#d57c2c", 0, 20)),
         eye(151, 184, 23, "#f2e6d4", "#c9b79e", pupil=(0, 8), pr=0.45, lid=("#d57c2c", 0, 20)),
         '<ellipse cx="92" cy="208" rx="9" ry="6" fill="#ff8f7a" opacity="0.8"/>',
         '<ellipse cx="164" cy="208" rx="9" ry="6" fill="#ff8f7a" opacity="0.8"/>',
         stroke("M114,210 Q128,222 142,210", 5),
         # drool
         f'<path d="M138,214 Q140,226 136,230 Q132,226 136,216 Z" fill="#cfefff" stroke="{OUT}" stroke-width="3"/>']
    return b


def fly6():
    # toxic slim fly: acid lime, long banded abdomen, glowing slit eyes, needle snout dripping
    bands = "".join(f'<rect x="96" y="{y}" width="64" height="9" fill="#4b2360"/>' for y in (38, 58, 78, 98, 118))
    slim_wing = "M116,136 C86,128 34,92 28,52 C26,30 50,26 64,44 C82,66 108,104 116,136 Z"
    b = ['<g opacity="0.55">'
         '<circle cx="44" cy="130" r="16" fill="#b8f04a"/><circle cx="30" cy="114" r="10" fill="#b8f04a"/>'
         '<circle cx="214" cy="120" r="14" fill="#b8f04a"/><circle cx="226" cy="140" r="9" fill="#b8f04a"/></g>',
         legs(["M108,166 L88,190 L84,216", "M104,152 L66,160 L46,190 L42,200", "M106,138 L74,124 L56,96 L50,88"],
              w=6, inner="#94c21e"),
         path("M128,22 C146,22 150,60 148,90 C146,118 140,140 128,140 C116,140 110,118 108,90 C106,60 110,22 128,22 Z",
              "#bff03a", "#7fae12", (118, 44, 5, 12, 0, "#f2ffc4"), extra=bands),
         wing(slim_wing, fill="#f2ffd8", op=0.68, veins=["M116,134 C86,102 62,74 44,46", "M112,124 C84,110 60,90 36,72"], vein_col="#9ccc5a"),
         ell(128, 148, 30, 24, "#a8dc2a", "#6a9410", "#e8ffb0"),
         std_head("#b5e832", "#729e12", "#efffc0", rx=34, ry=30, cy=186),
         eye(108, 180, 20, "#73ff5c", "#21b83a", pupil=(2, 2), slit=True, lid=("#b5e832", 18, 12)),
         eye(148, 180, 20, "#73ff5c", "#21b83a", pupil=(-2, 2), slit=True, lid=("#b5e832", -18, 12)),
         # needle snout
         f'<path d="M123,204 L128,234 L133,204 Z" fill="#4b2360" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>',
         drip(128, 234, 4),
         stroke("M112,202 Q118,206 122,203", 4), stroke("M134,203 Q138,206 144,202", 4),
         bubble(200, 70, 8, "#b8f04a"), bubble(60, 66, 6, "#b8f04a"), bubble(210, 196, 7, "#b8f04a")]
    return b


def rivet(x, y, r=3.5):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="#dfe8ef" stroke="{OUT}" stroke-width="2"/>')


def fly7():
    # armoured beetle-like fly: steel shell halves, rivets, horn, angry red eyes
    shell_l = "M126,26 C96,26 74,50 74,92 C74,120 86,140 126,142 Z"
    wing_peek = "M112,128 C80,136 30,128 24,104 C20,86 40,80 60,90 C80,100 100,112 112,128 Z"
    rivets = "".join(rivet(x, y) for x, y in [(96, 56), (88, 92), (100, 124), (112, 42)])
    b = [legs(["M104,166 L78,184 L70,212 L60,220", "M96,152 L58,150 L36,172 L28,182", "M98,136 L62,120 L44,96"],
              w=9, inner="#6f8ba3"),
         wing(wing_peek, fill="#e6eef7", op=0.75, veins=["M112,126 C80,112 52,100 30,98"]),
         mirror(path(shell_l, "#6b8fae", "#3f5d78", (96, 60, 8, 20, 20, "#cfe3f2"), extra=rivets +
                     '<path d="M80,96 Q104,104 126,100" stroke="#3f5d78" stroke-width="4" fill="none"/>')),
         ell(128, 150, 40, 26, "#557693", "#334d66", "#b9d0e2",
             extra='<rect x="86" y="140" width="84" height="6" fill="#334d66"/>'),
         std_head("#4d6b86", "#2f4760", "#a9c2d8", rx=42, ry=34),
         # helmet visor band
         eye(106, 188, 21, "#ff4b3a", "#b3160f", pupil=(2, 3), pr=0.34, lid=("#4d6b86", 16, 14)),
         eye(150, 188, 21, "#ff4b3a", "#b3160f", pupil=(-2, 3), pr=0.34, lid=("#4d6b86", -16, 14)),
         stroke("M84,170 L124,184", 7), stroke("M172,170 L132,184", 7),
         # horn pointing down
         path("M118,208 C120,222 124,236 132,242 C134,230 138,218 138,208 Z", "#e3d9c4", "#a99a7c", off=(-3, -3), sw=5),
         stroke("M112,214 L120,212", 4), stroke("M144,214 L136,212", 4)]
    return b


def fly8():
    # golden rare fly: shiny gold, sparkles, starry eyes, happy
    gold = '<linearGradient id="gold8" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fff1a0"/><stop offset="0.5" stop-color="#ffcc2e"/><stop offset="1" stop-color="#e39a12"/></linearGradient>'
    rings = "".join(f'<path d="M{90},{y} Q128,{y+12} {166},{y}" fill="none" stroke="#c98612" stroke-width="4"/>' for y in (66, 92, 118))
    b = [legs(LEGS, inner="#c98612"),
         ell(128, 88, 42, 54, "url(#gold8)", "#c98612", "#fffbe0", extra=rings),
         wing(WING, fill="#ffe9f6", op=0.75, veins=VEINS, vein_col="#e6a2c9"),
         ell(128, 146, 37, 27, "url(#gold8)", "#c98612", "#fffbe0"),
         std_head("#ffc928", "#d38c10", "#fff6c8"),
         eye(106, 184, 23, "#4fb6ff", "#1f6fc9", pupil=(2, 4), pr=0.44),
         eye(150, 184, 23, "#4fb6ff", "#1f6fc9", pupil=(-2, 4), pr=0.44),
         f'<path d="{star(106, 187, 6, 2.6, 4, -90)}" fill="#fff"/>',
         f'<path d="{star(150, 187, 6, 2.6, 4, -90)}" fill="#fff"/>',
         f'<path d="M110,204 Q128,224 146,204 Z" fill="#5a1e2a" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>',
         '<ellipse cx="90" cy="206" rx="8" ry="5" fill="#ff9a7a" opacity="0.8"/>',
         '<ellipse cx="166" cy="206" rx="8" ry="5" fill="#ff9a7a" opacity="0.8"/>',
         mirror(stroke("M116,160 Q110,148 116,140", 4)),
         sparkle(40, 150, 13, "#fff6b0"), sparkle(214, 44, 11, "#fff6b0"), sparkle(214, 160, 8, "#fff"),
         sparkle(44, 28, 7, "#fff"), sparkle(168, 232, 7, "#fff6b0")]
    return b, gold


KINDS = {1: ("Housefly", fly1), 2: ("Green bottle fly", fly2), 3: ("Toxic spotted fly", fly3),
         4: ("Striped fly", fly4), 5: ("Fat fly", fly5), 6: ("Toxic needle fly", fly6),
         7: ("Armoured fly", fly7), 8: ("Golden fly", fly8)}

if __name__ == "__main__":
    for k, (title, fn) in KINDS.items():
        reset()
        r = fn()
        defs = ""
        if isinstance(r, tuple):
            r, defs = r
        write(f"mouche_{k:03d}", svg(256, 256, "0 0 256 256", "\n".join(r), title, defs))
