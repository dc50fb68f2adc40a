"""Flat, anti-aliased pictograms for the screens' icons, in plain Python so a rerun writes the same bytes.

An icon is a square of transparent pixels with shapes laid on it in order. Each shape is a signed distance
(negative inside, in pixels), so an edge pixel takes the share of it the shape covers and icons stay smooth
when a screen scales them.
"""
import math
import struct
import zlib

SIZE = 128  # icons are square; screens scale them to their cell


def hex_color(value):
    """'#RRGGBB' or '#RRGGBBAA' as an (r, g, b, a) tuple."""
    value = value.lstrip("#")
    if len(value) == 6:
        value += "FF"
    return tuple(int(value[i:i + 2], 16) for i in range(0, 8, 2))


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def box(cx, cy, half_w, half_h, radius=0):
    """A rectangle centred on (cx, cy), its corners rounded by radius."""
    def distance(x, y):
        qx = abs(x - cx) - half_w + radius
        qy = abs(y - cy) - half_h + radius
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - radius
    return distance


def polygon(points):
    """A convex or concave polygon given by its corners in order."""
    edges = list(zip(points, points[1:] + points[:1]))

    def distance(x, y):
        best = float("inf")
        inside = False
        for (ax, ay), (bx, by) in edges:
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (by - ay):
                inside = not inside
        return -best if inside else best
    return distance


def star(cx, cy, outer, inner, points=5):
    corners = []
    for i in range(points * 2):
        angle = -math.pi / 2 + i * math.pi / points
        r = outer if i % 2 == 0 else inner
        corners.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return polygon(corners)


def line(ax, ay, bx, by, width):
    ex, ey = bx - ax, by - ay

    def distance(x, y):
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
        return math.hypot(x - ax - t * ex, y - ay - t * ey) - width / 2
    return distance


class Icon:
    """RGBA rows, row 0 at the top as the file stores them."""

    def __init__(self, width=SIZE, height=None):
        self.width = width
        self.height = width if height is None else height
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * self.width for _ in range(self.height)]

    def fill(self, shape, color):
        """Lays a shape of one colour over what is there (source-over on straight alpha)."""
        r, g, b, a = (c / 255 for c in (hex_color(color) if isinstance(color, str) else color))
        for y in range(self.height):
            row = self.pixels[y]
            for x in range(self.width):
                cover = 0.5 - shape(x + 0.5, y + 0.5)
                if cover <= 0:
                    continue
                sa = a * min(1.0, cover)
                dr, dg, db, da = row[x]
                oa = sa + da * (1 - sa)
                if oa <= 0:
                    continue
                row[x] = ((r * sa + dr * da * (1 - sa)) / oa, (g * sa + dg * da * (1 - sa)) / oa,
                          (b * sa + db * da * (1 - sa)) / oa, oa)
        return self

    def stripes(self, colors, vertical=False):
        """Equal bands edge to edge (flags)."""
        count = len(colors)
        parsed = [tuple(c / 255 for c in hex_color(c)) for c in colors]
        for y in range(self.height):
            for x in range(self.width):
                along = x * count // self.width if vertical else y * count // self.height
                self.pixels[y][x] = parsed[along]
        return self

    def png(self):
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        raw = bytearray()
        for row in self.pixels:
            raw.append(0)
            for r, g, b, a in row:
                raw += bytes((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


def badge(background, *layers, size=SIZE):
    """The common icon: a round coloured badge with pictogram layers (shape, colour) on it."""
    c = size / 2
    icon = Icon(size)
    icon.fill(circle(c, c, c - 2), "#00000060")
    icon.fill(circle(c, c - 2, c - 5), background)
    for shape, color in layers:
        icon.fill(shape, color)
    return icon
