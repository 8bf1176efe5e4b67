import os
import sys
import math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import *

# ---------------------------------------------------------------- curse sigil
RUNES = ["M-6,-8 L0,-2 L6,-8 M0,-2 L0,8 M-4,8 L4,4",
         "M-6,8 L0,-8 L6,8 M0,-8 M-2,2 A2,2 0 1 1 2,2 A2,2 0 1 1 -2,2",
         "M-6,-8 L6,8 M6,-8 L-6,8 M0,-8 L0,-3",
         "M-5,-8 L-5,8 L5,2 L-5,-2",
         "M0,-8 L6,0 L0,8 L-6,0 Z M0,-3 L0,3",
         "M-6,-6 Q0,-12 6,-6 M0,-9 L0,8 M-5,8 L5,8",
         "M-6,8 L-6,-8 L6,-2 L-6,2 M2,2 L6,8",
         "M-6,-8 Q6,-4 -2,0 Q6,4 -6,8 M4,-8 L4,8"]


def sigil(detail):
    defs = ('<filter id="blur" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="5"/></filter>'
            '<radialGradient id="core" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#b86cff" stop-opacity="0.35"/>'
            '<stop offset="0.6" stop-color="#6a2ac0" stop-opacity="0.18"/>'
            '<stop offset="0.85" stop-color="#7cff6a" stop-opacity="0.22"/>'
            '<stop offset="1" stop-color="#7cff6a" stop-opacity="0"/></radialGradient>')
    b = ['<circle cx="128" cy="128" r="124" fill="url(#core)"/>',
         '<g filter="url(#blur)" opacity="0.8"><circle cx="128" cy="128" r="104" fill="none" stroke="#a455ff" stroke-width="10"/>'
         '<circle cx="128" cy="128" r="62" fill="none" stroke="#6cff5a" stroke-width="10"/></g>',
         '<g fill="none" stroke-linecap="round" stroke-linejoin="round">',
         '<circle cx="128" cy="128" r="114" stroke="#c890ff" stroke-width="4" opacity="0.9"/>',
         '<circle cx="128" cy="128" r="92" stroke="#9cff7a" stroke-width="3" opacity="0.85"/>',
         '<circle cx="128" cy="128" r="62" stroke="#c890ff" stroke-width="3" opacity="0.85"/>']
    # runes in the band between 92 and 114
    n = 16 if detail < 2 else 20
    for i in range(n):
        a = i * 360 / n
        x = 128 + 103 * math.sin(math.radians(a))
        y = 128 - 103 * math.cos(math.radians(a))
        b.append(f'<path d="{RUNES[i % len(RUNES)]}" transform="translate({x:.1f} {y:.1f}) rotate({a:.1f}) scale(0.8)" '
                 f'stroke="#e8fff0" stroke-width="2.4" opacity="0.95"/>')
    # seven-pointed star sigil
    pts = [(128 + 92 * math.sin(math.radians(i * 360 / 7)), 128 - 92 * math.cos(math.radians(i * 360 / 7))) for i in range(7)]
    order = [(i * 3) % 7 for i in range(7)]
    d = "M" + " L".join(f"{pts[j][0]:.1f},{pts[j][1]:.1f}" for j in order) + " Z"
    b.append(f'<path d="{d}" stroke="#b070ff" stroke-width="3" opacity="0.8"/>')
    for x, y in pts:
        b.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="5" stroke="#9cff7a" stroke-width="2.5" fill="#3a1a5a" fill-opacity="0.6"/>')
    if detail >= 1:
        b.append('<circle cx="128" cy="128" r="120" stroke="#9cff7a" stroke-width="1.5" stroke-dasharray="2 6" opacity="0.8"/>')
        b.append('<circle cx="128" cy="128" r="40" stroke="#9cff7a" stroke-width="2" stroke-dasharray="8 5" opacity="0.8"/>')
    # central eye
    b.append('<path d="M98,128 Q128,104 158,128 Q128,152 98,128 Z" stroke="#e0c0ff" stroke-width="3" fill="#5a1a9a" fill-opacity="0.45"/>')
    b.append('</g>')
    b.append('<circle cx="128" cy="128" r="9" fill="#9cff7a" opacity="0.9"/><circle cx="128" cy="128" r="4" fill="#1a0a2a" opacity="0.9"/>')
    return defs, b


# ---------------------------------------------------------------- robot frog
G, GS, GH = "#62d13e", "#2f9a2a", "#c8ff9a"
METAL, METALS, METALH = "#b8c4d4", "#7a889e", "#eef3f8"


def robot_eye(cx, cy, r, look=(0, 3)):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r + 7}" fill="{METAL}" stroke="{OUT}" stroke-width="{SW}"/>'
            f'<path d="M{cx - r - 4},{cy + 4} A{r + 4},{r + 4} 0 0 0 {cx + r + 4},{cy + 4}" fill="none" stroke="{METALS}" stroke-width="5"/>'
            + "".join(rivet_s(cx + (r + 3.5) * math.cos(math.radians(a)), cy + (r + 3.5) * math.sin(math.radians(a)))
                      for a in (-150, -30, 90))
            + eye(cx, cy, r, "#ffffff", "#d6e4ee", pupil=look, pr=0.5))


def rivet_s(x, y, r=2.6):
    return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="#eef3f8" stroke="{OUT}" stroke-width="1.8"/>'


def antenna(x, y0, y1):
    return (stroke(f"M{x},{y0} L{x},{y1 + 14}", 6)
            + stroke(f"M{x},{y0} L{x},{y1 + 14}", 2.5, METAL)
            + f'<circle cx="{x}" cy="{y1}" r="11" fill="#ff4a5a" stroke="{OUT}" stroke-width="{SW - 1}"/>'
            + f'<circle cx="{x - 3.5}" cy="{y1 - 3.5}" r="3.5" fill="#ffd0d4"/>'
            + f'<rect x="{x - 9}" y="{y0 - 4}" width="18" height="8" rx="3" fill="{METAL}" stroke="{OUT}" stroke-width="4"/>')


def frog_body(cy=148, rx=64, ry=50, open_mouth=False):
    belly = (f'<g transform="translate(0 {cy - 148})">'
             + path("M96,156 Q128,148 160,156 L156,190 Q128,200 100,190 Z", METAL, METALS, (110, 164, 8, 3, 0, METALH), off=(-2, -3), sw=5)
             + "".join(rivet_s(x, y) for x, y in [(104, 162), (152, 162), (106, 184), (150, 184)])
             + stroke("M112,172 L144,172", 3, METALS) + '</g>')
    mouth = (f'<path d="M94,{cy - 8} Q128,{cy + 26} 162,{cy - 8} Q128,{cy + 6} 94,{cy - 8} Z" fill="#7a1e3a" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M116,{cy + 6} Q128,{cy + 18} 140,{cy + 6} Q128,{cy + 2} 116,{cy + 6} Z" fill="#ff7a96"/>'
             if open_mouth else stroke(f"M96,{cy - 6} Q128,{cy + 16} 160,{cy - 6}", 5))
    return (ell(128, cy, rx, ry, G, GS, GH)
            + belly
            + mouth
            + f'<ellipse cx="84" cy="{cy - 2}" rx="8" ry="5" fill="#ff9a9a" opacity="0.85"/>'
            + f'<ellipse cx="172" cy="{cy - 2}" rx="8" ry="5" fill="#ff9a9a" opacity="0.85"/>'
            # riveted cheek plates
            + mirror(f'<path d="M66,{cy + 2} Q64,{cy - 20} 76,{cy - 30}" fill="none" stroke="{OUT}" stroke-width="8" stroke-linecap="round"/>'
                     f'<path d="M66,{cy + 2} Q64,{cy - 20} 76,{cy - 30}" fill="none" stroke="{METAL}" stroke-width="4" stroke-linecap="round"/>'))


def webbed(x, y, s=1.0, rot=0):
    return (f'<g transform="translate({x} {y}) rotate({rot}) scale({s})">'
            + path("M-20,0 C-24,-10 -12,-14 0,-12 C12,-14 24,-10 20,0 L12,4 L6,-1 L0,5 L-6,-1 L-12,4 Z", G, GS, off=(-1, -2), sw=5)
            + '</g>')


def cloud():
    puffs = [(78, 214, 26), (110, 200, 30), (150, 198, 32), (184, 214, 24), (128, 222, 30)]
    out = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{OUT}" stroke="{OUT}" stroke-width="{2*SW}"/>' for x, y, r in puffs)
    sh = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#c4d8f0"/>' for x, y, r in puffs)
    fi = "".join(f'<circle cx="{x - 3}" cy="{y - 5}" r="{r - 3}" fill="#ffffff"/>' for x, y, r in puffs)
    return (out + sh + fi + '<ellipse cx="96" cy="196" rx="12" ry="6" fill="#ffffff"/>'
            + stroke("M132,186 Q144,178 158,184", 3.5, "#c4d8f0"))


def flyingfrog():
    frog = [mirror(path("M70,150 C54,160 50,176 60,184 C68,178 76,170 82,164 Z", G, GS, off=(-1, -2), sw=5)),
            antenna(128, 108, 36),
            frog_body(150),
            robot_eye(98, 98, 22, (2, 4)), robot_eye(158, 98, 22, (-2, 4))]
    return ['<g transform="translate(0 -16)">', *frog, '</g>',
            '<g transform="translate(0 -4)">' + cloud() + '</g>',
            webbed(100, 190, 1.0, 8), webbed(156, 190, 1.0, -8)]


def jumpingfrog():
    b = [
        # stretched legs
        mirror(path("M96,176 C84,196 72,214 66,232 L84,236 C92,218 104,200 112,186 Z", G, GS, off=(-1, -2), sw=5)
               + webbed(72, 236, 1.05, 14)),
        # arms up cheering
        mirror(path("M76,128 C58,112 48,92 50,74 C58,72 64,78 66,84 C70,100 80,112 90,120 Z", G, GS, off=(-1, -2), sw=5)
               + f'<circle cx="52" cy="72" r="9" fill="{G}" stroke="{OUT}" stroke-width="5"/>'),
        antenna(128, 102, 30),
        frog_body(144, 60, 52, open_mouth=True),
        robot_eye(100, 94, 22, (0, -2)), robot_eye(156, 94, 22, (0, -2)),
        stroke("M30,200 L42,206", 4, "#ffffff"), stroke("M226,200 L214,206", 4, "#ffffff"),
        stroke("M26,176 L40,180", 4, "#ffffff"), stroke("M230,176 L216,180", 4, "#ffffff"),
    ]
    return b


def etoile():
    d = star(64, 67, 56, 25)
    cid = "st"
    return [f'<clipPath id="{cid}"><path d="{d}"/></clipPath>',
            f'<path d="{d}" fill="#ffcf2e"/>',
            f'<g clip-path="url(#{cid})"><path d="M64,0 L128,0 L128,128 L64,128 L64,67 Z" fill="#f0a012"/>'
            f'<path d="M64,67 L0,128 L128,128 Z" fill="#e8960e" opacity="0.5"/></g>',
            f'<path d="{star(50, 56, 16, 7)}" fill="#fff6c0" opacity="0.9"/>',
            f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="7" stroke-linejoin="round"/>']


if __name__ == "__main__":
    for name, size, detail in [("malefice256", 256, 0), ("malefice512", 512, 1), ("malefice1024", 1024, 2)]:
        reset()
        defs, b = sigil(detail)
        write(name, svg(size, size, "0 0 256 256", "\n".join(b), "Curse sigil", defs))
    reset()
    write("frog_portrait", svg(256, 256, "0 0 256 256", "\n".join(flyingfrog()), "Robot frog on its cloud"))
    reset()
    write("frog_portrait_jump", svg(256, 256, "0 0 256 256", "\n".join(jumpingfrog()), "Robot frog jumping"))
    write("etoile", svg(128, 128, "0 0 128 128", "\n".join(etoile()), "Gold star"))
