"""Small helpers to compose the sprite SVGs: the outline ink, shading and where the files go."""
import os
import math

OUT = "#2a1b2d"          # outline ink
SW = 6                   # outline width in 256-unit drawings
REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
ASSETS = os.path.join(REPO, "assets")
ROOT = os.path.join(ASSETS, "svg", "sprites")

_ids = [0]


def uid(p="c"):
    _ids[0] += 1
    return f"{p}{_ids[0]}"


def reset():
    _ids[0] = 0


def svg(w, h, vb, body, title, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">\n'
            f'<title>{title}</title>\n'
            + (f'<defs>\n{defs}\n</defs>\n' if defs else "")
            + body + '\n</svg>\n')


def write(name, text):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name + ".svg"), "w") as f:
        f.write(text)


def mirror(inner, cx=128):
    """inner drawn on the left, plus its mirror image on the right."""
    return inner + f'\n<g transform="matrix(-1 0 0 1 {2*cx} 0)">{inner}</g>'


def shape(tag, attrs, base, shade, hi=None, off=(-5, -7), sw=SW, hiop=0.9, extra=""):
    """A filled shape with one shade (lower right) and one highlight, then its outline.
    extra: SVG drawn inside the clip (stripes, spots) after the colours."""
    cid = uid()
    el = f'<{tag} {attrs}'
    s = [f'<clipPath id="{cid}">{el}/></clipPath>',
         f'<g clip-path="url(#{cid})">',
         f'{el} fill="{shade}"/>',
         f'{el} fill="{base}" transform="translate({off[0]:.1f} {off[1]:.1f})"/>']
    if extra:
        s.append(extra)
    if hi:
        x, y, rx, ry, rot, col = hi
        s.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{col}" opacity="{hiop}" '
                 f'transform="rotate({rot} {x:.1f} {y:.1f})"/>')
    s.append('</g>')
    s.append(f'{el} fill="none" stroke="{OUT}" stroke-width="{sw}" stroke-linejoin="round"/>')
    return "\n".join(s)


def ell(cx, cy, rx, ry, base, shade, hi_col, extra="", sw=SW, off=None, hiop=0.9):
    off = off or (-rx * 0.12, -ry * 0.14)
    hi = (cx - rx * 0.4, cy - ry * 0.45, rx * 0.28, ry * 0.16, -30, hi_col) if hi_col else None
    return shape("ellipse", f'cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}"', base, shade, hi,
                 off=off, sw=sw, extra=extra, hiop=hiop)


def path(d, base, shade, hi=None, off=(-5, -7), sw=SW, extra=""):
    return shape("path", f'd="{d}"', base, shade, hi, off=off, sw=sw, extra=extra)


def eye(cx, cy, r, iris, iris_shade, pupil=(0, 4), pr=0.42, lid=None, sw=SW, glint=True,
        pupil_col=OUT, slit=False):
    """Big cartoon eye. lid=(colour, angle, depth): a lid covering the top of the eye."""
    cid = uid()
    s = [f'<clipPath id="{cid}"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>',
         f'<g clip-path="url(#{cid})">',
         f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{iris_shade}"/>',
         f'<circle cx="{cx - r*0.1:.1f}" cy="{cy - r*0.14:.1f}" r="{r*0.92:.1f}" fill="{iris}"/>']
    px, py = cx + pupil[0], cy + pupil[1]
    if pr:
        if slit:
            s.append(f'<ellipse cx="{px}" cy="{py}" rx="{r*0.16:.1f}" ry="{r*0.62:.1f}" fill="{pupil_col}"/>')
        else:
            s.append(f'<circle cx="{px}" cy="{py}" r="{r*pr:.1f}" fill="{pupil_col}"/>')
    if glint:
        s.append(f'<circle cx="{cx - r*0.38:.1f}" cy="{cy - r*0.36:.1f}" r="{r*0.24:.1f}" fill="#fff"/>')
        s.append(f'<circle cx="{cx + r*0.3:.1f}" cy="{cy + r*0.36:.1f}" r="{r*0.1:.1f}" fill="#fff"/>')
    if lid:
        col, ang, depth = lid
        y0 = cy - r - 4
        s.append(f'<g transform="rotate({ang} {cx} {cy})">'
                 f'<rect x="{cx - r - 4}" y="{y0}" width="{2*r + 8}" height="{depth + 4}" fill="{col}"/>'
                 f'<line x1="{cx - r - 4}" y1="{y0 + depth + 4}" x2="{cx + r + 4}" y2="{y0 + depth + 4}" '
                 f'stroke="{OUT}" stroke-width="{sw*0.8:.1f}"/></g>')
    s.append('</g>')
    s.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{OUT}" stroke-width="{sw}"/>')
    return "\n".join(s)


def stroke(d, w=SW, col=OUT, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{w}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def legs(ds, w=7, col=OUT, inner=None, cx=128):
    s = "\n".join(stroke(d, w, col) for d in ds)
    if inner:
        s += "\n" + "\n".join(stroke(d, w * 0.4, inner) for d in ds)
    return mirror(s, cx)


def wing(d, fill="#dff3ff", op=0.72, veins=(), vein_col="#8fb6cf", sw=5, cx=128):
    cid = uid()
    s = [f'<clipPath id="{cid}"><path d="{d}"/></clipPath>',
         f'<path d="{d}" fill="{fill}" opacity="{op}"/>',
         f'<g clip-path="url(#{cid})">']
    for v in veins:
        s.append(stroke(v, 2.5, vein_col))
    s.append('</g>')
    s.append(f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="{sw}" stroke-linejoin="round"/>')
    return mirror("\n".join(s), cx)


def star(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = r1 if i % 2 == 0 else r2
        pts.append(f"{cx + r*math.cos(a):.1f},{cy + r*math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def sparkle(cx, cy, r, col="#fff", sw=3):
    d = (f"M{cx},{cy-r} Q{cx+r*0.18:.1f},{cy-r*0.18:.1f} {cx+r},{cy} Q{cx+r*0.18:.1f},{cy+r*0.18:.1f} {cx},{cy+r} "
         f"Q{cx-r*0.18:.1f},{cy+r*0.18:.1f} {cx-r},{cy} Q{cx-r*0.18:.1f},{cy-r*0.18:.1f} {cx},{cy-r} Z")
    return f'<path d="{d}" fill="{col}" stroke="{OUT}" stroke-width="{sw}" stroke-linejoin="round"/>'
