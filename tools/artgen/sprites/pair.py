import os
import sys,subprocess,base64
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import ASSETS  # the repository's assets folder, found from this script's place
# pair.py out.png size name1 name2 ... (renders at size, side by side on light bg)
out, size = sys.argv[1], int(sys.argv[2]); names = sys.argv[3:]
parts=[]; x=0
for n in names:
    p=f"/tmp/art/png/{n}_{size}.png"
    subprocess.run(["rsvg-convert","-w",str(size),"-h",str(size),os.path.join(ASSETS, f"svg/sprites/{n}.svg"),"-o",p],check=True)
    b=base64.b64encode(open(p,'rb').read()).decode()
    parts.append(f'<image x="{x}" y="0" width="{size}" height="{size}" href="data:image/png;base64,{b}"/>'); x+=size+8
open("/tmp/art/pair.svg","w").write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{x}" height="{size}"><rect width="100%" height="100%" fill="#a8d8f0"/>'+"".join(parts)+'</svg>')
subprocess.run(["rsvg-convert","/tmp/art/pair.svg","-o",out],check=True)
