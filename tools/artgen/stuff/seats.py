"""Seats: what the frog floats on; a seat takes the cloud's place and size under the frog, behind its body
(tinted). "cloud" is the frog's own cloud in greys, so the colour slider can paint it."""
from registry import SEAT, piece
from stufflib import *

CLOUD_SHADE = "#cdd3dc"


@piece("cloud", SEAT, density=0.75)
def cloud():
    return "\n".join(c.replace("#bcd2ee", CLOUD_SHADE) for c in frog.cloud())


def puffs(ps, fill, shade, hi):
    out = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{OUT}" stroke="{OUT}" stroke-width="{2 * SW}"/>' for x, y, r in ps)
    sh = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{shade}"/>' for x, y, r in ps)
    fi = "".join(f'<circle cx="{x - 3}" cy="{y - 6}" r="{r - 4}" fill="{fill}"/>' for x, y, r in ps)
    his = "".join(f'<ellipse cx="{x - r * 0.35:.1f}" cy="{y - r * 0.5:.1f}" rx="{r * 0.3:.1f}" ry="{r * 0.14:.1f}" fill="{hi}"/>'
                  for x, y, r in ps[:3])
    return out + sh + fi + his


@piece("storm_cloud", SEAT, density=0.75)
def storm_cloud():
    ps = [(62, 212, 28), (96, 196, 32), (134, 190, 36), (174, 198, 30), (202, 214, 24), (130, 224, 30), (90, 224, 24), (168, 226, 22)]
    bolt = "M120,236 L138,236 L130,254 L144,254 L116,288 L122,262 L108,262 Z"
    drops = "".join(f'<path d="M{x},{y} C{x - 4},{y + 6} {x - 4},{y + 10} {x},{y + 10} C{x + 4},{y + 10} {x + 4},{y + 6} {x},{y} Z" '
                    f'fill="{HI}" stroke="{OUT}" stroke-width="3"/>' for x, y in [(70, 248), (92, 258), (170, 252), (190, 244)])
    grumpy = stroke("M44,222 Q50,230 62,230", 3.5, DEEP) + stroke("M182,214 Q192,208 204,212", 3.5, DEEP)
    return "\n".join([drops, path(bolt, HI, SHADE, off=(-3, -3), sw=5), puffs(ps, MID, DEEP, SHADE), grumpy])


@piece("swim_ring", SEAT, density=0.75)
def swim_ring():
    # a lifebuoy seen from the front and a little above: the frog sits on its back, the front tube shows
    outer = "M26,224 C26,200 70,186 128,186 C186,186 230,200 230,224 C230,248 186,264 128,264 C70,264 26,248 26,224 Z"
    hole = "M80,214 C80,206 102,202 128,202 C154,202 176,206 176,214 C176,222 154,228 128,228 C102,228 80,222 80,214 Z"
    cid = uid()
    bands = (f'<clipPath id="{cid}"><path d="{outer}"/></clipPath><g clip-path="url(#{cid})">'
             + "".join(f'<path d="M{x0},180 L{x1},180 L{x1 + d},270 L{x0 + d},270 Z" fill="{MID}"/>'
                       for x0, x1, d in [(34, 58, -10), (198, 222, 10), (114, 142, 0)])
             + f'<path d="M40,236 C70,254 186,254 216,236 C210,260 50,262 40,236 Z" fill="{DEEP}" opacity="0.35"/>'
             + f'<path d="M44,226 C70,244 186,244 212,226" fill="none" stroke="{HI}" stroke-width="5" stroke-linecap="round" opacity="0.9"/>'
             + '</g>')
    ring = path(outer, BASE, SHADE, (64, 200, 20, 4, -10, HI), off=(0, -6), extra=bands)
    inner = (f'<path d="{hole}" fill="{DEEP}" stroke="{OUT}" stroke-width="5"/>'
             f'<path d="M84,212 C90,206 166,206 172,212" fill="none" stroke="{MID}" stroke-width="4"/>')
    valve = f'<rect x="150" y="240" width="10" height="8" rx="2" fill="{SHADE}" stroke="{OUT}" stroke-width="3"/>'
    return "\n".join([ring, inner, valve])


@piece("magic_carpet", SEAT, density=0.75)
def magic_carpet():
    top = "M26,212 C60,204 90,218 128,212 C166,206 196,220 230,212 L236,236 C200,244 168,230 128,236 C88,242 58,228 20,236 Z"
    border = ("M34,216 C64,210 92,222 128,217 C164,212 194,224 224,217 L228,231 C196,238 166,225 128,231 "
              "C90,237 62,224 30,231 Z")
    medallion = path("M128,214 L146,224 L128,234 L110,224 Z", MID, DEEP, off=(-2, -2), sw=3.5)
    dots = "".join(f'<circle cx="{x}" cy="{224 + (3 if i % 2 else -3)}" r="3" fill="{MID}" stroke="{OUT}" stroke-width="2"/>'
                   for i, x in enumerate((56, 80, 176, 200)))
    fringe = "".join(stroke(f"M{x0},{y} L{x1},{y + 2}", 3) for x0, x1, y in
                     [(22, 10, 214), (21, 9, 221), (20, 8, 228), (19, 7, 235), (234, 246, 214), (235, 247, 221), (236, 248, 228), (237, 249, 235)])
    return "\n".join([fringe,
                      path(top, BASE, SHADE, (60, 214, 20, 3, -6, HI), off=(0, -5)),
                      f'<path d="{border}" fill="none" stroke="{SHADE}" stroke-width="3.5"/>',
                      medallion, dots])


@piece("rubber_duck", SEAT, density=0.75)
def rubber_duck():
    body = ("M32,206 C24,190 30,176 42,172 C46,186 56,192 72,194 C104,196 150,196 186,194 C208,192 228,206 226,226 "
            "C224,250 190,262 128,262 C66,262 36,246 32,226 Z")
    head = "M186,140 C186,120 206,108 222,110 C240,112 250,128 248,146 C246,164 236,178 216,182 L190,182 C182,170 186,154 186,140 Z"
    beak = "M242,138 C254,136 264,142 264,150 C264,156 254,160 240,158 Z"
    wing = "M92,214 C108,204 136,204 150,214 C140,230 112,232 92,214 Z"
    eye = (f'<circle cx="222" cy="134" r="7" fill="{OUT}"/><circle cx="219.5" cy="131.5" r="2.5" fill="{HI}"/>')
    return "\n".join([path(body, BASE, SHADE, (70, 206, 24, 5, -6, HI), off=(0, -8)),
                      path(wing, SHADE, MID, off=(-2, -3), sw=4.5),
                      path(head, BASE, SHADE, (204, 122, 8, 4, -30, HI), off=(-4, -5)),
                      path(beak, MID, DEEP, off=(-2, -2), sw=5), eye])


@piece("flying_saucer", SEAT, density=0.75)
def flying_saucer():
    dome = "M72,212 C72,170 98,152 128,152 C158,152 184,170 184,212 Z"
    disc = "M22,222 C22,208 70,198 128,198 C186,198 234,208 234,222 C234,236 186,246 128,246 C70,246 22,236 22,222 Z"
    belly = "M74,238 C74,234 98,230 128,230 C158,230 182,234 182,238 C182,250 158,258 128,258 C98,258 74,250 74,238 Z"
    cid = uid()
    glass = (f'<clipPath id="{cid}"><path d="{dome}"/></clipPath><path d="{dome}" fill="{SHADE}" opacity="0.55"/>'
             f'<g clip-path="url(#{cid})"><path d="M88,200 C88,176 104,162 120,160 L126,164 C110,168 98,182 98,204 Z" fill="{HI}" opacity="0.9"/></g>'
             f'<path d="{dome}" fill="none" stroke="{OUT}" stroke-width="5"/>')
    lights = "".join(f'<circle cx="{x}" cy="{224 + 8 * (1 - ((x - 128) / 100) ** 2):.1f}" r="5" fill="{HI}" stroke="{OUT}" stroke-width="3"/>'
                     for x in (48, 78, 108, 148, 178, 208))
    rim = f'<path d="M26,220 C50,232 206,232 230,220" fill="none" stroke="{MID}" stroke-width="4"/>'
    return "\n".join([glass, path(belly, SHADE, MID, off=(0, -4), sw=5),
                      path(disc, BASE, SHADE, (70, 208, 26, 4, -4, HI), off=(0, -6), extra=rim), lights])
