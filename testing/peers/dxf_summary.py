"""Reads a DXF file with ezdxf, audits it and prints what it holds, one fact a
line, for the peer checks of the DXF files the filters write:

    audit_errors N
    audit_error TEXT                      (one line per error)
    count TYPE N
    text VALUE
    bbox TYPE COLOR MINX MINY MAXX MAXY   (per entity type and colour)
    closed_bbox COLOR MINX MINY MAXX MAXY (closed polylines per colour)
"""
import sys

import ezdxf


def points_of(entity):
    kind = entity.dxftype()
    if kind == "LINE":
        return [entity.dxf.start, entity.dxf.end]
    if kind == "POLYLINE":
        return [v.dxf.location for v in entity.vertices]
    if kind == "SOLID":
        return [entity.dxf.vtx0, entity.dxf.vtx1, entity.dxf.vtx2, entity.dxf.vtx3]
    if kind in ("TEXT", "POINT"):
        return [entity.dxf.insert if kind == "TEXT" else entity.dxf.location]
    return []


def grow(boxes, key, points):
    for p in points:
        box = boxes.setdefault(key, [p[0], p[1], p[0], p[1]])
        box[0], box[1] = min(box[0], p[0]), min(box[1], p[1])
        box[2], box[3] = max(box[2], p[0]), max(box[3], p[1])


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("audit_errors", len(auditor.errors))
    for error in auditor.errors:
        print("audit_error", error)
    counts, boxes, closed = {}, {}, {}
    for entity in doc.modelspace():
        kind = entity.dxftype()
        counts[kind] = counts.get(kind, 0) + 1
        if kind == "TEXT":
            print("text", entity.dxf.text)
        colour = entity.dxf.get("color", 256)
        if kind == "POLYLINE" and entity.is_closed:
            grow(closed, colour, points_of(entity))
        grow(boxes, (kind, colour), points_of(entity))
    for kind, n in sorted(counts.items()):
        print("count", kind, n)
    for (kind, colour), b in sorted(boxes.items()):
        print("bbox", kind, colour, *("%.4f" % v for v in b))
    for colour, b in sorted(closed.items()):
        print("closed_bbox", colour, *("%.4f" % v for v in b))


if __name__ == "__main__":
    main(sys.argv[1])
