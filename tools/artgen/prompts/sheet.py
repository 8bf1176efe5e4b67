#!/usr/bin/env python3
"""Contact sheets of the controller_prompts pictures, rasterised as the packer does (rsvg-convert at the
manifest's size).

  sheet.py [OUT_DIR]      (default /tmp/prompts_sheet)

Writes OUT_DIR/prompts_sheet.png (every picture at its own size with a 48 px copy and its name, the two
bodies at half size) and
OUT_DIR/prompts_diagrams.png (each pad family's pictures placed on its tinted body, as the controls
diagram will show them).
"""
import base64, json, os, subprocess, sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..', '..'))
ASSETS = os.path.join(ROOT, 'assets')
MANIFEST = os.path.join(ASSETS, 'manifests', 'controller_prompts.json')
LAYOUT = os.path.join(HERE, 'body_layout.json')
OUT = sys.argv[1] if len(sys.argv) > 1 else '/tmp/prompts_sheet'
FONT = 'font-family="DejaVu Sans" font-size="11"'


def raster(entry):
    png = os.path.join(OUT, 'png', entry['name'] + '.png')
    w, h = entry['size']
    subprocess.run(['rsvg-convert', '-w', str(w), '-h', str(h), os.path.join(ASSETS, entry['source']), '-o', png],
                   check=True)
    return base64.b64encode(open(png, 'rb').read()).decode()


def image(x, y, w, h, data, extra=''):
    return '<image x="%d" y="%d" width="%d" height="%d" href="data:image/png;base64,%s"%s/>' % (
        x, y, w, h, data, (' ' + extra) if extra else '')


def render(name, w, h, body, defs=''):
    path = os.path.join(OUT, name)
    open(path + '.svg', 'w').write(
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><defs>%s</defs>%s</svg>' % (w, h, defs, body))
    subprocess.run(['rsvg-convert', path + '.svg', '-o', path + '.png'], check=True)
    print(path + '.png')


def contact(entries, data):
    """Every picture at its own size with a 48 px copy below it, then the two bodies at half size."""
    cw, ch, cols = 150, 224, 14
    parts, y, col = [], 0, 0
    bodies = [e for e in entries if e['name'].startswith('controller-body')]
    for e in entries:
        if e in bodies:
            continue
        w, h = e['size']
        span = (w + cw - 1) // cw
        if col + span > cols:
            col, y = 0, y + ch
        x = col * cw
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="#c8d4e6"/>' % (
            x + 4, y + 4, span * cw - 8, ch - 8))
        parts.append(image(x + (span * cw - w) // 2, y + 8, w, h, data[e['name']]))
        sw = 48 * w // h
        parts.append('<rect x="%d" y="%d" width="%d" height="56" rx="8" fill="#3b4a6b"/>' % (
            x + (span * cw - sw) // 2 - 4, y + 160, sw + 8))
        parts.append(image(x + (span * cw - sw) // 2, y + 164, sw, 48, data[e['name']]))
        label = e['name'].replace('Keyboard_White_', 'KW_')
        parts.append('<text x="%d" y="%d" %s text-anchor="middle" fill="#1f2533">%s</text>' % (
            x + span * cw // 2, y + 152, FONT, escape(label)))
        col += span
    y += ch
    x = 0
    for e in bodies:
        w, h = e['size'][0] // 2, e['size'][1] // 2
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="#c8d4e6"/>' % (x + 4, y + 4, w + 16, h + 36))
        parts.append(image(x + 12, y + 10, w, h, data[e['name']]))
        parts.append('<text x="%d" y="%d" %s text-anchor="middle" fill="#1f2533">%s</text>' % (
            x + 12 + w // 2, y + h + 30, FONT, escape(e['name'])))
        x += w + 24
    y += bodies[0]['size'][1] // 2 + 44 if bodies else 0
    render('prompts_sheet', cols * cw, y, '<rect width="100%" height="100%" fill="#eef0f4"/>' + ''.join(parts))


# Per kind of pad: picture prefix, body, body tint, whether pad and left stick swap wells, face names.
DIAGRAMS = [
    ('360', 'controller-body-front', (1, 1, 1), False, 'ABXY', ('LB', 'RB', 'LT', 'RT'), ('Back', 'Start')),
    ('XboxOne', 'controller-body-front', (0.1, 0.1, 0.1), False, 'ABXY', ('LB', 'RB', 'LT', 'RT'), ('Windows', 'Menu')),
    ('PS3', 'controller-body-front', (0.1, 0.1, 0.1), True, ('Cross', 'Circle', 'Square', 'Triangle'),
     ('L1', 'R1', 'L2', 'R2'), ('Select', 'Start')),
    ('PS4', 'controller-body-front', (0.1, 0.1, 0.1), True, ('Cross', 'Circle', 'Square', 'Triangle'),
     ('L1', 'R1', 'L2', 'R2'), ('Share', 'Options')),
    ('SF30Pro', 'controller-body-front-sn30', (1, 1, 1), True, 'BAYX', ('L', 'R', 'L2', 'R2'), ('Select', 'Start')),
    ('SF30ProPlus', 'controller-body-front', (0.1, 0.1, 0.1), True, 'BAYX', ('L', 'R', 'L2', 'R2'),
     ('Select', 'Start')),
    ('Switch', 'controller-body-front', (0.5, 0.5, 0.5), False, 'BAYX', ('LB', 'RB', 'LT', 'RT'), ('Minus', 'Plus')),
]


def diagrams(data):
    lay = json.load(open(LAYOUT))
    el = lay['elements']
    bw, bh = lay['size']
    k = 0.5
    cw, chh = int(bw * k) + 20, int(bh * k) + 40
    parts = []
    defs = ('<filter id="green" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
            'values="0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 1 0"/></filter>')
    for i, (fam, body, tint, swap, faces, shoulders, centres) in enumerate(DIAGRAMS):
        ox, oy = (i % 2) * cw, (i // 2) * chh
        fid = 'tint%d' % i
        defs += ('<filter id="%s" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="%s 0 0 0 0 0 %s 0 0 0 0 0 %s 0 0 0 0 0 1 0"/>'
                 '</filter>' % (fid, tint[0], tint[1], tint[2]))
        # the top side and the shoulder housings take the body's tint, a light grey on the SF30 Pro's white body
        rest = (0.9, 0.9, 0.9) if fam == 'SF30Pro' else tint
        rid = 'rest%d' % i
        defs += ('<filter id="%s" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="%s 0 0 0 0 0 %s 0 0 0 0 0 %s 0 0 0 0 0 1 0"/>'
                 '</filter>' % (rid, rest[0], rest[1], rest[2]))
        g = ['<g transform="translate(%d %d) scale(%s)">' % (ox + 10, oy + 30, k)]

        def part(name, key):
            (cx, cy), (w, h) = el[key]['center'], el[key]['size']
            g.append(image(cx - w / 2, cy - h / 2, w, h, data[name], 'filter="url(#%s)"' % rid))

        part('controller-body-top', 'bodyTop')
        g.append(image(0, 0, bw, bh, data[body], 'filter="url(#%s)"' % fid))
        part('controller-shoulder-front-left', 'leftShoulderFront')
        part('controller-shoulder-front-right', 'rightShoulderFront')

        def put(name, key):
            (cx, cy), (w, h) = el[key]['center'], el[key]['size']
            g.append(image(cx - w / 2, cy - h / 2, w, h, data['%s_%s' % (fam, name)]))

        # a lit face button, as the controls screen shows a press
        (cx, cy), (w, h) = el['actionBottomRow1']['center'], el['actionBottomRow1']['size']
        g.append(image(cx - w * 0.75, cy - h * 0.75, w * 1.5, h * 1.5, data['controller-glow'],
                       'filter="url(#green)"'))
        put('Dpad', 'lowerLeftWell' if not swap else 'upperLeftWell')
        put('Left_Stick', 'upperLeftWell' if not swap else 'lowerLeftWell')
        put('Right_Stick', 'rightStickButton')
        for name, key in zip(faces, ('actionBottomRow1', 'actionBottomRow2', 'actionTopRow1', 'actionTopRow2')):
            put(name, key)
        for name, key in zip(shoulders, ('leftShoulderTop', 'rightShoulderTop', 'leftTrigger', 'rightTrigger')):
            put(name, key)
        for name, key in zip(centres, ('center1', 'center2')):
            put(name, key)
        g.append('</g>')
        parts += g
        parts.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="16" fill="#1f2533">%s on %s</text>' % (
            ox + 14, oy + 22, fam, body))
    rows = (len(DIAGRAMS) + 1) // 2
    render('prompts_diagrams', 2 * cw, rows * chh, '<rect width="100%" height="100%" fill="#eef0f4"/>' + ''.join(parts),
           defs)


def main():
    os.makedirs(os.path.join(OUT, 'png'), exist_ok=True)
    entries = json.load(open(MANIFEST))['assets']
    data = {e['name']: raster(e) for e in entries}
    contact(entries, data)
    diagrams(data)


if __name__ == '__main__':
    main()
