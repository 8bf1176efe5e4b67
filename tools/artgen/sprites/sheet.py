import sys, subprocess, base64, os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import ASSETS  # the repository's assets folder, found from this script's place
# usage: sheet.py out.png "name:W:H,..." disp1 disp2 ... ; background checker-ish sky
names = sys.argv[2].split(",")
disps = [int(x) for x in sys.argv[3:]]
items = []
for n in names:
    nm, w, h = n.split(":")
    png = f"/tmp/art/png/{nm}.png"
    subprocess.run(["rsvg-convert", "-w", w, "-h", h, os.path.join(ASSETS, f"svg/sprites/{nm}.svg"), "-o", png], check=True)
    items.append((nm, base64.b64encode(open(png, "rb").read()).decode()))
pad = 10
rows = []
y = pad
parts = []
W = 0
for d in disps:
    x = pad
    for i, (nm, b) in enumerate(items):
        bg = "#8fd0ff" if i % 2 == 0 else "#3b4a6b"
        parts.append(f'<rect x="{x}" y="{y}" width="{d}" height="{d}" fill="{bg}"/>')
        parts.append(f'<image x="{x}" y="{y}" width="{d}" height="{d}" href="data:image/png;base64,{b}"/>')
        x += d + pad
    W = max(W, x)
    y += d + pad
svgt = f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{y}"><rect width="100%" height="100%" fill="#cfe8d0"/>' + "".join(parts) + "</svg>"
open("/tmp/art/sheet.svg", "w").write(svgt)
subprocess.run(["rsvg-convert", "/tmp/art/sheet.svg", "-o", sys.argv[1]], check=True)
