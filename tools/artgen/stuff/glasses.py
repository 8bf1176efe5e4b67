"""Glasses: frames around the frog's two robot eyes (drawn over the eyes and metal, tinted)."""
from registry import GLASSES, piece
from stufflib import *

(LX, LY), (RX_, RY_) = EYES


def ring(cx, cy, r, w=6):
    """A round frame: ink, base, a shade on the lower right and a glint on the upper left."""
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{OUT}" stroke-width="{w + 6}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{BASE}" stroke-width="{w}"/>'
            f'<path d="M{cx + r * 0.97:.1f},{cy - r * 0.26:.1f} A{r},{r} 0 0 1 {cx - r * 0.26:.1f},{cy + r * 0.97:.1f}" '
            f'fill="none" stroke="{SHADE}" stroke-width="{w}"/>'
            f'<path d="M{cx - r * 0.87:.1f},{cy - r * 0.5:.1f} A{r},{r} 0 0 1 {cx - r * 0.34:.1f},{cy - r * 0.94:.1f}" '
            f'fill="none" stroke="{HI}" stroke-width="{w * 0.4:.1f}" stroke-linecap="round"/>')


def clear_lens(d, glare=True):
    """Clear glass: a faint veil and two slanted glints, so the eyes show through."""
    cid = uid()
    s = [f'<clipPath id="{cid}"><path d="{d}"/></clipPath>', f'<path d="{d}" fill="{HI}" opacity="0.22"/>']
    if glare:
        s.append(f'<g clip-path="url(#{cid})" opacity="0.8">'
                 f'<path d="M40,120 L110,40 L122,40 L52,120 Z" fill="{GLINT}"/>'
                 f'<path d="M60,120 L130,40 L135,40 L65,120 Z" fill="{GLINT}"/>'
                 f'<path d="M102,120 L172,40 L184,40 L114,120 Z" fill="{GLINT}"/>'
                 f'<path d="M122,120 L192,40 L197,40 L127,120 Z" fill="{GLINT}"/></g>')
    return "".join(s)


def circle_d(cx, cy, r):
    return f"M{cx - r},{cy} A{r},{r} 0 1 0 {cx + r},{cy} A{r},{r} 0 1 0 {cx - r},{cy} Z"


def bar(d, w=5):
    return stroke(d, w + 6) + stroke(d, w, BASE)


@piece("round_specs", GLASSES)
def round_specs():
    r = EYE_RING + 3
    return "\n".join([
        clear_lens(circle_d(LX, LY, r) + circle_d(RX_, RY_, r)),
        bar(f"M{LX - r - 2},{LY - 4} L{LX - r - 12},{LY - 10}"), bar(f"M{RX_ + r + 2},{RY_ - 4} L{RX_ + r + 12},{RY_ - 10}"),
        bar(f"M{LX + r - 4},{LY - 10} Q128,{LY - 22} {RX_ - r + 4},{RY_ - 10}", 4),
        ring(LX, LY, r), ring(RX_, RY_, r)])


def teardrop(cx, cy, flip=False):
    # aviator lens: wide flat top, deep round bottom towards the cheek
    s = -1 if flip else 1
    pts = (f"M{cx - s * 34},{cy - 20} C{cx - s * 20},{cy - 26} {cx + s * 22},{cy - 26} {cx + s * 32},{cy - 20} "
           f"C{cx + s * 36},{cy - 4} {cx + s * 30},{cy + 22} {cx + s * 8},{cy + 28} "
           f"C{cx - s * 18},{cy + 32} {cx - s * 36},{cy + 14} {cx - s * 34},{cy - 20} Z")
    return pts


def dark_lens(d):
    """Dark shades: they stay dark whatever the colour; a lighter band and a streak give them depth."""
    cid = uid()
    return (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'
            f'<path d="{d}" fill="{GLASS}"/>'
            f'<g clip-path="url(#{cid})">'
            f'<path d="M40,40 L220,40 L220,78 Q128,70 40,78 Z" fill="#5a5a66"/>'
            f'<path d="M70,118 L112,58 L122,58 L80,118 Z" fill="{GLINT}" opacity="0.75"/>'
            f'<path d="M132,118 L174,58 L184,58 L142,118 Z" fill="{GLINT}" opacity="0.75"/>'
            f'<circle cx="{LX - 14}" cy="{LY + 12}" r="3" fill="{GLINT}" opacity="0.8"/>'
            f'<circle cx="{RX_ - 14}" cy="{RY_ + 12}" r="3" fill="{GLINT}" opacity="0.8"/></g>')


@piece("aviators", GLASSES)
def aviators():
    left, right = teardrop(LX, LY), teardrop(RX_, RY_, flip=True)
    return "\n".join([
        bar(f"M{LX - 34},{LY - 18} L{LX - 46},{LY - 22}", 4), bar(f"M{RX_ + 34},{RY_ - 18} L{RX_ + 46},{RY_ - 22}", 4),
        dark_lens(left + " " + right),
        f'<path d="{left} {right}" fill="none" stroke="{OUT}" stroke-width="9" stroke-linejoin="round"/>',
        f'<path d="{left} {right}" fill="none" stroke="{BASE}" stroke-width="3.5" stroke-linejoin="round"/>',
        bar(f"M{LX + 30},{LY - 21} L{RX_ - 30},{RY_ - 21}", 4),
        bar(f"M{LX + 31},{LY - 11} Q128,{LY - 16} {RX_ - 31},{RY_ - 11}", 3)])


def heart_d(cx, cy, s):
    return (f"M{cx},{cy + 26 * s} C{cx - 12 * s},{cy + 16 * s} {cx - 38 * s},{cy} {cx - 36 * s},{cy - 16 * s} "
            f"C{cx - 34 * s},{cy - 32 * s} {cx - 10 * s},{cy - 36 * s} {cx},{cy - 18 * s} "
            f"C{cx + 10 * s},{cy - 36 * s} {cx + 34 * s},{cy - 32 * s} {cx + 36 * s},{cy - 16 * s} "
            f"C{cx + 38 * s},{cy} {cx + 12 * s},{cy + 16 * s} {cx},{cy + 26 * s} Z")


@piece("heart_glasses", GLASSES)
def heart_glasses():
    left, right = heart_d(LX - 2, LY + 2, 0.98), heart_d(RX_ + 2, RY_ + 2, 0.98)
    cid = uid()
    lens = (f'<clipPath id="{cid}"><path d="{left} {right}"/></clipPath>'
            f'<path d="{left} {right}" fill="{MID}" opacity="0.55"/>'
            f'<g clip-path="url(#{cid})"><path d="M40,130 L130,130 L130,100 Q90,116 40,100 Z" fill="{DEEP}" opacity="0.4"/>'
            f'<ellipse cx="{LX - 16}" cy="{LY - 14}" rx="9" ry="5" transform="rotate(-35 {LX - 16} {LY - 14})" fill="{GLINT}"/>'
            f'<ellipse cx="{RX_ - 16}" cy="{RY_ - 14}" rx="9" ry="5" transform="rotate(-35 {RX_ - 16} {RY_ - 14})" fill="{GLINT}"/></g>')
    return "\n".join([
        lens,
        f'<path d="{left} {right}" fill="none" stroke="{OUT}" stroke-width="13" stroke-linejoin="round"/>',
        f'<path d="{left} {right}" fill="none" stroke="{BASE}" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="{left}" fill="none" stroke="{SHADE}" stroke-width="6" stroke-dasharray="0 70 60 200"/>',
        f'<path d="{right}" fill="none" stroke="{SHADE}" stroke-width="6" stroke-dasharray="0 110 60 200"/>',
        bar(f"M{LX + 30},{LY - 16} Q128,{LY - 26} {RX_ - 30},{RY_ - 16}", 4)])


@piece("pixel_shades", GLASSES)
def pixel_shades():
    u = 7                               # one "pixel" of the 8-bit shades
    x0, y0 = 128 - 10 * u, LY - 3 * u   # 20 pixels wide
    frame = [(0, 0, 20, 1)]
    dark = [(1, 1, 8, 3), (11, 1, 8, 3), (2, 4, 6, 1), (12, 4, 6, 1), (3, 5, 4, 1), (13, 5, 4, 1), (9, 1, 2, 1)]
    glints = [(2, 1), (3, 2), (12, 1), (13, 2)]
    s = []
    # a one-pixel ink edge all round, then the blocks
    for cx, cy, w, h in frame + dark:
        s.append(f'<rect x="{x0 + cx * u - 3}" y="{y0 + cy * u - 3}" width="{w * u + 6}" height="{h * u + 6}" fill="{OUT}"/>')
    for cx, cy, w, h in dark:
        s.append(f'<rect x="{x0 + cx * u}" y="{y0 + cy * u}" width="{w * u}" height="{h * u}" fill="{GLASS}"/>')
    for cx, cy, w, h in frame:
        s.append(f'<rect x="{x0 + cx * u}" y="{y0 + cy * u}" width="{w * u}" height="{h * u}" fill="{BASE}"/>')
        s.append(f'<rect x="{x0 + cx * u}" y="{y0 + cy * u + u * 0.6}" width="{w * u}" height="{u * 0.4}" fill="{SHADE}"/>')
    for cx, cy in glints:
        s.append(f'<rect x="{x0 + cx * u}" y="{y0 + cy * u}" width="{u}" height="{u}" fill="{GLINT}"/>')
    s.append(f'<rect x="{x0 + u}" y="{y0 + 1}" width="{u * 2}" height="{u * 0.3}" fill="{HI}"/>')
    return "\n".join(s)


@piece("ski_goggles", GLASSES)
def ski_goggles():
    x0, x1, y0, y1 = 60, 196, LY - 28, LY + 26
    d = (f"M{x0 + 24},{y0} L{x1 - 24},{y0} Q{x1},{y0} {x1},{y0 + 24} L{x1},{y1 - 16} Q{x1},{y1} {x1 - 22},{y1} "
         f"L{140},{y1} Q{134},{y1 - 14} 128,{y1 - 14} Q{122},{y1 - 14} {116},{y1} L{x0 + 22},{y1} "
         f"Q{x0},{y1} {x0},{y1 - 16} L{x0},{y0 + 24} Q{x0},{y0} {x0 + 24},{y0} Z")
    cid = uid()
    lens = (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'
            f'<path d="{d}" fill="{MID}"/>'
            f'<g clip-path="url(#{cid})">'
            f'<path d="M40,{y0 + 14} Q128,{y0 + 2} 220,{y0 + 14} L220,{y0 - 10} L40,{y0 - 10} Z" fill="{SHADE}"/>'
            f'<path d="M40,{y1 - 8} Q128,{y1 - 20} 220,{y1 - 8} L220,{y1 + 10} L40,{y1 + 10} Z" fill="{DEEP}"/>'
            f'<path d="M76,{y1} L118,{y0} L136,{y0} L94,{y1} Z" fill="{HI}" opacity="0.7"/>'
            f'<path d="M102,{y1} L144,{y0} L150,{y0} L108,{y1} Z" fill="{HI}" opacity="0.7"/></g>')
    strap = lambda xa, xb: (f'<path d="M{xa},{LY - 10} L{xb},{LY - 8} L{xb},{LY + 8} L{xa},{LY + 10} Z" fill="{SHADE}" '
                            f'stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>')
    return "\n".join([
        strap(x0 + 2, x0 - 12), strap(x1 - 2, x1 + 12),
        lens,
        f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="17" stroke-linejoin="round"/>',
        f'<path d="{d}" fill="none" stroke="{BASE}" stroke-width="9" stroke-linejoin="round"/>',
        f'<path d="M{x0 + 6},{y0 + 30} Q{x0 + 6},{y0 + 6} {x0 + 30},{y0 + 5}" fill="none" stroke="{HI}" stroke-width="3" stroke-linecap="round"/>',
        f'<path d="M{x1 - 3},{y1 - 18} Q{x1 - 4},{y1 - 3} {x1 - 24},{y1 - 2}" fill="none" stroke="{SHADE}" stroke-width="5" stroke-linecap="round"/>'])
