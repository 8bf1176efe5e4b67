#!/usr/bin/env python3
"""Writes assets/manifests/spritesbundle.player.json for the pictures made by frog.py, items.py and bonuses.py."""
import json
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import frog
import items
import bonuses
from lib import ASSETS

FROG_PPU = 140   # the frog and its cloud come out about 180 px tall on a 1080-line screen at scale 1

entries = []
for name in frog.LAYERS:
    entries.append({"name": name, "kind": "image", "source": f"svg/sprites/player/{name}.svg", "size": [512, 512], "ppu": FROG_PPU})
for name, (_, w, h, _) in items.PICS.items():
    entries.append({"name": name, "kind": "image", "source": f"svg/sprites/player/{name}.svg", "size": [w, h]})
for name, (_, _, size, ppu) in bonuses.LAYERS.items():
    entries.append({"name": name, "kind": "image", "source": f"svg/sprites/player/{name}.svg", "size": [size, size], "ppu": ppu})
text = '{\n  "bundle": "spritesbundle",\n  "assets": [\n' + ",\n".join("    " + json.dumps(e) for e in entries) + '\n  ]\n}\n'
open(os.path.join(ASSETS, "manifests/spritesbundle.player.json"), "w").write(text)
