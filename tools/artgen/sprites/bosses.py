import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import *
from flies import drip, bubble, rivet

BW = "M112,128 C70,128 10,112 8,66 C6,26 54,14 84,42 C102,60 112,98 112,128 Z"
BVEINS = ["M112,126 C80,104 50,76 28,44", "M110,118 C84,114 46,100 16,82", "M102,106 C90,84 80,60 72,34"]
BLEGS = ["M102,170 L70,196 L60,228 L48,236", "M88,156 L46,156 L22,184 L14,194", "M92,134 L54,116 L36,86 L28,80"]

GLOW = '<filter id="glow" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="5"/></filter>'


def glow(x, y, r, col, op=0.8):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{col}" opacity="{op}" filter="url(#glow)"/>'


def fangs(col="#fff6e6", y=218, l=18, gap=12):
    return mirror(f'<path d="M{128-gap-8},{y} Q{128-gap-6},{y+l} {128-gap+2},{y+l+4} Q{128-gap+1},{y+l*0.5} {128-gap+4},{y} Z" '
                  f'fill="{col}" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>')


def angry(y=162, w=8, col=OUT):
    return mirror(f'<path d="M78,{y-10} L124,{y+8} L122,{y+14} L76,{y-2} Z" fill="{col}" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>')


def boss1():
    # meadow: striped bumble-fly queen, golden crown with a daisy, stinger on top
    stripes = "".join(f'<path d="M66,{y} Q128,{y+22} 190,{y}" stroke="#2a1b2d" stroke-width="13" fill="none"/>' for y in (46, 78, 110))
    fuzz = "".join(stroke(f"M{x},{y} l{dx},{dy}", 3, "#fff3a6") for x, y, dx, dy in
                   [(96, 36, -4, -6), (160, 36, 4, -6), (78, 70, -7, -2), (178, 70, 7, -2), (74, 100, -7, 2), (182, 100, 7, 2)])
    crown = "M96,168 L92,140 L108,154 L118,132 L128,150 L138,132 L148,154 L164,140 L160,168 Z"
    b = [legs(BLEGS, w=9, inner="#3d6b2a"),
         path("M128,4 L138,28 L118,28 Z", "#3a2a34", "#1a1018", off=(-2, -2), sw=5),
         ell(128, 82, 62, 60, "#ffd23a", "#d99a12", "#fff6c0", extra=stripes),
         fuzz,
         wing(BW, fill="#e6fbe0", op=0.72, veins=BVEINS, vein_col="#93c47a"),
         ell(128, 148, 54, 34, "#7cc242", "#4a8a22", "#d2f5a6"),
         ell(128, 196, 54, 38, "#ffc62e", "#d08a10", "#fff2b0"),
         eye(102, 196, 25, "#ff4236", "#a8140e", pupil=(4, 3), pr=0.36),
         eye(154, 196, 25, "#ff4236", "#a8140e", pupil=(-4, 3), pr=0.36),
         angry(172),
         fangs(y=222, l=14),
         path(crown, "#ffd84a", "#d29a10", (108, 150, 4, 8, 0, "#fffbe0"), off=(-3, -4), sw=5),
         f'<circle cx="128" cy="160" r="6" fill="#e8304a" stroke="{OUT}" stroke-width="3"/>',
         # daisy tucked in the crown
         "".join(f'<ellipse cx="168" cy="134" rx="5" ry="11" fill="#fff" stroke="{OUT}" stroke-width="2.5" transform="rotate({a} 168 146)"/>' for a in range(0, 360, 45)),
         f'<circle cx="168" cy="146" r="6" fill="#ffb020" stroke="{OUT}" stroke-width="2.5"/>',
         ]
    return b, GLOW


def boss2():
    # swamp: bloated bog fly, moss and algae, slime, four glowing eyes, tusks
    moss = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#6f9a2a"/>' for x, y, r in
                   [(96, 50, 14), (108, 42, 10), (156, 96, 16), (142, 108, 9), (90, 112, 8), (170, 60, 7)])
    warts = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#3d4a1e" stroke="#26300f" stroke-width="2"/>' for x, y, r in
                    [(120, 70, 5), (150, 54, 4), (112, 100, 4), (140, 80, 6), (86, 84, 3)])
    murky = "M112,130 C70,132 12,120 10,78 C8,40 54,28 82,54 C100,72 110,100 112,130 Z"
    b = [legs(BLEGS, w=10, inner="#55622a"),
         ell(128, 82, 68, 64, "#58703a", "#34451f", "#a8c27a", extra=moss + warts),
         wing(murky, fill="#d8e8b0", op=0.6, veins=BVEINS + ["M60,40 C70,60 66,90 40,104"], vein_col="#7d8f4a"),
         drip(66, 110, 30, "#a8e04a"), drip(190, 104, 38, "#a8e04a"), drip(94, 138, 18, "#a8e04a"),
         ell(128, 150, 54, 34, "#4b5f2f", "#2c3a18", "#93ad66"),
         ell(128, 196, 58, 38, "#5d7a34", "#36491c", "#a7c77a"),
         glow(104, 192, 22, "#ffe94a", 0.6), glow(152, 192, 22, "#ffe94a", 0.6),
         eye(104, 192, 21, "#fff04a", "#c9a00e", pupil=(2, 3), slit=True, lid=("#5d7a34", 14, 10)),
         eye(152, 192, 21, "#fff04a", "#c9a00e", pupil=(-2, 3), slit=True, lid=("#5d7a34", -14, 10)),
         eye(82, 174, 9, "#fff04a", "#c9a00e", pupil=(1, 1), pr=0.35, glint=False),
         eye(174, 174, 9, "#fff04a", "#c9a00e", pupil=(-1, 1), pr=0.35, glint=False),
         # tusks curling down
         mirror(path("M110,216 C100,228 98,242 110,248 C108,238 112,228 120,222 Z", "#efe4c0", "#b5a57a", off=(-2, -2), sw=4)),
         f'<path d="M114,218 Q128,230 142,218" fill="#2a1b2d" stroke="{OUT}" stroke-width="4"/>',
         drip(128, 226, 10, "#a8e04a"),
         # lily pad on the back
         f'<path d="M128,36 m-18,0 a18,12 0 1 0 36,0 a18,12 0 1 0 -36,0 Z" fill="#4caf3a" stroke="{OUT}" stroke-width="4"/>',
         f'<path d="M128,36 L146,30" stroke="{OUT}" stroke-width="4"/>',
         f'<circle cx="120" cy="32" r="6" fill="#ff9ad0" stroke="{OUT}" stroke-width="3"/>',
         bubble(30, 150, 9, "#c4f07a"), bubble(228, 150, 7, "#c4f07a"), bubble(222, 24, 6, "#c4f07a")]
    return b, GLOW


def boss3():
    # forest: bark-armoured stag fly, antler mandibles, leaf wings, glowing amber eyes
    bark = "".join(stroke(d, 3.5, "#4a2c16") for d in
                   ["M100,40 C96,64 104,86 98,116", "M124,28 C120,56 130,80 124,124", "M150,38 C156,62 146,92 154,118",
                    "M170,62 C166,80 172,96 168,108", "M82,64 C86,84 80,96 84,108"])
    leaf = "M114,128 C76,132 14,106 10,58 C40,22 90,30 108,74 C114,92 116,110 114,128 Z"
    leaf_veins = ["M114,126 C80,100 46,72 12,58", "M96,108 C80,104 60,100 40,96", "M86,90 C78,74 72,60 66,40",
                  "M66,80 C52,76 40,74 26,76", "M56,70 C50,58 46,48 44,38"]
    antler = "M110,214 C96,224 84,232 80,242 C90,238 98,236 104,232 C100,238 98,242 100,246 C110,238 116,228 120,220 Z"
    b = [legs(BLEGS, w=10, inner="#7a4a22"),
         wing(leaf, fill="#6fbf3a", op=0.95, veins=leaf_veins, vein_col="#3f8a1e"),
         mirror(path("M126,22 C92,22 66,50 68,92 C70,124 92,140 126,142 Z", "#8a5a30", "#5e3a1c", (96, 56, 8, 18, 20, "#c89a66"),
                     extra=bark)),
         # mushrooms growing on the shell
         f'<rect x="150" y="66" width="8" height="12" fill="#f4ead0" stroke="{OUT}" stroke-width="3"/>',
         f'<path d="M142,68 Q154,50 166,68 Z" fill="#e8402a" stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round"/>',
         '<circle cx="150" cy="62" r="2.5" fill="#fff"/><circle cx="158" cy="64" r="2" fill="#fff"/>',
         f'<rect x="98" y="98" width="6" height="9" fill="#f4ead0" stroke="{OUT}" stroke-width="3"/>',
         f'<path d="M92,100 Q101,86 110,100 Z" fill="#f0b030" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>',
         ell(128, 152, 52, 32, "#6e4424", "#472a12", "#b58656"),
         mirror(path(antler, "#c98a4a", "#8a5426", off=(-3, -3), sw=5)),
         ell(128, 194, 52, 36, "#7a4c28", "#4d2e14", "#c09060"),
         glow(104, 192, 22, "#ffb01e", 0.6), glow(152, 192, 22, "#ffb01e", 0.6),
         eye(104, 192, 21, "#ffc23a", "#d0720e", pupil=(2, 4), pr=0.32),
         eye(152, 192, 21, "#ffc23a", "#d0720e", pupil=(-2, 4), pr=0.32),
         angry(168),
         f'<path d="M112,218 L118,224 L124,218 L128,224 L132,218 L138,224 L144,218" fill="none" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>']
    return b, GLOW


def boss4():
    # desert: sand wasp with a scorpion tail, armour plates, a scarred eye
    plates = "".join(f'<path d="M70,{y} Q128,{y+20} 186,{y}" stroke="#8a4a14" stroke-width="6" fill="none"/>' for y in (50, 76, 102, 126))
    tail = "M138,60 C170,40 176,16 150,10 C134,8 126,20 132,30"
    b = [legs(BLEGS, w=9, inner="#c08030"),
         ell(128, 86, 58, 58, "#f0a848", "#b86a1c", "#ffe0a8", extra=plates),
         # segmented scorpion tail curled over the back, stinger poised
         "".join(ell(x, y, r, r * 0.85, "#e8a03e", "#a8601a", "#ffe0a8", sw=5) for x, y, r in
                 [(128, 40, 14), (142, 26, 12), (160, 20, 11), (176, 26, 10), (186, 40, 9)]),
         path("M178,44 C196,52 204,70 196,92 C190,76 182,66 172,56 Z", "#7a2a18", "#3a0c06", off=(-2, -2), sw=5),
         wing("M112,128 C70,136 14,124 10,86 C8,56 48,44 78,64 C100,80 110,104 112,128 Z",
              fill="#fff2d6", op=0.7, veins=BVEINS[:2], vein_col="#d0a060"),
         ell(128, 150, 52, 32, "#d48a30", "#9a5816", "#ffd08a",
             extra=''.join(rivet(x, 146) for x in (92, 110, 146, 164))),
         ell(128, 194, 52, 38, "#e89a3a", "#aa6218", "#ffdca0"),
         eye(104, 192, 23, "#5a2a8a", "#2e0f50", pupil=(3, 3), pr=0.34),
         eye(152, 192, 23, "#5a2a8a", "#2e0f50", pupil=(-3, 3), pr=0.34, lid=("#e89a3a", -14, 16)),
         # scar across the right eye
         stroke("M138,164 L170,218", 9, OUT), stroke("M138,164 L170,218", 4, "#ffd0b0"),
         "".join(stroke(f"M{x-6},{y+3} L{x+6},{y-4}", 3.5) for x, y in [(146, 178), (156, 194), (164, 208)]),
         angry(168),
         # mandibles
         mirror(path("M112,218 C104,228 104,238 114,242 C114,234 118,228 124,224 Z", "#5a2a14", "#331408", off=(-2, -2), sw=4)),
         ]
    return b, GLOW


def boss5():
    # snow mountain: ice fly with crystal spikes, frost fur, icicle fangs, glowing cyan eyes
    def crystal(x, y, h, w, rot):
        return (
            f'<g transform="rotate({rot} {x} {y})">' +
            path(f"M{x},{y} L{x-w},{y-h*0.35} L{x},{y-h} L{x+w},{y-h*0.35} Z", "#d6f6ff", "#72c6ea", off=(-2, -2), sw=4) +
            stroke(f"M{x},{y} L{x},{y-h}", 2, "#ffffff") + '</g>')
    flake = "M40,40 L40,20 M40,40 L57,30 M40,40 L57,50 M40,40 L40,60 M40,40 L23,50 M40,40 L23,30"
    frost_wing = "M112,128 C70,128 10,112 8,66 C6,26 54,14 84,42 C102,60 112,98 112,128 Z"
    b = [legs(BLEGS, w=9, inner="#8fd0ee"),
         crystal(96, 50, 34, 10, -30), crystal(128, 44, 34, 11, 0), crystal(160, 50, 34, 10, 30),
         ell(128, 84, 58, 58, "#9ad8f2", "#4f9fc8", "#f0fbff",
             extra="".join(f'<path d="M{x},{y} l6,-10 l6,10" fill="#f4fcff" stroke="#6fb6d8" stroke-width="2"/>' for x, y in
                           [(90, 70), (120, 60), (150, 74), (104, 104), (140, 110), (166, 96)])),
         wing(frost_wing, fill="#eefaff", op=0.8, veins=BVEINS, vein_col="#9bd6f0"),
         mirror(f'<g transform="translate(12 22) scale(0.6)">{stroke(flake, 6, "#ffffff")}</g>'),
         crystal(76, 140, 34, 9, -70), crystal(180, 140, 34, 9, 70),
         # white frost fur collar
         ell(128, 150, 54, 32, "#f4fbff", "#b8dcef", None,
             extra="".join(f'<circle cx="{x}" cy="{174}" r="9" fill="#b8dcef"/>' for x in range(84, 180, 16))),
         ell(128, 194, 52, 38, "#7cc6e8", "#3f8ab4", "#e4f8ff"),
         glow(104, 192, 24, "#5ff2ff", 0.9), glow(152, 192, 24, "#5ff2ff", 0.9),
         eye(104, 192, 21, "#aaffff", "#22b8e0", pupil=(2, 3), pr=0.28, pupil_col="#0a4a7a"),
         eye(152, 192, 21, "#aaffff", "#22b8e0", pupil=(-2, 3), pr=0.28, pupil_col="#0a4a7a"),
         angry(168, col="#e8f8ff"),
         # icicle fangs
         "".join(f'<path d="M{x-6},218 L{x},{218+l} L{x+6},218 Z" fill="#e8fbff" stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round"/>'
                 for x, l in [(108, 18), (120, 26), (136, 26), (148, 18)]),
         sparkle(30, 200, 8, "#fff"), sparkle(226, 196, 10, "#fff"), sparkle(222, 20, 7, "#fff")]
    return b, GLOW


def boss6():
    # night city: cyber fly, dark chrome, neon stripes, glowing visor, antenna lights
    neon = "".join(f'<path d="M68,{y} Q128,{y+20} 188,{y}" stroke="{c}" stroke-width="5" fill="none"/>'
                   for y, c in [(56, "#ff3fd0"), (84, "#3ff2ff"), (112, "#ff3fd0")])
    b = ['<g filter="url(#glow)" opacity="0.7">'
         '<path d="M68,56 Q128,76 188,56 M68,112 Q128,132 188,112" stroke="#ff3fd0" stroke-width="9" fill="none"/>'
         '<path d="M68,84 Q128,104 188,84" stroke="#3ff2ff" stroke-width="9" fill="none"/></g>',
         legs(BLEGS, w=9, inner="#7a6a9a"),
         ell(128, 84, 60, 58, "#3a2f5a", "#1e1634", "#8c7fc0", extra=neon),
         wing(BW, fill="#c8b8ff", op=0.45, veins=BVEINS, vein_col="#3ff2ff"),
         mirror(stroke("M14,84 C10,40 50,16 84,42", 3, "#ff3fd0")),
         ell(128, 150, 54, 32, "#4a3d70", "#271d44", "#a497d6",
             extra=''.join(rivet(x, 150) for x in (88, 104, 152, 168)) + '<rect x="116" y="124" width="24" height="52" fill="#2a1b2d"/><rect x="120" y="130" width="16" height="6" fill="#3ff2ff"/><rect x="120" y="142" width="16" height="6" fill="#ff3fd0"/><rect x="120" y="154" width="16" height="6" fill="#3ff2ff"/>'),
         # antennae with lights
         mirror(stroke("M108,162 L86,126", 5) + f'<circle cx="86" cy="126" r="7" fill="#ff3fd0" stroke="{OUT}" stroke-width="3"/>'),
         ell(128, 194, 54, 38, "#40345f", "#211838", "#9a8cd0"),
         # visor
         '<path d="M78,178 L178,178 L170,206 L86,206 Z" fill="#3ff2ff" opacity="0.8" filter="url(#glow)"/>',
         path("M78,178 L178,178 L170,206 L86,206 Z", "#1a0f2a", "#0a0612", sw=5, off=(0, 0),
              extra='<path d="M88,184 L120,196 L88,196 Z M168,184 L136,196 L168,196 Z" fill="#3ff2ff"/>'
                    '<rect x="80" y="180" width="40" height="4" fill="#ffffff" opacity="0.6"/>'),
         # chrome jaw with a grin
         path("M100,212 L156,212 L148,232 L108,232 Z", "#c8d0e0", "#7e88a0", off=(-2, -3), sw=4,
              extra="".join(f'<rect x="{x}" y="212" width="3" height="20" fill="#2a1b2d"/>' for x in (114, 124, 134, 144))),
         # city lights sparks
         sparkle(30, 190, 7, "#3ff2ff"), sparkle(226, 188, 8, "#ff3fd0"), sparkle(228, 24, 6, "#fff")]
    return b, GLOW


def boss7():
    # volcano: obsidian plates with lava cracks, horns, flame wings, smoke
    cracks = ('<g filter="url(#glow)">' + "".join(stroke(d, 8, "#ff8a1e") for d in
                                                   ["M96,40 L110,66 L100,92 L118,118", "M160,44 L148,72 L162,98 L146,126", "M128,30 L132,56"]) + '</g>'
              + "".join(stroke(d, 4, "#ffd24a") for d in
                        ["M96,40 L110,66 L100,92 L118,118", "M160,44 L148,72 L162,98 L146,126", "M128,30 L132,56"]))
    flame = "M112,128 C84,134 40,126 20,98 C30,100 36,96 34,88 C18,80 8,62 14,40 C24,52 34,54 40,50 C38,36 46,20 60,14 C60,30 70,40 84,46 C100,60 110,96 112,128 Z"
    b = [f'<g opacity="0.5"><circle cx="40" cy="200" r="16" fill="#6a5a5e"/><circle cx="26" cy="182" r="10" fill="#6a5a5e"/>'
         f'<circle cx="222" cy="206" r="14" fill="#6a5a5e"/><circle cx="234" cy="186" r="9" fill="#6a5a5e"/></g>',
         legs(BLEGS, w=10, inner="#5a2a20"),
         mirror(path(flame, "#ff7a1a", "#e0400e", (60, 40, 8, 14, 30, "#ffe25a"), off=(4, -6), sw=5,
                     extra='<path d="M110,122 C90,120 60,110 44,90 C56,88 66,80 70,70 C84,80 100,100 110,122 Z" fill="#ffd23a"/>')),
         ell(128, 84, 58, 58, "#3a2a30", "#1c1216", "#8a7480", extra=cracks),
         ell(128, 150, 54, 32, "#43303a", "#22151c", "#8e7682",
             extra='<g filter="url(#glow)"><path d="M96,146 L110,160 L126,148 L142,160 L160,146" stroke="#ff8a1e" stroke-width="7" fill="none"/></g>'
                   '<path d="M96,146 L110,160 L126,148 L142,160 L160,146" stroke="#ffd24a" stroke-width="3" fill="none"/>'),
         # horns
         mirror(path("M92,180 C76,168 66,150 70,128 C80,144 92,152 106,164 Z", "#e8dccc", "#a8947e", off=(-2, -3), sw=5)),
         ell(128, 194, 54, 38, "#4a343e", "#24161e", "#94808c"),
         glow(104, 194, 22, "#ff5a1e", 0.9), glow(152, 194, 22, "#ff5a1e", 0.9),
         eye(104, 194, 21, "#ffd23a", "#ff5a10", pupil=(2, 3), slit=True, lid=("#4a343e", 20, 12)),
         eye(152, 194, 21, "#ffd23a", "#ff5a10", pupil=(-2, 3), slit=True, lid=("#4a343e", -20, 12)),
         # fiery maw
         path("M104,216 Q128,246 152,216 Q128,226 104,216 Z", "#ff8a1e", "#c0300a", off=(0, -2), sw=5),
         fangs(y=216, l=10, gap=14),
         # embers
         "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffb02a" stroke="{OUT}" stroke-width="2"/>' for x, y, r in
                 [(22, 130, 4), (232, 120, 5), (210, 240, 3), (200, 18, 4), (48, 20, 3)])]
    return b, GLOW


def bolt(x, y, s=1.0, rot=0):
    d = "M0,0 L-14,30 L-2,30 L-10,58 L16,22 L4,22 L12,0 Z"
    return (f'<g transform="translate({x} {y}) rotate({rot}) scale({s})">'
            f'<path d="{d}" fill="#ffe84a" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/></g>')


def boss8():
    # storm sky fortress: steel-armoured warlord fly, crown of spikes, lightning, glowing blue eyes
    plates = ("".join(f'<path d="M66,{y} Q128,{y+18} 190,{y}" stroke="#3e4c62" stroke-width="5" fill="none"/>' for y in (48, 78, 108))
              + "".join(rivet(x, y, 3) for x, y in [(86, 60), (170, 60), (80, 92), (176, 92), (96, 122), (160, 122), (128, 66), (128, 98)]))
    mwing = "M112,128 C70,128 10,112 8,66 C6,26 54,14 84,42 C102,60 112,98 112,128 Z"
    b = ['<g filter="url(#glow)" opacity="0.6"><circle cx="128" cy="128" r="100" fill="#5a6cff" opacity="0.35"/></g>',
         legs(BLEGS, w=10, inner="#9aa8bc"),
         wing(mwing, fill="#d8e4ff", op=0.6, veins=BVEINS, vein_col="#7890c0"),
         mirror(stroke("M112,128 C70,128 10,112 8,66 C6,26 54,14 84,42", 9, "#8a98b0") + stroke("M112,128 C70,128 10,112 8,66 C6,26 54,14 84,42", 3, "#c8d2e2")),
         mirror("".join(rivet(x, y, 3.5) for x, y in [(10, 66), (26, 28), (58, 18), (84, 42), (60, 116)])),
         ell(128, 84, 60, 60, "#7a8aa4", "#4a5870", "#dbe4f0", extra=plates),
         # spiked tail
         path("M116,30 L128,10 L140,30 Z", "#c8d2e2", "#7a8aa4", off=(-2, -2), sw=4),
         ell(128, 150, 56, 32, "#66768e", "#3e4c62", "#c8d2e2",
             extra=''.join(rivet(x, 148) for x in (84, 100, 156, 172))),
         mirror(path("M90,150 L64,140 L74,160 Z", "#c8d2e2", "#7a8aa4", off=(-1, -1), sw=4)),
         ell(128, 194, 54, 38, "#5a6a84", "#36445a", "#c0cce0"),
         # helmet ridge
         path("M120,158 L136,158 L134,190 L122,190 Z", "#9aa8bc", "#5a6a84", off=(-1, -2), sw=4),
         glow(102, 198, 24, "#4ab8ff", 0.95), glow(154, 198, 24, "#4ab8ff", 0.95),
         eye(102, 198, 20, "#bff0ff", "#3a9aff", pupil=(2, 3), pr=0.25, pupil_col="#0a2a6a", lid=("#5a6a84", 22, 10)),
         eye(154, 198, 20, "#bff0ff", "#3a9aff", pupil=(-2, 3), pr=0.25, pupil_col="#0a2a6a", lid=("#5a6a84", -22, 10)),
         # crown of spikes
         path("M84,170 L80,138 L98,156 L106,126 L118,150 L128,116 L138,150 L150,126 L158,156 L176,138 L172,170 Z",
              "#ffd23a", "#c98a12", (104, 146, 3, 10, 20, "#fff6c0"), off=(-3, -3), sw=5),
         "".join(f'<circle cx="{x}" cy="162" r="{r}" fill="{c}" stroke="{OUT}" stroke-width="2.5"/>' for x, r, c in
                 [(104, 4.5, "#3a9aff"), (128, 6, "#e8304a"), (152, 4.5, "#3a9aff")]),
         # iron jaw
         path("M102,220 L154,220 L146,240 L110,240 Z", "#9aa8bc", "#5a6a84", off=(-2, -2), sw=4,
              extra="".join(f'<path d="M{x},220 l4,8 l4,-8" fill="#fff"/>' for x in (110, 122, 134, 144))),
         bolt(26, 140, 0.9, 10), bolt(220, 136, 0.9, -10), bolt(36, 190, 0.6, 20), bolt(214, 186, 0.6, -20)]
    return b, GLOW


BOSSES = {1: ("Meadow queen fly", boss1, 512), 2: ("Swamp bog fly", boss2, 512), 3: ("Forest stag fly", boss3, 512),
          4: ("Desert scorpion wasp", boss4, 512), 5: ("Frost fly", boss5, 512), 6: ("Neon cyber fly", boss6, 512),
          7: ("Lava fly", boss7, 512), 8: ("Storm warlord fly", boss8, 640)}

if __name__ == "__main__":
    for k, (title, fn, size) in BOSSES.items():
        reset()
        b, defs = fn()
        write(f"mouche_boss_{k:03d}", svg(size, size, "0 0 256 256", "\n".join(b), title, defs))
