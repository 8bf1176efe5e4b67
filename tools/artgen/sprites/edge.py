import os
import sys
import zlib,struct,json,subprocess
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import ASSETS  # the repository's assets folder, found from this script's place
def rgba(p):
    d=open(p,'rb').read(); i=8; idat=b''
    while i<len(d):
        l,=struct.unpack('>I',d[i:i+4]); t=d[i+4:i+8]; c=d[i+8:i+8+l]
        if t==b'IHDR': W,H,bd,ct=struct.unpack('>IIBB',c[:10])
        if t==b'IDAT': idat+=c
        i+=12+l
    raw=zlib.decompress(idat); bpp=4; st=W*bpp; rows=[]; prev=bytearray(st); k=0
    for y in range(H):
        f=raw[k]; line=bytearray(raw[k+1:k+1+st]); k+=1+st
        for x in range(st):
            a=line[x-bpp] if x>=bpp else 0; b=prev[x]; c=prev[x-bpp] if x>=bpp else 0
            if f==1: line[x]=(line[x]+a)&255
            elif f==2: line[x]=(line[x]+b)&255
            elif f==3: line[x]=(line[x]+(a+b)//2)&255
            elif f==4:
                pp=a+b-c; pa,pb,pc=abs(pp-a),abs(pp-b),abs(pp-c)
                line[x]=(line[x]+(a if pa<=pb and pa<=pc else b if pb<=pc else c))&255
        rows.append(line); prev=line
    return W,H,rows
m=json.load(open(os.path.join(ASSETS, 'manifests/spritesbundle.json')))
for a in m['assets']:
    w,h=a['size']; 
    pass
    subprocess.run(['rsvg-convert','-w',str(w),'-h',str(h),os.path.join(ASSETS, a['source']),'-o','/tmp/art/png/e.png'],check=True)
    W,H,rows=rgba('/tmp/art/png/e.png')
    edge=max(max(rows[0][3::4]),max(rows[-1][3::4]),max(r[3] for r in rows),max(r[-1] for r in rows))
    print(a['name'],'edge alpha max',edge)
