import math, os, random

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
ASSETS = os.path.join(REPO, "assets")

W, H = 1024, 2048


def f(v):
    return ('%.1f' % v).rstrip('0').rstrip('.')


def smooth_closed(pts, t=0.5):
    """Catmull-Rom through closed list of points -> cubic path d."""
    n = len(pts)
    d = 'M%s,%s' % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0 = pts[(i - 1) % n]; p1 = pts[i]; p2 = pts[(i + 1) % n]; p3 = pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 3, p1[1] + (p2[1] - p0[1]) * t / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 3, p2[1] - (p3[1] - p1[1]) * t / 3)
        d += 'C%s,%s %s,%s %s,%s' % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + 'Z'


def smooth_open(pts, t=0.5, move=True):
    n = len(pts)
    d = ('M%s,%s' % (f(pts[0][0]), f(pts[0][1]))) if move else ''
    for i in range(n - 1):
        p0 = pts[max(i - 1, 0)]; p1 = pts[i]; p2 = pts[i + 1]; p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 3, p1[1] + (p2[1] - p0[1]) * t / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 3, p2[1] - (p3[1] - p1[1]) * t / 3)
        d += 'C%s,%s %s,%s %s,%s' % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d


def blob_pts(rng, cx, cy, rx, ry=None, n=9, jit=0.22, rot=0.0):
    ry = rx if ry is None else ry
    pts = []
    a0 = rng.random() * 6.283
    for i in range(n):
        a = a0 + i * 6.283 / n
        r = 1 + rng.uniform(-jit, jit)
        x, y = math.cos(a) * rx * r, math.sin(a) * ry * r
        c, s = math.cos(rot), math.sin(rot)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def blob(rng, cx, cy, rx, ry=None, n=9, jit=0.22, rot=0.0):
    return smooth_closed(blob_pts(rng, cx, cy, rx, ry, n, jit, rot))


def lobed(rng, cx, cy, r, lobes=7, depth=0.18, jit=0.12):
    """Cloud / tree-crown outline: scalloped circle."""
    pts = []
    a0 = rng.random() * 6.283
    m = lobes * 2
    for i in range(m):
        a = a0 + i * 6.283 / m
        rr = r * ((1 + depth * 0.4) if i % 2 == 0 else (1 - depth)) * (1 + rng.uniform(-jit, jit))
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    # arcs: use smooth closed with higher tension for bumpy look
    return smooth_closed(pts, 0.7)


def path(d, fill='none', stroke=None, sw=None, extra=''):
    s = '<path d="%s" fill="%s"' % (d, fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
    return s + (' ' + extra if extra else '') + '/>'


def circle(cx, cy, r, fill, stroke=None, sw=None, extra=''):
    s = '<circle cx="%s" cy="%s" r="%s" fill="%s"' % (f(cx), f(cy), f(r), fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
    return s + (' ' + extra if extra else '') + '/>'


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=None, extra=''):
    s = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"' % (f(cx), f(cy), f(rx), f(ry), fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
    return s + (' ' + extra if extra else '') + '/>'


def shaded_blob(rng, cx, cy, r, base, shade, hi, outline, sw, ry=None, n=9, jit=0.2, lob=None):
    """Outlined shape with one shade (lower right) and one highlight (upper left)."""
    ry = r if ry is None else ry
    if lob:
        d = lobed(rng, cx, cy, r, lob)
        dsh = lobed(rng, cx + r * 0.12, cy + r * 0.14, r * 0.86, lob)
        dhi = lobed(rng, cx - r * 0.28, cy - r * 0.3, r * 0.42, max(4, lob - 2))
    else:
        pts = blob_pts(rng, cx, cy, r, ry, n, jit)
        d = smooth_closed(pts)
        dsh = smooth_closed([(cx + (x - cx) * 0.86 + r * 0.12, cy + (y - cy) * 0.86 + ry * 0.14) for x, y in pts])
        dhi = blob(rng, cx - r * 0.3, cy - ry * 0.32, r * 0.38, ry * 0.3, 7, 0.15)
    out = []
    out.append(path(d, shade, outline, sw))
    # base = shape minus lower-right shade: draw base as shrunk-up copy
    if lob:
        out.append(path(lobed(rng, cx - r * 0.07, cy - r * 0.08, r * 0.86, lob), base))
    else:
        out.append(path(smooth_closed([(cx + (x - cx) * 0.84 - r * 0.06, cy + (y - cy) * 0.84 - ry * 0.07) for x, y in pts]), base))
    out.append(path(dhi, hi))
    return ''.join(out)


def wrap_layer(lid, content, extra=''):
    """Content drawn once and repeated one picture-height above and below, so anything that
    crosses the top or bottom edge continues on the other side: the picture tiles vertically."""
    return ('<g id="%s"%s>%s</g>' % (lid, (' ' + extra) if extra else '', content) +
            '<use xlink:href="#%s" href="#%s" y="%d"/><use xlink:href="#%s" href="#%s" y="%d"/>'
            % (lid, lid, -H, lid, lid, H))


def svg(w, h, body, defs=''):
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h) +
            ('<defs>%s</defs>' % defs if defs else '') + body + '</svg>\n')


class Scatter:
    """Rejection sampling of points with a minimum distance, wrapped vertically."""

    def __init__(self, rng):
        self.rng = rng
        self.pts = []

    def ok(self, x, y, r):
        for (px, py, pr) in self.pts:
            dy = abs(py - y); dy = min(dy, H - dy)
            if (px - x) ** 2 + dy ** 2 < (pr + r) ** 2:
                return False
        return True

    def place(self, xfn, r, tries=60, yr=(0, H)):
        for _ in range(tries):
            x = xfn(); y = self.rng.uniform(*yr)
            if self.ok(x, y, r):
                self.pts.append((x, y, r))
                return x, y
        return None


def periodic(rng, base, amps, phases=None):
    """x(y) periodic over H: base + sum a_k sin(2 pi k y / H + phi)."""
    ph = [rng.random() * 6.283 for _ in amps] if phases is None else phases
    def fn(y):
        return base + sum(a * math.sin(6.283185307 * (k + 1) * y / H + p) for k, (a, p) in enumerate(zip(amps, ph)) if a)
    return fn


def band(xl, xr, y0=-60, y1=H + 60, step=32):
    """Closed smooth region between two x(y) functions."""
    ys = list(range(y0, y1 + 1, step))
    left = [(xl(y), y) for y in ys]
    right = [(xr(y), y) for y in reversed(ys)]
    return smooth_open(left) + 'L%s,%s' % (f(right[0][0]), f(right[0][1])) + smooth_open(right, move=False)[0:] + 'Z'


def edge_line(xfn, y0=-60, y1=H + 60, step=32):
    ys = list(range(y0, y1 + 1, step))
    return smooth_open([(xfn(y), y) for y in ys])


def crown(rng, cx, cy, r, base, shade, hi, outline, sw, k=None):
    """Round tree crown / bush seen from above: ring of circles, one shade and one highlight."""
    k = k or rng.randint(6, 8)
    cs = [(cx, cy, r * 0.62)]
    a0 = rng.random() * 6.283
    for i in range(k):
        a = a0 + i * 6.283 / k
        cr = r * rng.uniform(0.36, 0.46)
        cs.append((cx + math.cos(a) * (r - cr), cy + math.sin(a) * (r - cr), cr))
    s = ''.join(circle(x, y, c + sw / 2, outline) for x, y, c in cs)
    s += ''.join(circle(x, y, c, shade) for x, y, c in cs)
    s += ''.join(circle(x - c * 0.12 - r * 0.05, y - c * 0.14 - r * 0.06, c * 0.84, base) for x, y, c in cs)
    s += circle(cx - r * 0.3, cy - r * 0.32, r * 0.26, hi)
    s += circle(cx - r * 0.05, cy - r * 0.48, r * 0.13, hi)
    return s


def peak(rng, cx, cy, r, outline, rock=('#98a6bc', '#6f7e98', '#56647e'), snow=('#ffffff', '#d6e2f0', '#b4c6dc')):
    """Mountain seen from above: irregular polygon around an apex; faces coloured by the way they face
    (light from the top left); a snow cap near the apex."""
    n = rng.randint(9, 11)
    a0 = rng.random() * 6.283
    ax, ay = cx + rng.uniform(-0.1, 0.1) * r, cy + rng.uniform(-0.1, 0.1) * r
    pts = []
    for i in range(n):
        a = a0 + (i + rng.uniform(-0.2, 0.2)) * 6.283 / n
        q = r * rng.uniform(0.62, 1.08)
        pts.append((cx + math.cos(a) * q, cy + math.sin(a) * q))
    s = path(smooth_closed(pts, 0.25), '#1a2238', extra='opacity="0.35" transform="translate(%s %s)"' % (f(r * 0.12), f(r * 0.14)))
    s += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (' '.join('%s,%s' % (f(x), f(y)) for x, y in pts), rock[1], outline)
    for i in range(n):
        p1, p2 = pts[i], pts[(i + 1) % n]
        mx, my = (p1[0] + p2[0]) / 2 - ax, (p1[1] + p2[1]) / 2 - ay
        lit = (-mx - my) / (math.hypot(mx, my) + 1e-6)
        for (k, palette) in ((1.0, rock), (0.55 + 0.1 * math.sin(i * 2.1), snow)):
            k2 = k if k == 1.0 else 0.55 + 0.1 * math.sin(((i + 1) % n) * 2.1)
            q1 = (ax + (p1[0] - ax) * k, ay + (p1[1] - ay) * k)
            q2 = (ax + (p2[0] - ax) * k2, ay + (p2[1] - ay) * k2)
            col = palette[0] if lit > 0.35 else (palette[1] if lit > -0.45 else palette[2])
            s += '<polygon points="%s,%s %s,%s %s,%s" fill="%s" stroke="%s" stroke-width="1" stroke-linejoin="round"/>' % (
                f(ax), f(ay), f(q1[0]), f(q1[1]), f(q2[0]), f(q2[1]), col, col)
    # snow cap edge, ridges and outline
    cap = [(ax + (x - ax) * (0.55 + 0.1 * math.sin(i * 2.1)), ay + (y - ay) * (0.55 + 0.1 * math.sin(i * 2.1))) for i, (x, y) in enumerate(pts)]
    d = 'M' + ' L'.join('%s,%s' % (f(x), f(y)) for x, y in cap) + 'Z'
    s += path(d, 'none', outline, 3)
    rid = ''.join('M%s,%sL%s,%s' % (f(ax), f(ay), f(x), f(y)) for x, y in pts)
    s += path(rid, 'none', outline, 2.5, 'opacity="0.7"')
    s += '<polygon points="%s" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (' '.join('%s,%s' % (f(x), f(y)) for x, y in pts), outline)
    return s
