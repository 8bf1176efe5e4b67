#!/usr/bin/env python3
"""Check pictures: every piece on the frog, placed only from the manifest's size, ppu and pivot exactly as the
game places a sprite at the frog body's transform; the jump, the king size, whole outfits and the tiles.
usage: sheet.py OUTDIR [--manifest FILE] [--only key,key --cell N]
writes dressed.png, dressed_mouth.png, gloves_jump.png, jump.png, outfits.png, tiles.png, tiles_small_dark.png
(or closer.png with --only)"""
import base64
import colorsys
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stufflib as L
from registry import CATEGORY_NAMES, GLOVES

TINTED_FROG = {"flyingfrog", "jumpingfrog", "frog_bellymask", "frog_mouth", "frog_upperlip"}
# Back to front. Pieces on the torso ride up with it in the jump; the seat and the gloves stay.
ORDER = ["wings", "seat", "flyingfrog", "character", "frog_bellymask", "tatoo", "frog_mouth", "frog_upperlip",
         "frog_details", "pants", "glasses", "hat", "gloves"]
LIFTED = {"wings", "character", "frog_bellymask", "tatoo", "frog_mouth", "frog_upperlip", "frog_details", "pants",
          "glasses", "hat"}


def slider_colour(pos):
    """The colour slider's mapping: white up to 4, black from 365, the hue circle between."""
    if pos <= 4:
        return (1, 1, 1)
    if pos >= 365:
        return (0, 0, 0)
    return colorsys.hsv_to_rgb(((pos - 5) / 360) % 1.0, 1, 1)


class Pictures:
    def __init__(self, manifest, work):
        self.work, self.entries = work, {}
        for path, root in [(manifest, L.ASSETS),
                           (os.path.join(L.ASSETS, "manifests", "spritesbundle.player.json"), L.ASSETS)]:
            for e in json.load(open(path))["assets"]:
                if e["kind"] == "image":
                    e.setdefault("ppu", 100)
                    e.setdefault("pivot", [0.5, 0.5])
                    self.entries[e["name"]] = (e, root)
        self.cache = {}

    def add(self, name, svg_text, size, ppu=L.FROG_PPU, pivot=(0.5, 0.5)):
        src = os.path.join(self.work, name + ".svg")
        open(src, "w").write(svg_text)
        self.entries[name] = ({"name": name, "source": src, "size": list(size), "ppu": ppu, "pivot": list(pivot)}, "")

    def b64(self, name):
        if name not in self.cache:
            e, root = self.entries[name]
            out = os.path.join(self.work, "r_" + name + ".png")
            subprocess.run(["rsvg-convert", "-w", str(e["size"][0]), "-h", str(e["size"][1]),
                            os.path.join(root, e["source"]) if root else e["source"], "-o", out], check=True)
            self.cache[name] = base64.b64encode(open(out, "rb").read()).decode()
        return self.cache[name]

    def place(self, name, ox, oy, k, tint=None, flip=False, lift=0.0):
        """The sprite drawn at a transform whose origin is (ox, oy) in sheet pixels, k sheet pixels per world
        unit (the frog's scale folded in): the pivot lands on the origin, size = pixels / ppu."""
        e, _ = self.entries[name]
        w, h = e["size"][0] / e["ppu"] * k, e["size"][1] / e["ppu"] * k
        u, v = e["pivot"]
        oy -= lift * k
        x, y = ox - u * w, oy - (1 - v) * h
        f = f' filter="url(#{tint_id(tint)})"' if tint and tint != (1, 1, 1) else ""
        t = f' transform="matrix(-1 0 0 1 {2 * ox:.2f} 0)"' if flip else ""
        return (f'<image x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" preserveAspectRatio="none"{f}{t} '
                f'href="data:image/png;base64,{self.b64(name)}"/>')


_tints = {}


def tint_id(c):
    key = tuple(round(x, 3) for x in c)
    if key not in _tints:
        _tints[key] = f"t{len(_tints)}"
    return _tints[key]


def tint_defs():
    return "".join(f'<filter id="{i}" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                   f'values="{r} 0 0 0 0 0 {g} 0 0 0 0 0 {b} 0 0 0 0 0 1 0"/></filter>' for (r, g, b), i in _tints.items())


GREEN = (0, 1, 0)


def frog(pics, ox, oy, k, outfit, mouth=False, jump=False, body_tint=GREEN):
    """outfit: category name -> (piece key, colour). Returns the SVG of the dressed frog."""
    s = []
    lift = L.JUMP_LIFT * 2 * L.FRAME_S / L.FROG_PPU if jump else 0.0   # back to world units: 0.33
    for layer in ORDER:
        if layer.startswith("frog_") or layer == "flyingfrog":
            if layer in ("frog_mouth", "frog_upperlip") and not mouth:
                continue
            name = "jumpingfrog" if (layer == "flyingfrog" and jump) else layer
            s.append(pics.place(name, ox, oy, k, body_tint if layer in TINTED_FROG else None,
                                lift=lift if layer in LIFTED else 0))
            continue
        if layer == "seat":
            key, col = outfit.get("seat", ("cloud", (1, 1, 1)))
            s.append(pics.place(key, ox, oy, k, col))
            continue
        if layer not in outfit:
            continue
        key, col = outfit[layer]
        if key.startswith("no_") or key == "glidy":
            continue   # nothing worn: the renderer shows nothing
        name = ("jumping_" + key) if (layer == "gloves" and jump) else key
        s.append(pics.place(name, ox, oy, k, col, lift=lift if layer in LIFTED else 0))
        if layer == "gloves":
            s.append(pics.place(name, ox, oy, k, col, flip=True))
    return "".join(s)


def sheet(cells, cols, cell, out, work, label_h=18, bg="#9fd6ff"):
    """cells: list of (svg of the cell drawn in a cell x cell square at 0,0, label)."""
    rows = (len(cells) + cols - 1) // cols
    W, H = cols * (cell + 8) + 8, rows * (cell + label_h + 8) + 8
    parts = []
    for i, (body, label) in enumerate(cells):
        x, y = 8 + (i % cols) * (cell + 8), 8 + (i // cols) * (cell + label_h + 8)
        parts.append(f'<g transform="translate({x} {y})"><rect width="{cell}" height="{cell}" rx="8" fill="{bg}"/>'
                     f'{body}<text x="{cell / 2}" y="{cell + 14}" font-family="sans-serif" font-size="12" '
                     f'text-anchor="middle" fill="#1c2230">{label}</text></g>')
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}"><defs>{tint_defs()}</defs>'
            f'<rect width="100%" height="100%" fill="#e9edf2"/>{"".join(parts)}</svg>')
    src = os.path.join(work, "sheet.svg")
    open(src, "w").write(text)
    subprocess.run(["rsvg-convert", src, "-o", out], check=True)
    print(out)


SAMPLE = {0: 100, 1: 200, 2: 210, 3: 5, 4: 250, 5: 290, 6: 40, 7: 330}   # one slider position per category


def take(args, flag, default=None):
    if flag not in args:
        return default
    i = args.index(flag)
    value = args[i + 1]
    del args[i:i + 2]
    return value


def main():
    args = sys.argv[1:]
    manifest = take(args, "--manifest", os.path.join(L.ASSETS, "manifests", "stuffbundle.json"))
    only = take(args, "--only")      # a closer look at a few pieces: --only key,key [--cell N]
    cell = int(take(args, "--cell", 240))
    outdir = args[0] if args else os.path.join(tempfile.gettempdir(), "stuffsheets")
    os.makedirs(outdir, exist_ok=True)
    import make  # noqa: F401  (registers the pieces)
    from registry import PIECES
    import catalogue
    names = {i["key"]: i["name"] for i in catalogue.items("en")}
    fitted_keys = [key for key, p in PIECES.items() if not p.icon]
    gloves = [key for key in fitted_keys if PIECES[key].category == GLOVES]
    with tempfile.TemporaryDirectory() as work:
        pics = Pictures(manifest, work)

        def k_for(size, scale=1.0):
            """Sheet pixels per world unit so that the frog's canvas at this scale fills a third of the cell."""
            return size / (512 / L.FROG_PPU) * 0.98 * scale

        def dressed(keys, size, mouth=False, jump=False):
            cells = []
            for key in keys:
                cat = CATEGORY_NAMES[PIECES[key].category]
                for pos in (0, SAMPLE[PIECES[key].category]):
                    cells.append((frog(pics, size / 2, size / 2, k_for(size), {cat: (key, slider_colour(pos))},
                                       mouth=mouth, jump=jump), f"{key}{' jump' if jump else ''} @{pos}"))
            return cells

        out = lambda name: os.path.join(outdir, name)
        if only:
            keys = [key for key in only.split(",") if key in fitted_keys]
            sheet(dressed(keys, cell) + dressed(keys, cell, mouth=True), 4, cell, out("closer.png"), work)
            return
        sheet(dressed(fitted_keys, cell), 8, cell, out("dressed.png"), work)
        sheet(dressed(fitted_keys, cell, mouth=True), 8, cell, out("dressed_mouth.png"), work)
        sheet(dressed(gloves, cell, jump=True), 6, cell, out("gloves_jump.png"), work)

        # The same outfits in flight, at king size, at the top of a jump and of a king-size jump: one set of
        # numbers, times the frog's scale.
        big = cell * 2
        cells = []
        for outfit_ in OUTFITS:
            for scale, jump in ((1, False), (1.5, False), (2, True), (3, True)):
                cells.append((frog(pics, big / 2, big * (0.55 if scale > 2 else 0.5), k_for(big, scale / 3), outfit_,
                                   jump=jump), f"scale {scale:g}{' jump' if jump else ''}"))
        sheet(cells, 4, big, out("jump.png"), work)
        cells = [(frog(pics, big / 2, big / 2, k_for(big), outfit_, mouth=mouth), "mouth open" if mouth else "outfit")
                 for outfit_ in OUTFITS for mouth in (False, True)]
        sheet(cells, 4, big, out("outfits.png"), work)

        # every picture alone in a tile, aspect kept, with a margin, at two tile sizes
        tile_names = [i["key"] for i in catalogue.items("en")] + ["jumping_" + g for g in gloves] + ["jumping_no_gloves"]
        for size, bg, fname in ((160, "#f6efe0", "tiles.png"), (110, "#2c3550", "tiles_small_dark.png")):
            cells = []
            for key in tile_names:
                w, h = pics.entries[key][0]["size"]
                m = size * 0.06
                sc = min((size - 2 * m) / w, (size - 2 * m) / h)
                cells.append((f'<image x="{(size - w * sc) / 2:.1f}" y="{(size - h * sc) / 2:.1f}" width="{w * sc:.1f}" '
                              f'height="{h * sc:.1f}" href="data:image/png;base64,{pics.b64(key)}"/>', names.get(key, key)[:22]))
            sheet(cells, 10, size, out(fname), work, bg=bg)


OUTFITS = []


def outfit(**kw):
    OUTFITS.append({cat: (key, slider_colour(pos)) for cat, (key, pos) in kw.items()})


outfit(character=("leopard", 40), seat=("magic_carpet", 330), glasses=("aviators", 0), hat=("cowboy_hat", 30),
       tatoo=("tattoo_skull", 0), wings=("bat_wings", 280), gloves=("boxing_gloves", 5), pants=("swim_trunks", 200))
outfit(character=("circuit", 190), seat=("flying_saucer", 0), glasses=("pixel_shades", 0), hat=("crown", 55),
       tatoo=("tattoo_lightning", 60), wings=("jet_wings", 0), gloves=("gauntlets", 0), pants=("super_briefs", 5))
outfit(character=("cow", 0), seat=("rubber_duck", 60), glasses=("heart_glasses", 330), hat=("beanie", 300),
       tatoo=("tattoo_heart", 5), wings=("angel_wings", 0), gloves=("cartoon_gloves", 0), pants=("tutu", 320))
outfit(character=("zombie", 100), seat=("storm_cloud", 0), glasses=("ski_goggles", 180), hat=("viking_helmet", 0),
       tatoo=("tattoo_fly", 0), wings=("butterfly_wings", 250), gloves=("foam_fingers", 50), pants=("kilt", 10))
outfit(character=("tiger", 30), seat=("swim_ring", 5), glasses=("round_specs", 0), hat=("top_hat", 240),
       tatoo=("tattoo_swallow", 220), wings=("fly_wings", 0), gloves=("oven_mitts", 120), pants=("heart_boxers", 330))


if __name__ == "__main__":
    main()
