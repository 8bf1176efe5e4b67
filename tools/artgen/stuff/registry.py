"""The piece drawings register themselves here, by key, with their category and how they are cut."""
from dataclasses import dataclass
from typing import Callable, Optional

# the integer values the catalogue stores
CHARACTER, SEAT, GLASSES, HAT, TATOO, WINGS, GLOVES, PANTS = range(8)
CATEGORY_NAMES = ["character", "seat", "glasses", "hat", "tatoo", "wings", "gloves", "pants"]


@dataclass
class Piece:
    key: str
    category: int
    draw: Callable[[], str]
    density: float = 1             # picture pixels per frog-canvas pixel (a multiple of 1/4)
    icon: bool = False             # a tile-only picture (the defaults that show nothing on the frog)
    jump: Optional[Callable[[], str]] = None
    defs: str = ""
    vb: str = "0 0 256 256"        # view box of a tile-only picture


PIECES = {}


def piece(key, category, density=1, icon=False, defs="", vb="0 0 256 256"):
    def deco(fn):
        if key in PIECES:
            raise ValueError(f"piece {key} drawn twice")
        PIECES[key] = Piece(key, category, fn, density, icon, defs=defs, vb=vb)
        return fn
    return deco


def jumping(key):
    """The same gloves as the frog's raised hands look in the jump."""
    def deco(fn):
        PIECES[key].jump = fn
        return fn
    return deco
