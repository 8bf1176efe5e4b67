#!/usr/bin/env python3
"""How many stars a good player earns on the world tour, set against what the areas and the pieces cost.

A won level pays its score stars plus the area bonus (1 in area 1 … 8 in area 8), three times over on a boss
level; a won bomb level counts 5 score stars. Score stars: 1 from 50, 2 from 62.5, 3 from 75, 4 from 87.5,
5 at 100, 6 above 100 (toxic flies), 7 above 100 with every fly down."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalogue
from registry import CATEGORY_NAMES

AREA_PRICES = [0, 100, 150, 200, 250, 300, 350, 400]    # to open areas 1 … 8


def area_stars(area, stars):
    """One pass through an area, every level won: eight ordinary levels, the bomb level, the boss."""
    return 8 * (stars + area) + (5 + area) + 3 * (stars + area)


def main():
    print("stars from one pass of the tour, every level won once:")
    for label, s in (("steady player, 2 score stars a level", 2), ("good player, 4 score stars", 4),
                     ("expert, 6 score stars", 6)):
        per = [area_stars(a, s) for a in range(1, 9)]
        print(f"  {label:38} {sum(per):5}   (area 1: {per[0]}, area 8: {per[-1]})")
    print(f"  opening areas 2-8 costs {sum(AREA_PRICES)}")
    items = [i for i in catalogue.items("en") if i["cost"] > 0]
    by_cat = {}
    for i in items:
        by_cat.setdefault(i["category"], []).append(i["cost"])
    print("\nprices:")
    for c, costs in sorted(by_cat.items()):
        print(f"  {CATEGORY_NAMES[c]:10} {costs}")
    lo = sum(min(c) for c in by_cat.values())
    mid = sum(sorted(c)[len(c) // 2] for c in by_cat.values())
    hi = sum(max(c) for c in by_cat.values())
    print(f"  a full outfit: {lo} (plainest) / {mid} (middle) / {hi} (finest); all {len(items)} pieces: "
          f"{sum(i['cost'] for i in items)}")


if __name__ == "__main__":
    main()
