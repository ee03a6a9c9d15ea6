#!/usr/bin/python3
"""Pillow at work for the peer checks: decodes bitmaps and measures the
renderings that real programs made of the filters' files.

    pixels PICTURE          the pixels as "r,g,b" each, one line per row, top down
    crop PICTURE...         crops each picture, in place, to its drawing
    similarity A B [...]    for each pair of renderings of one drawing by one
                            renderer: "SIMILARITY A B", 0..1
    tones A B [...]         for each pair, how alike their grey levels are
                            where either is inked: "SIMILARITY A B", 0..1
    regions PICTURE X1 Y1 X2 Y2 [...]
                            for each box (fractions of the drawing, y down):
                            the fractions of its pixels that are dark, light,
                            red, blue and green
    ink PICTURE             "ink N": the pixels that are not near white
    drawn PICTURE           "box X1 Y1 X2 Y2" of the drawn pixels (X2, Y2 past
                            the last ones; "box none" for an empty page), then
                            "colour R G B" of the commonest drawn pixel
"""
import sys

from PIL import Image, ImageFilter, ImageOps

# A renderer's page is white: the drawing is every pixel darker than this.
DRAWN_BELOW = 250
# A similarity compares masks of this size.
MASK_SIZE = 200
# A comparison of tones counts the pixels darker than this as ink, and
# compares greys at this size.
INKED_BELOW = 235
TONE_SIZE = (320, 240)


def drawing_box(image):
    """The box of the drawn pixels (a frame around a drawing makes it the
    frame's), or None for an empty page."""
    return image.convert("L").point(lambda v: 255 if v < DRAWN_BELOW else 0).getbbox()


def content(path):
    image = Image.open(path).convert("RGB")
    box = drawing_box(image)
    return image.crop(box) if box else image


def pixels(path):
    image = Image.open(path).convert("RGB")
    for y in range(image.height):
        print(" ".join("%d,%d,%d" % image.getpixel((x, y)) for x in range(image.width)))


def crop(paths):
    for path in paths:
        content(path).save(path)


def mask(path):
    """The mask of a rendering's strongly drawn pixels, cropped to them and
    scaled to a common square, thickened a little so that lines a pixel apart
    still meet."""
    drawn = ImageOps.grayscale(Image.open(path).convert("RGB")).point(lambda v: 255 if v < 200 else 0)
    box = drawn.getbbox()
    if box is None:
        return None
    drawn = drawn.crop(box).resize((MASK_SIZE, MASK_SIZE), Image.NEAREST)
    return drawn.filter(ImageFilter.MaxFilter(7))


def score_pairs(args, prepare, score):
    """Prints "SCORE A B" for each pair of pictures: score of the two
    prepared pictures, 0 where either has no drawing."""
    for expected, actual in zip(args[0::2], args[1::2]):
        a, b = prepare(expected), prepare(actual)
        value = score(a, b) if a is not None and b is not None else 0.0
        print("%.3f %s %s" % (value, expected, actual))


def overlap(a, b):
    """Intersection over union of two masks."""
    both = either = 0
    for x, y in zip(a.getdata(), b.getdata()):
        both += x and y
        either += x or y
    return both / either if either else 1.0


def similarity(args):
    score_pairs(args, mask, overlap)


def greys(path):
    """A rendering's grey levels, cropped to its ink and scaled to TONE_SIZE."""
    grey = Image.open(path).convert("L")
    box = grey.point(lambda v: 255 if v < INKED_BELOW else 0).getbbox()
    return grey.crop(box).resize(TONE_SIZE, Image.BILINEAR) if box else None


def tone_agreement(a, b):
    """1 - the mean difference of the grey levels, over the pixels where
    either picture has ink: 1.0 for the same drawing in the same colours,
    near 0 for drawings that do not overlap. Colours count through their grey
    level, so a fill drawn in another tone lowers it where a mask would not."""
    inked = difference = 0
    for x, y in zip(a.getdata(), b.getdata()):
        if x < INKED_BELOW or y < INKED_BELOW:
            inked += 1
            difference += abs(x - y)
    return 1.0 - difference / inked / 255.0 if inked else 1.0


def tones(args):
    score_pairs(args, greys, tone_agreement)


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


def regions(args):
    image = content(args[0])
    width, height = image.size
    values = [float(v) for v in args[1:]]
    for x1, y1, x2, y2 in zip(values[0::4], values[1::4], values[2::4], values[3::4]):
        counts = {"dark": 0, "light": 0, "red": 0, "blue": 0, "green": 0, "other": 0, "inked": 0}
        total = 0
        for y in range(int(y1 * height), int(y2 * height)):
            for x in range(int(x1 * width), int(x2 * width)):
                pixel = image.getpixel((x, y))
                counts[kind(pixel)] += 1
                # Any trace of ink, such as a hairline drawn pale by antialiasing.
                if min(pixel) < 250:
                    counts["inked"] += 1
                total += 1
        total = max(total, 1)
        print(" ".join("%.3f" % (counts[k] / total) for k in ("dark", "light", "red", "blue", "green", "inked")))


def ink(path):
    image = Image.open(path).convert("L")
    print("ink", sum(1 for v in image.getdata() if v < 200))


def drawn(path):
    image = Image.open(path).convert("RGB")
    box = drawing_box(image)
    if box is None:
        print("box none")
        return
    print("box %d %d %d %d" % box)
    colours = image.crop(box).getcolors(image.width * image.height)
    inked = [c for c in colours if sum(c[1]) < 3 * DRAWN_BELOW] or colours
    print("colour %d %d %d" % max(inked)[1])


if __name__ == "__main__":
    command, rest = sys.argv[1], sys.argv[2:]
    if command == "pixels":
        pixels(rest[0])
    elif command == "crop":
        crop(rest)
    elif command == "similarity":
        similarity(rest)
    elif command == "tones":
        tones(rest)
    elif command == "regions":
        regions(rest)
    elif command == "ink":
        ink(rest[0])
    elif command == "drawn":
        drawn(rest[0])
    else:
        sys.exit("unknown command " + command)
