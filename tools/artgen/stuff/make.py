#!/usr/bin/env python3
"""Writes the stuff bundle's sources: every piece picture (assets/svg/stuff/), the catalogues
(assets/stuff/fr.json, en.json) and the bundle manifest (assets/manifests/stuffbundle.json), after checking
that the catalogues and the pictures agree.  usage: make.py [--check]  (--check writes nothing)"""
import json
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from stufflib import ASSETS, fitted, icon, write_svg
from registry import CATEGORY_NAMES, GLOVES, PIECES
import catalogue
import importlib

# the drawings register their pieces when imported
MODULES = ["characters", "seats", "glasses", "hats", "tattoos", "wings", "gloves", "pants", "empty"]
for _m in MODULES:
    importlib.import_module(_m)


def pictures(work):
    """name -> (svg text, manifest numbers) for every piece, and the jumping pictures of the gloves."""
    out = {}
    for key, p in PIECES.items():
        title = f"{CATEGORY_NAMES[p.category]}: {key}"
        if p.icon:
            out[key] = icon(p.draw(), title, defs=p.defs, vb=p.vb)
        else:
            out[key] = fitted(p.draw(), title, p.density, work, p.defs)
        if p.jump:
            name = "jumping_" + key
            jump = icon(p.jump(), title + " (jump)", defs=p.defs, vb=p.vb) if p.icon else \
                fitted(p.jump(), title + " (jump)", p.density, work, p.defs)
            out[name] = jump
    return out


def check(items_by_lang, names):
    """Both catalogues list the same pieces, every visible piece has its picture (and gloves their jumping
    picture), and every picture belongs to a piece."""
    errors = []
    langs = list(items_by_lang)
    base = items_by_lang[langs[0]]
    for lang in langs[1:]:
        other = items_by_lang[lang]
        if [i["key"] for i in other] != [i["key"] for i in base]:
            errors.append(f"{lang} does not list the same keys in the same order as {langs[0]}")
        for a, b in zip(base, other):
            for f in ("category", "cost", "visible"):
                if a[f] != b[f]:
                    errors.append(f"{a['key']}: {f} differs between {langs[0]} and {lang}")
    for lang, items in items_by_lang.items():
        seen = set()
        for i in items:
            k = i["key"]
            if k in seen:
                errors.append(f"{lang}: {k} listed twice")
            seen.add(k)
            if k != k.lower():
                errors.append(f"{lang}: {k} is not lower case")
            if not i["name"].strip() or not i["description"].strip():
                errors.append(f"{lang}: {k} lacks a name or a description")
            if not isinstance(i["cost"], int) or i["cost"] < 0:
                errors.append(f"{lang}: {k} has no valid price")
    wanted = set()
    for i in base:
        if not i["visible"]:
            continue
        wanted.add(i["key"])
        if i["category"] == GLOVES:
            wanted.add("jumping_" + i["key"])
        if i["key"] in PIECES and PIECES[i["key"]].category != i["category"]:
            errors.append(f"{i['key']}: drawn for another category")
    for n in sorted(wanted - set(names)):
        errors.append(f"no picture for {n}")
    for n in sorted(set(names) - wanted):
        errors.append(f"picture {n} belongs to no visible piece")
    for cat, defaults in enumerate(catalogue.DEFAULTS):
        if not any(i["key"] == defaults and i["category"] == cat and i["visible"] for i in base):
            errors.append(f"default piece {defaults} missing")
        paid = [i for i in base if i["category"] == cat and i["visible"] and i["key"] != defaults]
        if len(paid) < 5:
            errors.append(f"{CATEGORY_NAMES[cat]}: only {len(paid)} pieces to buy")
    return errors


# The colour slider multiplies a piece: they are drawn in white, greys and the outline ink. Only the bare frog's
# portrait keeps its colours (it is never tinted on the frog).
UNTINTED = {"glidy"}
GREY_SPREAD = 24


def colour_errors(pics):
    errors = []
    for name, (text, _) in pics.items():
        if name in UNTINTED:
            continue
        for hexa in set(re.findall(r'(?:fill|stroke|stop-color)="#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})"', text)):
            rgb = [int(hexa[i:i + 2], 16) for i in (0, 2, 4)] if len(hexa) == 6 else [int(c * 2, 16) for c in hexa]
            if max(rgb) - min(rgb) > GREY_SPREAD:
                errors.append(f"{name}: #{hexa} is not a grey, the colour slider could not paint it")
    return errors


def manifest_text(pics):
    entries = [{"name": "fr", "kind": "text", "source": "stuff/fr.json"},
               {"name": "en", "kind": "text", "source": "stuff/en.json"}]
    for name in sorted(pics):
        m = pics[name][1]
        entries.append({"name": name, "kind": "image", "source": f"svg/stuff/{name}.svg", "size": m["size"],
                        "ppu": m["ppu"], "pivot": m["pivot"]})
    return ('{\n  "bundle": "stuffbundle",\n  "assets": [\n'
            + ",\n".join("    " + json.dumps(e, ensure_ascii=False) for e in entries) + "\n  ]\n}\n")


def catalogue_text(items):
    return ('{"items": [\n' + ",\n".join("  " + json.dumps(i, ensure_ascii=False) for i in items) + "\n]}\n")


def main():
    only_check = "--check" in sys.argv[1:]
    items = {lang: catalogue.items(lang) for lang in catalogue.LANGS}
    with tempfile.TemporaryDirectory() as work:
        pics = pictures(work)
    errors = check(items, pics) + colour_errors(pics)
    if errors:
        print("stuff: " + "\n stuff: ".join(errors), file=sys.stderr)
        sys.exit(1)
    pixels = sum(m["size"][0] * m["size"][1] for _, m in pics.values())
    print(f"stuff: {len(items['en'])} pieces, {len(pics)} pictures, {pixels / 1e6:.2f} Mpx in all")
    if only_check:
        return
    for name, (text, _) in pics.items():
        write_svg(name, text)
    os.makedirs(os.path.join(ASSETS, "stuff"), exist_ok=True)
    for lang, its in items.items():
        with open(os.path.join(ASSETS, "stuff", lang + ".json"), "w", encoding="utf-8") as f:
            f.write(catalogue_text(its))
    with open(os.path.join(ASSETS, "manifests", "stuffbundle.json"), "w", encoding="utf-8") as f:
        f.write(manifest_text(pics))


if __name__ == "__main__":
    main()
