#!/usr/bin/env python3
"""fit_reference.py: where the fit rule draws a picture of w x h pixels in an area of cw x ch,
worked out with exact fractions, for the sizes at every boundary of the rule: in the door's
129 x 145, and in 145 x 129, where a wide picture meets the area's height.

The rule, as the door pictures follow it: r is w / h rounded to a double; each quotient
cw / r and product ch x r is rounded to a 64-bit mantissa and truncated toward zero. A wide
picture (w > h) takes the area's width and the height cw / r, unless that height passes ch:
then the height ch and the width ch x r. A tall or square one takes the area's height and the
width ch x r, unless that width passes cw: then the width cw and the height cw / r. A picture
without pixels takes the whole area. It is centred, the margins halved and truncated.

Prints one line per size: cw ch w h left top width height."""
from fractions import Fraction
import math

AREAS = [(129, 145), (145, 129)]


def extended(x):
    """x rounded to the nearest number of 64 significant bits, ties to even."""
    if x == 0:
        return x
    exponent = math.floor(math.log2(x))
    # the log may be off by one near a power of two: put the mantissa in [2^63, 2^64)
    while x / Fraction(2) ** (exponent - 63) >= 2 ** 64:
        exponent += 1
    while x / Fraction(2) ** (exponent - 63) < 2 ** 63:
        exponent -= 1
    scaled = x / Fraction(2) ** (exponent - 63)
    whole = math.floor(scaled)
    rest = scaled - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return whole * Fraction(2) ** (exponent - 63)


def fitted(w, h, CW, CH):
    width, height = CW, CH
    if w > 0 and h > 0:
        r = Fraction(w / h)  # Python's division of two ints is the double nearest w / h
        by_ratio = lambda side: math.floor(extended(Fraction(side) / r))
        times_ratio = lambda side: math.floor(extended(Fraction(side) * r))
        if w > h:
            height = by_ratio(CW)
            if height > CH:
                height, width = CH, times_ratio(CH)
        else:
            width = times_ratio(CH)
            if width > CW:
                width, height = CW, by_ratio(CW)
    return (CW - width) // 2, (CH - height) // 2, width, height


def sizes(CW, CH):
    chosen = {(640, 480), (129, 129), (100, 300), (129, 100), (10, 10), (101, 100), (0, 0), (300, 0),
              (0, 300), (65500, 1), (1, 65500), (65500, 65500), (17, 19), (129, 145), (145, 129), (1, 1)}
    for h in range(1, 600):
        # each branch's turn: ch x r about the area's width, cw / r about its height
        for w in range(max(1, (h * (CW - 2)) // CH), (h * (CW + 2)) // CH + 2):
            chosen.add((w, h))
        # the three shapes at each size: square, one wider, one taller
        chosen.update({(h, h), (h + 1, h), (h, h + 1)})
        # wide pictures whose exact quotient cw / r is a whole number: truncation decides
        for w in range(h + 1, 4 * h + 1):
            if (CW * h) % w == 0:
                chosen.add((w, h))
    for w in range(1, 600):
        # tall pictures whose exact product ch x r is a whole number
        for h in range(w, 4 * w + 1):
            if (CH * w) % h == 0:
                chosen.add((w, h))
    return sorted(chosen)


if __name__ == "__main__":
    for cw, ch in AREAS:
        for w, h in sizes(cw, ch):
            print(cw, ch, w, h, *fitted(w, h, cw, ch))
