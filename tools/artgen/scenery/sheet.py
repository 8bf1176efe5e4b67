import subprocess, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import ASSETS  # the repository's assets folder, found from this script's place
OUT='/tmp/tess_bgui/out'; SRC=os.path.join(ASSETS, 'svg/ui')
icons=['soundoff','soundon','hardcore_icon','chevron-right','reload','reload-level','training-icon','tutorial-icon','globe','uibtnarme_005','uibtnBombPackante','lock-locked','lock-unlocked','caret-top','caret-bottom']
cols=['#2fb3a8','#f08a3a','#7a5ad8','#3a8ae0','#e04a6a']
body='<rect width="1400" height="760" fill="#eef0f4"/>'
for i,n in enumerate(icons):
    s=64 if n.startswith('caret') else 128
    subprocess.run(['rsvg-convert','-w',str(s),'-h',str(s),'%s/%s.svg'%(SRC,n),'-o','%s/ui_%s.png'%(OUT,n)],check=True)
    x=20+(i%8)*170; y=20+(i//8)*190
    body+='<rect x="%d" y="%d" width="150" height="150" rx="28" fill="%s" stroke="#1f2533" stroke-width="5"/>'%(x,y,cols[i%5])
    body+='<image x="%d" y="%d" width="%d" height="%d" href="ui_%s.png"/>'%(x+75-s//2,y+75-s//2,s,s,n)
    # small version (phone size)
    body+='<rect x="%d" y="%d" width="60" height="60" rx="12" fill="%s"/>'%(x+45,y+400,cols[i%5])
    body+='<image x="%d" y="%d" width="48" height="48" href="ui_%s.png"/>'%(x+51,y+406,n)
for k in range(8):
    n='level%02d'%(k+1)
    subprocess.run(['rsvg-convert','-w','400','-h','240','%s/%s.svg'%(SRC,n),'-o','%s/ui_%s.png'%(OUT,n)],check=True)
open(OUT+'/sheet.svg','w').write('<svg xmlns="http://www.w3.org/2000/svg" width="1400" height="760">%s</svg>'%body)
subprocess.run(['rsvg-convert','%s/sheet.svg'%OUT,'-o','%s/check_icons.png'%OUT],check=True)
body='<rect width="840" height="1040" fill="#30344a"/>'
for k in range(8):
    body+='<image x="%d" y="%d" width="400" height="240" href="ui_level%02d.png"/>'%(10+(k%2)*420,10+(k//2)*255,k+1)
open(OUT+'/thumbs.svg','w').write('<svg xmlns="http://www.w3.org/2000/svg" width="840" height="1040">%s</svg>'%body)
subprocess.run(['rsvg-convert','%s/thumbs.svg'%OUT,'-o','%s/check_thumbs.png'%OUT],check=True)
