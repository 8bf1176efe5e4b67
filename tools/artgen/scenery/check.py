#!/usr/bin/env python3
"""Rasterise backgrounds and build check pictures: stacked copies (seam), 16:9 windows, mock sprites."""
import subprocess, sys, os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import ASSETS  # the repository's assets folder, found from this script's place
OUT = '/tmp/tess_bgui/out'
SRC = os.path.join(ASSETS, 'svg/backgrounds')

def ras(svgp, png, w, h):
    subprocess.run(['rsvg-convert', '-w', str(w), '-h', str(h), svgp, '-o', png], check=True)

def mock():
    # a few sprite-like shapes (dark outlined, saturated) to judge readability
    s = ''
    for (x, y, c) in [(300, 1950, '#ffcc33'), (700, 2100, '#ff5a5a'), (512, 2010, '#7ee0ff')]:
        s += '<circle cx="%d" cy="%d" r="34" fill="%s" stroke="#1b1b24" stroke-width="6"/>' % (x, y, c)
        s += '<ellipse cx="%d" cy="%d" rx="26" ry="14" fill="#ffffff" opacity="0.8" stroke="#1b1b24" stroke-width="4" transform="rotate(-25 %d %d)"/>' % (x - 30, y - 28, x - 30, y - 28)
    s += '<rect x="508" y="1890" width="8" height="40" rx="4" fill="#fff36b" stroke="#1b1b24" stroke-width="3"/>'
    return s

def main(ns):
    for n in ns:
        inf = '%s/background_inf_%03d.svg' % (SRC, n); sup = '%s/background_sup_%03d.svg' % (SRC, n)
        pi = '%s/inf_%03d.png' % (OUT, n); ps = '%s/sup_%03d.png' % (OUT, n)
        ras(inf, pi, 1024, 2048); ras(sup, ps, 1024, 2048)
        # full stack: two copies of inf+sup, plus sup alone on grey checker
        body = ''
        for dy in (0, 2048):
            body += '<image x="0" y="%d" width="1024" height="2048" href="inf_%03d.png"/>' % (dy, n)
            body += '<image x="0" y="%d" width="1024" height="2048" href="sup_%03d.png"/>' % (dy, n)
        body += '<line x1="1024" y1="2048" x2="1060" y2="2048" stroke="red" stroke-width="8"/>'
        body += '<rect x="1100" y="0" width="1024" height="4096" fill="#808080"/>'
        for dy in (0, 2048):
            body += '<image x="1100" y="%d" width="1024" height="2048" href="sup_%03d.png"/>' % (dy, n)
        c = '%s/stack_%03d.svg' % (OUT, n)
        open(c, 'w').write('<svg xmlns="http://www.w3.org/2000/svg" width="2124" height="4096" viewBox="0 0 2124 4096">%s</svg>' % body)
        ras(c, '%s/check_stack_%03d.png' % (OUT, n), 531, 1024)
        # 16:9 window across the seam at screen scale (1024 px source -> 1280 screen), with mock sprites
        body = ''
        for dy in (0, 2048):
            body += '<image x="0" y="%d" width="1024" height="2048" href="inf_%03d.png"/>' % (dy, n)
            body += '<image x="0" y="%d" width="1024" height="2048" href="sup_%03d.png"/>' % (dy, n)
        body += mock()
        c = '%s/seam_%03d.svg' % (OUT, n)
        open(c, 'w').write('<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="576" viewBox="0 1760 1024 576">%s</svg>' % body)
        ras(c, '%s/check_seam_%03d.png' % (OUT, n), 1280, 720)

if __name__ == '__main__':
    main([int(a) for a in sys.argv[1:]] or range(1, 9))
