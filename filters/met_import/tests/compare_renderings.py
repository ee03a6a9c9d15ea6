#!/usr/bin/python3
"""Compares pairs of renderings of one drawing by the same renderer.

Usage: compare_renderings.py EXPECTED.png ACTUAL.png [...pairs]

Each picture is reduced to the mask of its drawn pixels, cropped to them and
scaled to a common square; the masks are thickened a little so that lines a
pixel apart still meet. Prints one line per pair: the similarity (the
intersection over the union of the two masks, 0..1) and the two names.
"""
import sys

from PIL import Image, ImageFilter, ImageOps

SIZE = 200


def mask(path):
    image = ImageOps.grayscale(Image.open(path).convert("RGB"))
    drawn = image.point(lambda v: 255 if v < 200 else 0)
    box = drawn.getbbox()
    if box is None:
        return None
    drawn = drawn.crop(box).resize((SIZE, SIZE), Image.NEAREST)
    return drawn.filter(ImageFilter.MaxFilter(7))


def similarity(a, b):
    if a is None or b is None:
        return 0.0
    both = either = 0
    for x, y in zip(a.getdata(), b.getdata()):
        both += x and y
        either += x or y
    return both / either if either else 1.0


def main(args):
    for expected, actual in zip(args[0::2], args[1::2]):
        print("%.3f %s %s" % (similarity(mask(expected), mask(actual)), expected, actual))


if __name__ == "__main__":
    main(sys.argv[1:])
