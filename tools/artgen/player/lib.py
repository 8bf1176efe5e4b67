"""The player pictures share the sprites' outline colour and shape helpers; only their folder differs."""
import importlib.util
import os

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("sprites_lib", os.path.join(_here, "..", "sprites", "lib.py"))
_lib = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_lib)
_lib.ROOT = os.path.join(_lib.REPO, "assets", "svg", "sprites", "player")
globals().update({k: v for k, v in vars(_lib).items() if not k.startswith("__")})
