"""Renders a source metafile and the DXF converted from it with the same
renderer (LibreOffice Draw, headless) and prints how alike the two drawings
are, one line per pair:

    similarity NAME VALUE

Usage: dxf_similarity.py WORKDIR SOURCE.wmf DRAWING.dxf [SOURCE DRAWING ...]

Each rendering is cropped to its ink (pixels not near white), both are scaled
to one size, and VALUE is 1 - the mean absolute difference of their grey
levels over the pixels where either has ink: 1.0 for the same drawing, near 0
for drawings that do not overlap. Colours count through their grey level.
"""
import os
import subprocess
import sys

import numpy
from PIL import Image

SIZE = (320, 240)


def render(workdir, paths):
    """PNG renderings of the files, in one LibreOffice run."""
    profile = os.path.join(workdir, "lo-profile")
    env = dict(os.environ, HOME=workdir)
    subprocess.run(
        ["timeout", "240", "soffice", "--headless", "--norestore",
         "-env:UserInstallation=file://" + profile,
         "--convert-to", "png", "--outdir", workdir] + paths,
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def cropped(path):
    grey = numpy.asarray(Image.open(path).convert("L"), dtype=numpy.float64)
    ink = numpy.argwhere(grey < 235)
    if len(ink) == 0:
        return None
    (top, left), (bottom, right) = ink.min(axis=0), ink.max(axis=0)
    piece = Image.fromarray(grey[top:bottom + 1, left:right + 1].astype(numpy.uint8))
    return numpy.asarray(piece.resize(SIZE, Image.BILINEAR), dtype=numpy.float64)


def similarity(a, b):
    if a is None or b is None:
        return 0.0
    ink = (a < 235) | (b < 235)
    if not ink.any():
        return 1.0
    return 1.0 - float(numpy.abs(a - b)[ink].mean()) / 255.0


def main(workdir, pairs):
    # The two files of a pair share a stem: each gets a folder of its own.
    jobs = []
    for i, (source, drawing) in enumerate(pairs):
        folder = os.path.join(workdir, "pair%d" % i)
        os.makedirs(folder, exist_ok=True)
        jobs.append((folder, source, drawing))
    for folder, source, drawing in jobs:
        for sub, path in (("source", source), ("drawing", drawing)):
            out = os.path.join(folder, sub)
            os.makedirs(out, exist_ok=True)
            render(out, [path])
    for folder, source, drawing in jobs:
        stem = lambda p: os.path.splitext(os.path.basename(p))[0] + ".png"
        a = cropped(os.path.join(folder, "source", stem(source)))
        b = cropped(os.path.join(folder, "drawing", stem(drawing)))
        print("similarity", os.path.basename(source), "%.3f" % similarity(a, b))


if __name__ == "__main__":
    args = sys.argv[1:]
    main(args[0], list(zip(args[1::2], args[2::2])))
