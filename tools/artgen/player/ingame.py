#!/usr/bin/env python3
"""Check picture: the player pictures at their in-game size on a 1920x1080 screen (54 pixels per world unit),
over two area backgrounds. usage: ingame.py out.png"""
import base64, os, subprocess, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import ASSETS  # the repository's assets folder, found from this script's place
P = os.path.join(ASSETS, "svg/sprites/player")
BG = os.path.join(ASSETS, "svg/backgrounds")
PXU = 54.0   # screen pixels per world unit at 1080p (20 units of height)


def b64(src, w, h):
    out = "/tmp/art/png/_ig_%d.png" % abs(hash((src, w, h)))
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), src, "-o", out], check=True)
    return base64.b64encode(open(out, "rb").read()).decode()


def img(x, y, src, w, h, disp_w, disp_h, filt="", rot=0):
    f = f' filter="url(#{filt})"' if filt else ""
    t = f' transform="rotate({rot} {x + disp_w/2} {y + disp_h/2})"' if rot else ""
    return f'<image x="{x}" y="{y}" width="{disp_w}" height="{disp_h}"{f}{t} href="data:image/png;base64,{b64(src, w, h)}"/>'


def scene(ox, bgname):
    W, H = 960, 1080
    s = [f'<g transform="translate({ox} 0)">',
         f'<image x="0" y="0" width="{W}" height="{H}" preserveAspectRatio="xMidYMid slice" href="data:image/png;base64,{b64(BG + "/" + bgname, 960, 1080)}"/>']
    # frog at ppu 140: 512 px -> 512/135 units
    fs = 512 / 140 * PXU
    fx, fy = 380, 800
    for n, tint in [("frog_cloud", ""), ("flyingfrog", "g"), ("frog_mouth", "g"), ("frog_upperlip", "g"),
                    ("frog_bellymask", "g"), ("frog_details", "")]:
        s.append(img(fx, fy, f"{P}/{n}.svg", 512, 512, fs, fs, tint))
    # a white (berserk) frog and a red (hurt) frog
    for k, (tint, x) in enumerate([("w", 650), ("r", 100)]):
        for n, t in [("frog_cloud", ""), ("flyingfrog", tint), ("frog_bellymask", tint), ("frog_details", "")]:
            s.append(img(x, 820, f"{P}/{n}.svg", 512, 512, fs * 0.8, fs * 0.8, t))
    sc = PXU / 100
    # saw wheel behind the berserk frog, at the size of the frog
    # bullets above the frog
    for k in range(5):
        s.append(img(fx + fs/2 - 32*sc/2, 720 - k*110, f"{P}/bullet.svg", 32, 64, 32*sc, 64*sc))
    # a laser line 5 units long to the right
    for k in range(2):
        s.append(img(560, 560 - k*256*sc, f"{P}/laser_beam.svg", 64, 256, 64*sc * 0.6, 256*sc))
    # flame particles
    for k, (dx, dy, sz) in enumerate([(0, 0, 1.0), (-14, -40, 1.3), (10, -80, 1.6), (-8, -130, 2.0), (12, -180, 2.2)]):
        s.append(f'<g opacity="{1 - k*0.12:.2f}">' + img(250 + dx, 700 + dy, f"{P}/flame_particle.svg", 64, 64, 64*sc*sz, 64*sc*sz, "fl") + '</g>')
    s.append(img(600, 300, f"{P}/crosshair.svg", 128, 128, 128*sc, 128*sc))
    s.append(img(130, 420, f"{P}/finger_touch.svg", 128, 128, 128*sc, 128*sc))
    s.append(img(300, 380, f"{P}/slash_trail.svg", 256, 128, 256*sc, 128*sc, "", -20))
    s.append(img(760, 560, f"{P}/saw_wheel.svg", 256, 256, 256*sc, 256*sc))
    s.append(img(60, 200, f"{P}/bomb_explosive.svg", 128, 128, 128*sc, 128*sc))
    s.append(img(200, 200, f"{P}/bomb_packing.svg", 128, 128, 128*sc, 128*sc))
    s.append(img(340, 60, f"{P}/explosion_burst.svg", 512, 512, 512*sc, 512*sc))
    s.append(img(640, 20, f"{P}/packing_burst.svg", 512, 512, 512*sc * 0.55, 512*sc * 0.55))
    # weapon bar: icons at 90 px on round buttons
    for k, n in enumerate(["uibtnarme_001", "uibtnarme_002", "uibtnarme_003", "uibtnarme_004"]):
        x = 30 + k * 110
        s.append(f'<circle cx="{x + 45}" cy="{1020}" r="50" fill="#1f2533" opacity="0.55"/>')
        s.append(img(x + 8, 983, f"{P}/{n}.svg", 128, 128, 74, 74))
    s.append(f'<circle cx="{30 + 4*110 + 45}" cy="1020" r="50" fill="#1f2533" opacity="0.55"/>')
    s.append(img(30 + 4*110 + 8, 983, os.path.join(ASSETS, "svg/ui/uibtnarme_005.svg"), 128, 128, 74, 74))
    # score stars row
    for k in range(7):
        n = "score_star_full" if k < 4 else "score_star_empty"
        s.append(img(40 + k * 86, 860 - 220, f"{P}/{n}.svg", 128, 128, 80, 80))
    for k in range(3):
        s.append(img(40 + k * 60, 730, f"{P}/area_bonus_star.svg", 128, 128, 54, 54))
    s.append('</g>')
    return "".join(s)


defs = ('<filter id="g" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 1 0"/></filter>'
        '<filter id="w" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="1 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1 0"/></filter>'
        '<filter id="r" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0"/></filter>'
        '<filter id="fl" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="1 0 0 0 0 0 0.6 0 0 0 0 0 0.15 0 0 0 0 0 1 0"/></filter>')
svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="1930" height="1080"><defs>{defs}</defs>'
       + scene(0, "background_inf_001.svg") + scene(970, "background_inf_006.svg") + '</svg>')
open("/tmp/art/_ingame.svg", "w").write(svg)
subprocess.run(["rsvg-convert", "/tmp/art/_ingame.svg", "-o", sys.argv[1]], check=True)
