#!/usr/bin/env python3
"""Check picture: the frog layers stacked and tinted as the game does (green, white, red), on light and dark skies.
usage: compose.py out.png [display size]"""
import base64, os, subprocess, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import ASSETS  # the repository's assets folder, found from this script's place
ROOT = os.path.join(ASSETS, "svg/sprites/player")
ORDER = [("frog_cloud", False), ("flyingfrog", True), ("frog_mouth", True), ("frog_upperlip", True),
         ("frog_bellymask", True), ("frog_details", False)]
TINTS = [("green", (0, 1, 0)), ("white", (1, 1, 1)), ("red", (1, 0, 0))]
if os.environ.get("ONLY"):
    TINTS = [t for t in TINTS if t[0] in os.environ["ONLY"].split(",")]


def png(name, size):
    out = f"/tmp/art/png/{name}_{size}.png"
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), f"{ROOT}/{name}.svg", "-o", out], check=True)
    return base64.b64encode(open(out, "rb").read()).decode()


def main():
    out = sys.argv[1]
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 512
    imgs = {n: png(n, size) for n, _ in ORDER}
    pad = 10
    parts, defs = [], []
    for i, (tn, (r, g, b)) in enumerate(TINTS):
        defs.append(f'<filter id="t{tn}" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                    f'values="{r} 0 0 0 0 0 {g} 0 0 0 0 0 {b} 0 0 0 0 0 1 0"/></filter>')
    col = 0
    for bg in os.environ.get("BGS", "#8fd0ff,#23304f").split(","):
        for tn, _ in TINTS:
            for mouth_open in (False, True):
                x = pad + col * (size + pad)
                parts.append(f'<rect x="{x}" y="{pad}" width="{size}" height="{size}" fill="{bg}"/>')
                for n, tinted in ORDER:
                    if n in ("frog_mouth", "frog_upperlip") and not mouth_open:
                        continue
                    f = f' filter="url(#t{tn})"' if tinted else ""
                    parts.append(f'<image x="{x}" y="{pad}" width="{size}" height="{size}"{f} href="data:image/png;base64,{imgs[n]}"/>')
                col += 1
    W = pad + col * (size + pad)
    s = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{size + 2*pad}"><defs>{"".join(defs)}</defs>'
         f'<rect width="100%" height="100%" fill="#777"/>' + "".join(parts) + '</svg>')
    open("/tmp/art/_compose.svg", "w").write(s)
    subprocess.run(["rsvg-convert", "/tmp/art/_compose.svg", "-o", out], check=True)


if __name__ == "__main__":
    main()
