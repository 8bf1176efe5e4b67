"""What every piece drawing shares: the frog's geometry, the greys of tinted art, and fitting a piece to the frog.

Pieces are drawn in the frog's own drawing coordinates (the 256-unit space of tools/artgen/player/frog.py, before
its FRAME transform), so a piece lands on the frog wherever frog.py puts the eyes, head, belly and hands.
Each piece is then cut to a tight canvas and given the pivot that puts it in place when its sprite is drawn
at the frog body's own transform (same position, same scale)."""
import importlib.util
import os
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
ASSETS = os.path.join(REPO, "assets")
SVG_DIR = os.path.join(ASSETS, "svg", "stuff")


def _load(name, path):
    spec = importlib.util.spec_from_file_location(name, path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


# The sprites' outline ink and shape helpers, and the frog itself (its layers are the reference the pieces fit).
_lib = _load("stuff_sprites_lib", os.path.join(HERE, "..", "sprites", "lib.py"))
globals().update({k: v for k, v in vars(_lib).items() if not k.startswith("__") and k not in ("ROOT", "write")})
sys.path.insert(0, os.path.join(HERE, "..", "player"))
frog = _load("stuff_frog", os.path.join(HERE, "..", "player", "frog.py"))
sys.path.pop(0)

# ------------------------------------------------------------------ the frog canvas
FROG_PX = 512        # every frog layer is a 512x512 picture ...
FROG_PPU = 140       # ... at 140 pixels per world unit, pivot at its centre
FRAME_S = 0.94       # frog.FRAME: translate(128 130) scale(0.94) translate(-128 -134), in a 256-unit view box
FRAME = frog.FRAME


def to_canvas(x, y):
    """A point of the frog's drawing space in frog-canvas pixels (512 canvas, origin top left)."""
    return 2 * (128 + FRAME_S * (x - 128)), 2 * (130 + FRAME_S * (y - 134))


# Anchor points of the frog, in its drawing space (read off frog.py).
EYES = ((97, frog.EYE_Y), (159, frog.EYE_Y))   # eye centres; the metal rings reach 29 units out
EYE_RING = 29
ANTENNA_X, ANTENNA_TOP, ANTENNA_BASE = 128, 22, 86    # ball centre at the top (radius 11), base plate at 86
BODY = (128, frog.CY, frog.RX, frog.RY)               # body ellipse
HEAD_BUMPS = ((96, frog.EYE_Y + 10, 28, 22), (160, frog.EYE_Y + 10, 28, 22))
BELLY_D = frog.BELLY_D                               # belly outline, 99..157 x 171..203
TATTOO_AT = (128, 187)                               # between the open mouth's lowest point and the waistband
WAIST_Y = 194                                        # top of the pants
FLY_HAND = (58, 199)                                 # left hand gripping the seat (three fingers, frog.hand())
# In the jump the torso rides 0.33 world units higher (the belly, mouth and lip are moved by that much) and the
# arms go up: the raised left fist is here, in the unmoved frog canvas.
JUMP_LIFT = frog.JUMP_LIFT                           # 0.33 world units in drawing units (24.6)
JUMP_HAND = frog.JUMP_FIST                           # (50, 54), drawn by frog.py's jumping body
SEAT_BOX = (30, 150, 230, 262)                       # where the cloud is: every seat fills about this box

# ------------------------------------------------------------------ greys of tinted pieces
# Tinted pieces use white, greys and the outline ink only: position 0 of the colour slider (white) shows them as
# drawn, any other colour multiplies them.
HI, BASE, SHADE, MID, DEEP = "#ffffff", "#ececec", "#bdbdbd", "#999999", "#5e5e5e"
GLASS = "#3a3a42"     # dark lenses stay dark under any tint
GLINT = "#ffffff"


# ------------------------------------------------------------------ writing and fitting
def frame(body):
    return f'<g {FRAME}>\n{body}\n</g>'


def svg_doc(w, h, vb, body, title, defs=""):
    return svg(w, h, vb, body, title, defs)


def rasterise(svg_text, w, h, out_png):
    src = out_png[:-4] + ".svg"
    with open(src, "w") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), src, "-o", out_png], check=True)


def read_png_alpha(path):
    """Width, height and the alpha rows of an 8-bit RGBA PNG (what rsvg-convert writes)."""
    data = open(path, "rb").read()
    i, idat = 8, b""
    while i < len(data):
        n, = struct.unpack(">I", data[i:i + 4])
        kind, chunk = data[i + 4:i + 8], data[i + 8:i + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or ctype != 6:
                raise ValueError(f"{path}: expected 8-bit RGBA")
        elif kind == b"IDAT":
            idat += chunk
        i += 12 + n
    raw, stride, rows, prev, k = zlib.decompress(idat), w * 4, [], bytearray(w * 4), 0
    for _ in range(h):
        f, line = raw[k], bytearray(raw[k + 1:k + 1 + stride])
        k += 1 + stride
        if f == 1:
            for x in range(4, stride):
                line[x] = (line[x] + line[x - 4]) & 255
        elif f == 2:
            for x in range(stride):
                line[x] = (line[x] + prev[x]) & 255
        elif f == 3:
            for x in range(stride):
                line[x] = (line[x] + ((line[x - 4] if x >= 4 else 0) + prev[x]) // 2) & 255
        elif f == 4:
            for x in range(stride):
                a = line[x - 4] if x >= 4 else 0
                b, c = prev[x], prev[x - 4] if x >= 4 else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, [r[3::4] for r in rows]


# The search canvas for a piece's extent: view units -64..320 at one pixel per view unit (two canvas pixels).
_SEARCH = 64


def extent(body, work, defs=""):
    """Tight box of a drawing, in frog-canvas pixels: (x0, y0, x1, y1), padded for the outline's soft edge."""
    size = 256 + 2 * _SEARCH
    text = svg(size, size, f"{-_SEARCH} {-_SEARCH} {size} {size}", frame(body), "extent", defs)
    png = os.path.join(work, "extent.png")
    rasterise(text, size, size, png)
    w, h, alpha = read_png_alpha(png)
    ys = [y for y in range(h) if max(alpha[y]) > 4]
    xs = [x for x in range(w) if any(alpha[y][x] > 4 for y in ys)]
    if not ys:
        raise ValueError("empty drawing")
    pad = 4
    x0, y0 = 2 * (xs[0] - _SEARCH) - pad, 2 * (ys[0] - _SEARCH) - pad
    x1, y1 = 2 * (xs[-1] + 1 - _SEARCH) + pad, 2 * (ys[-1] + 1 - _SEARCH) + pad
    return x0, y0, x1, y1


def fitted(body, title, density, work, defs="", box=None):
    """The piece's SVG on its tight canvas, and its manifest numbers.

    density: picture pixels per frog-canvas pixel, a multiple of 1/4: large pieces get less (the frog is drawn
    about twice as fine as a 1080-line screen shows it), small ones more so their tile stays sharp; the ppu
    follows it, so the piece keeps its size on the frog."""
    if (density * 4) % 1:
        raise ValueError("density must be a multiple of 1/4")
    x0, y0, x1, y1 = box or extent(body, work, defs)
    x1 += -(x1 - x0) % 4   # whole pixels at every density
    y1 += -(y1 - y0) % 4
    w, h = x1 - x0, y1 - y0
    size = [int(w * density), int(h * density)]
    text = svg(size[0], size[1], f"{x0 / 2:g} {y0 / 2:g} {w / 2:g} {h / 2:g}", frame(body), title, defs)
    half = FROG_PX / 2
    pivot = [round((half - x0) / w, 6), round((y1 - half) / h, 6)]
    ppu = FROG_PPU * density
    return text, {"size": size, "ppu": int(ppu) if ppu == int(ppu) else ppu, "pivot": pivot, "box": [x0, y0, x1, y1]}


def icon(body, title, size=160, defs="", vb="0 0 256 256"):
    """A tile-only picture (the defaults shown on the screens): a square drawn in a 256-unit view box."""
    return svg(size, size, vb, body, title, defs), {"size": [size, size], "ppu": FROG_PPU, "pivot": [0.5, 0.5]}


def write_svg(name, text):
    os.makedirs(SVG_DIR, exist_ok=True)
    with open(os.path.join(SVG_DIR, name + ".svg"), "w") as f:
        f.write(text)
