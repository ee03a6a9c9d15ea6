#!/usr/bin/python3
"""Tells which colours a rendering shows inside given parts of a picture.

Usage: region_colours.py PICTURE.png X1 Y1 X2 Y2 [...boxes]

The picture is cropped to its drawn pixels (a frame around the drawing makes
that the frame); each box is given in fractions of the crop, y down. Prints
one line per box: the fractions of its pixels that are dark, light, red,
blue and green.
"""
import sys

from PIL import Image


def kind(pixel):
    r, g, b = pixel
    if r < 80 and g < 80 and b < 80:
        return "dark"
    if r > 200 and g > 200 and b > 200:
        return "light"
    if r > 150 and g < 100 and b < 100:
        return "red"
    if b > 150 and r < 100 and g < 100:
        return "blue"
    if g > 120 and r < 100 and b < 100:
        return "green"
    return "other"


def main(args):
    image = Image.open(args[0]).convert("RGB")
    drawn = image.convert("L").point(lambda v: 255 if v < 250 else 0)
    left, top, right, bottom = drawn.getbbox()
    width, height = right - left, bottom - top
    values = [float(v) for v in args[1:]]
    for x1, y1, x2, y2 in zip(values[0::4], values[1::4], values[2::4], values[3::4]):
        counts = {"dark": 0, "light": 0, "red": 0, "blue": 0, "green": 0, "other": 0}
        total = 0
        for y in range(top + int(y1 * height), top + int(y2 * height)):
            for x in range(left + int(x1 * width), left + int(x2 * width)):
                counts[kind(image.getpixel((x, y)))] += 1
                total += 1
        total = max(total, 1)
        print(" ".join("%.3f" % (counts[k] / total) for k in ("dark", "light", "red", "blue", "green")))


if __name__ == "__main__":
    main(sys.argv[1:])
