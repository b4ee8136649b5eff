#!/usr/bin/python3
"""Draw the Vatcraft product pictures and the program icon.

Everything is drawn procedurally: shapes are rasterised at 8x the final
size, lit with a simple height-field model (soft dome + crumb bumps), and
then downscaled with a Lanczos filter.  All randomness uses fixed seeds, so
re-running the script reproduces the same files.

Outputs (relative to the repository root):
    assets/images/1.png ... 13.png      70 x 70 product pictures, RGB
    assets/icons/vatcraft-<N>.png       program icon, RGBA, N in ICON_SIZES
    assets/icons/vatcraft.svg           scalable version of the icon

Usage:
    /usr/bin/python3 tools/art/draw_products.py [--contact SHEET.png]
"""

import argparse
import math
import os

import numpy as np
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
IMG_DIR = os.path.join(ROOT, "assets", "images")
ICON_DIR = os.path.join(ROOT, "assets", "icons")

PIC_SIZE = 70
SUPER = 8
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
BG = (1.0, 1.0, 1.0)

LIGHT = np.array([-0.45, -0.6, 0.66])
LIGHT = LIGHT / np.linalg.norm(LIGHT)
HALF = LIGHT + np.array([0.0, 0.0, 1.0])
HALF = HALF / np.linalg.norm(HALF)


def hexc(h):
    h = h.lstrip("#")
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)])


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def blur(a, sigma):
    """Gaussian blur of a float array (sigma in raster pixels), zero padded."""
    if sigma <= 0.05:
        return a.copy()
    pad = int(3 * sigma) + 2
    p = np.pad(a, pad, mode="constant")
    fy = np.fft.fftfreq(p.shape[0])[:, None]
    fx = np.fft.rfftfreq(p.shape[1])[None, :]
    g = np.exp(-2.0 * (math.pi ** 2) * (sigma ** 2) * (fx ** 2 + fy ** 2))
    r = np.fft.irfft2(np.fft.rfft2(p) * g, s=p.shape)
    return r[pad:-pad, pad:-pad]


def catmull(pts, per=40):
    """Catmull-Rom spline through pts; returns a dense list of points."""
    pts = [np.array(p, float) for p in pts]
    if len(pts) < 3:
        a, b = pts[0], pts[-1]
        return [a + (b - a) * t for t in np.linspace(0, 1, per * 2)]
    ext = [pts[0] * 2 - pts[1]] + pts + [pts[-1] * 2 - pts[-2]]
    out = []
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        for t in np.linspace(0, 1, per, endpoint=False):
            t2, t3 = t * t, t * t * t
            out.append(0.5 * ((2 * p1) + (-p0 + p2) * t
                              + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2
                              + (-p0 + 3 * p1 - 3 * p2 + p3) * t3))
    out.append(pts[-1])
    return out


class Pic:
    """A supersampled, premultiplied RGBA canvas in 'unit' coordinates."""

    def __init__(self, extent=PIC_SIZE, raster=PIC_SIZE * SUPER, bg=BG, seed=1):
        self.n = raster
        self.u = raster / float(extent)
        self.c = np.zeros((raster, raster, 3))
        self.a = np.zeros((raster, raster))
        if bg is not None:
            self.c[:] = bg
            self.a[:] = 1.0
        idx = (np.arange(raster) + 0.5) / self.u
        self.X, self.Y = np.meshgrid(idx, idx)
        self.rng = np.random.default_rng(seed)

    # ----- masks -------------------------------------------------------
    def _new(self):
        img = Image.new("L", (self.n, self.n), 0)
        return img, ImageDraw.Draw(img)

    @staticmethod
    def _arr(img):
        return np.asarray(img, dtype=np.float64) / 255.0

    def poly(self, pts):
        img, d = self._new()
        d.polygon([(x * self.u, y * self.u) for x, y in pts], fill=255)
        return self._arr(img)

    def ellipse(self, cx, cy, rx, ry, rot=0.0, wobble=0.0, seed=None, k=5):
        return self.poly(ellipse_pts(cx, cy, rx, ry, rot, wobble, seed, k))

    def tube(self, path, radius, per=40):
        """Union of discs along a spline through path; radius(t) or float."""
        pts = catmull(path, per)
        img, d = self._new()
        m = len(pts)
        for i, p in enumerate(pts):
            t = i / max(1, m - 1)
            r = radius(t) if callable(radius) else radius
            x, y, rr = p[0] * self.u, p[1] * self.u, r * self.u
            d.ellipse((x - rr, y - rr, x + rr, y + rr), fill=255)
        return self._arr(img)

    def lines(self, segs, width):
        img, d = self._new()
        for (x0, y0, x1, y1) in segs:
            d.line((x0 * self.u, y0 * self.u, x1 * self.u, y1 * self.u),
                   fill=255, width=max(1, int(round(width * self.u))))
        return self._arr(img)

    def dots(self, region, count, rmin, rmax, elong=1.0):
        """Random small dots (optionally short dashes) inside region."""
        img, d = self._new()
        placed = 0
        tries = 0
        while placed < count and tries < count * 30:
            tries += 1
            x, y = self.rng.uniform(0, self.n, 2)
            if region[int(y), int(x)] < 0.5:
                continue
            r = self.rng.uniform(rmin, rmax) * self.u
            if elong > 1.0:
                ang = self.rng.uniform(0, math.pi)
                dx, dy = math.cos(ang) * r * elong, math.sin(ang) * r * elong
                d.line((x - dx, y - dy, x + dx, y + dy), fill=255,
                       width=max(1, int(2 * r)))
            else:
                d.ellipse((x - r, y - r, x + r, y + r), fill=255)
            placed += 1
        return self._arr(img) * region

    def noise(self, sigma_units):
        w = self.rng.standard_normal((self.n, self.n))
        b = blur(w, sigma_units * self.u)
        return b / (b.std() + 1e-9)

    def erode(self, m, units):
        return np.clip((blur(m, units * self.u * 0.5) - 0.5) * 4 + 0.5, 0, 1) * m

    # ----- painting ----------------------------------------------------
    def paint(self, m, col, opacity=1.0):
        m = np.clip(m * opacity, 0, 1)
        col = np.asarray(col, float)
        if col.ndim == 1:
            col = col[None, None, :]
        self.c = self.c * (1 - m[..., None]) + col * m[..., None]
        self.a = self.a * (1 - m) + m

    def shadow(self, m, dx=0.8, dy=1.6, soft=1.6, opacity=0.22):
        sh = np.roll(np.roll(m, int(dy * self.u), axis=0), int(dx * self.u), axis=1)
        sh = blur(sh, soft * self.u)
        self.paint(sh, (0.25, 0.18, 0.12), opacity)

    def lit(self, m, base, soft=3.0, depth=1.0, bump=None, amb=0.45,
            sheen=0.12, shin=16, edge=None, edge_w=0.5):
        """Return shaded colours for an object with mask m.

        base: colour (3,) or (n,n,3).  soft: dome radius in units.
        bump: extra height field in units.  edge: darker colour near rim."""
        R = max(0.2, soft) * self.u
        b = blur(m, R)
        h = b * R * depth
        if bump is not None:
            h = h + bump * self.u
        gy, gx = np.gradient(h)
        norm = np.sqrt(gx * gx + gy * gy + 1.0)
        nx, ny, nz = -gx / norm, -gy / norm, 1.0 / norm
        diff = np.clip(nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2], 0, 1)
        sp = np.clip(nx * HALF[0] + ny * HALF[1] + nz * HALF[2], 0, 1) ** shin
        base = np.asarray(base, float)
        if base.ndim == 1:
            base = np.broadcast_to(base, (self.n, self.n, 3))
        if edge is not None:
            t = smoothstep(0.5, 0.5 + edge_w, b)[..., None]
            base = np.asarray(edge, float) * (1 - t) + base * t
        f = (amb + (1 - amb) * diff) / (amb + (1 - amb) * LIGHT[2])
        # darker parts drift towards warm browns instead of olive greys
        warm = np.power(np.maximum(f, 1e-3)[..., None], np.array([0.8, 1.05, 1.4]))
        return base * warm + sheen * sp[..., None]

    def obj(self, m, base, shadow=True, **kw):
        if shadow:
            self.shadow(m)
        self.paint(m, self.lit(m, base, **kw))

    def mix(self, base, m, col):
        base = np.asarray(base, float)
        if base.ndim == 1:
            base = np.broadcast_to(base, (self.n, self.n, 3))
        return base * (1 - m[..., None]) + np.asarray(col, float) * m[..., None]

    def crumb(self, m, base, light, dark, density=1.0, size=0.7, lumps=1.0):
        """Colour dots and a bump field for breaded surfaces."""
        area = m.sum() / (self.u * self.u)
        n = int(area * 0.08 * density)
        bump = 0.16 * self.noise(0.5) + 0.3 * lumps * self.noise(1.3)
        col = self.mix(base, np.clip(-bump * 2, 0, 1) * 0.22 * m, dark)
        col = self.mix(col, np.clip(bump * 2 - 0.2, 0, 1) * 0.3 * m, light)
        col = self.mix(col, self.dots(m, n, size * 0.5, size) * 0.5, light)
        col = self.mix(col, self.dots(m, int(n * 0.25), size * 0.4, size * 0.7) * 0.3, dark)
        return col, bump

    # ----- output ------------------------------------------------------
    def image(self, size, alpha=False):
        chans = [self.c[..., i] for i in range(3)] + [self.a]
        out = []
        for ch in chans:
            im = Image.fromarray(ch.astype(np.float32), mode="F")
            out.append(np.asarray(im.resize((size, size), Image.LANCZOS)))
        c = np.stack(out[:3], axis=-1)
        a = np.clip(out[3], 0, 1)
        if alpha:
            c = c / np.maximum(a, 1e-6)[..., None]
            c[a < 1e-6] = 0
            rgba = np.dstack([np.clip(c, 0, 1), a])
            return Image.fromarray((rgba * 255 + 0.5).astype(np.uint8), "RGBA")
        c = c + np.asarray(BG)[None, None, :] * (1 - a)[..., None]
        return Image.fromarray((np.clip(c, 0, 1) * 255 + 0.5).astype(np.uint8), "RGB")


def ellipse_pts(cx, cy, rx, ry, rot=0.0, wobble=0.0, seed=None, k=5, n=160):
    rng = np.random.default_rng(seed)
    ph = rng.uniform(0, 2 * math.pi, k)
    amp = rng.uniform(0.3, 1.0, k) / np.arange(2, k + 2)
    c, s = math.cos(rot), math.sin(rot)
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        w = 1.0 + wobble * sum(amp[j] * math.sin((j + 2) * t + ph[j]) for j in range(k))
        x, y = rx * w * math.cos(t), ry * w * math.sin(t)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def rot_rect(cx, cy, w, h, ang):
    c, s = math.cos(ang), math.sin(ang)
    pts = []
    for x, y in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)):
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


# Palette ---------------------------------------------------------------
GOLD = hexc("e8a93f")
GOLD_L = hexc("f6cf73")
GOLD_D = hexc("b8702a")
BROWN = hexc("9a5a22")
CRUMB_L = hexc("fbe29c")
CRUMB_D = hexc("b86a22")
FRY = hexc("f7cf5c")
FRY_TIP = hexc("d99a35")
KETCHUP = hexc("c8281c")


def dip_cup(p, cx, cy, r, sauce, rim=hexc("f2f2f2")):
    """A small round ramekin with sauce, seen from above."""
    cup = p.ellipse(cx, cy, r, r * 0.82)
    p.obj(cup, rim, soft=1.0, depth=0.8, sheen=0.2)
    inner = p.ellipse(cx, cy + 0.3, r * 0.78, r * 0.62)
    p.paint(inner, p.lit(inner, sauce, soft=1.2, depth=-0.6, sheen=0.45, shin=30))
    hl = p.ellipse(cx - r * 0.3, cy - r * 0.2, r * 0.22, r * 0.1, rot=-0.4)
    p.paint(blur(hl, 0.4 * p.u), (1, 1, 1), 0.55)


def plate(p, cx, cy, rx, ry):
    m = p.ellipse(cx, cy, rx, ry)
    p.shadow(m, dx=0.6, dy=1.2, soft=1.4, opacity=0.18)
    p.paint(m, p.lit(m, hexc("f4f3f0"), soft=2.0, depth=0.6, sheen=0.1))
    well = p.ellipse(cx, cy + 0.4, rx * 0.78, ry * 0.74)
    p.paint(well, p.lit(well, hexc("fbfaf8"), soft=2.5, depth=-0.5, sheen=0.05))


# 1 ---------------------------------------------------------------------
def draw_fries():
    p = Pic(seed=101)
    rng = p.rng
    red = hexc("d42a1e")
    # back panel of the carton
    back = p.poly([(15, 26)] + [(35 + 19 * math.cos(t), 27 - 5 * math.sin(t))
                                for t in np.linspace(math.pi, 0, 30)] + [(55, 26), (51, 62), (19, 62)])
    p.shadow(back, opacity=0.25)
    p.paint(back, p.lit(back, hexc("9e1c14"), soft=1.5, depth=0.5))
    # fries
    fries = []
    for i in range(13):
        x = 20 + i * 2.55 + rng.uniform(-1, 1)
        top = rng.uniform(5.5, 15.5) + abs(x - 35) * 0.25
        ang = (x - 35) * 0.018 + rng.uniform(-0.12, 0.12)
        fries.append((rng.uniform(), x, top, ang))
    fries.sort()
    for _, x, top, ang in fries:
        L = 38
        cx = x + math.sin(ang) * L / 2
        cy = top + L / 2
        m = p.poly(rot_rect(cx, cy, 4.1, L, ang))
        along = ((p.X - x) * math.sin(ang) + (p.Y - top) * math.cos(ang)) / 6.0
        tip = smoothstep(1.0, 0.0, along)[..., None]
        tone = FRY * rng.uniform(0.95, 1.04)
        base = tone * (1 - tip * 0.8) + FRY_TIP * tip * 0.8
        p.shadow(m, dx=0.5, dy=0.6, soft=0.6, opacity=0.18)
        p.paint(m, p.lit(m, base, soft=0.9, depth=1.2, sheen=0.06))
    # front panel, with a curved top edge
    top_edge = [(12.5, 27)] + [(35 - 22.5 * math.cos(t), 27 + 9 * math.sin(t))
                               for t in np.linspace(0, math.pi, 40)] + [(57.5, 27)]
    front = p.poly(top_edge + [(50.5, 65), (19.5, 65)])
    p.shadow(front, dx=0.4, dy=0.8, opacity=0.3)
    # cylindrical shading across the carton
    xn = (p.X - 35) / 22
    cyl = (1.08 - 0.32 * (xn + 0.25) ** 2)[..., None]
    col = red * cyl
    p.paint(front, p.lit(front, col, soft=0.9, depth=0.6, sheen=0.12))
    # yellow stripe just under the rim, following it
    band = p.poly([(a, b + 3.0) for a, b in top_edge[1:-1]] +
                  [(a, b + 5.2) for a, b in reversed(top_edge[1:-1])]) * front
    p.paint(band, p.lit(band, hexc("ffc928") * cyl, soft=0.5, depth=0.4))
    # emblem: a simple yellow star-like burst
    cx, cy = 35, 51
    star = []
    for i in range(10):
        r = 6.0 if i % 2 == 0 else 3.0
        t = -math.pi / 2 + i * math.pi / 5
        star.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    sm = p.poly(star)
    p.paint(sm, p.lit(sm, hexc("ffc928"), soft=0.6, depth=0.5))
    # rim highlight
    rim = p.lines([(top_edge[i][0], top_edge[i][1] + 0.5, top_edge[i + 1][0], top_edge[i + 1][1] + 0.5)
                   for i in range(1, len(top_edge) - 2)], 0.7)
    p.paint(blur(rim, 0.2 * p.u) * front, (1, 0.8, 0.75), 0.45)
    return p


# 2 ---------------------------------------------------------------------
def nugget(p, cx, cy, rx, ry, rot, seed, bite=None):
    m = p.ellipse(cx, cy, rx, ry, rot, wobble=0.16, seed=seed)
    full = m
    inner = None
    if bite is not None:
        bx, by, br = bite
        bm = np.zeros_like(m)
        for k, (ox, oy) in enumerate(((0, 0), (br * 0.9, br * 0.55), (-br * 0.8, br * 0.6))):
            bm = np.maximum(bm, p.ellipse(bx + ox, by + oy, br, br, seed=seed + k, wobble=0.05))
        m = m * (1 - bm)
        near = blur(bm, 2.6 * p.u)
        inner = m * smoothstep(0.12, 0.2, near)
    col, bump = p.crumb(m, GOLD, CRUMB_L, CRUMB_D, density=1.3)
    p.shadow(m)
    p.paint(m, p.lit(m, col, soft=3.2, depth=1.0, bump=bump, edge=GOLD_D, edge_w=0.25, sheen=0.1))
    if inner is not None:
        meat = hexc("f6e6c4")
        fib = 0.15 * p.noise(0.35)
        inner_m = inner * p.erode(full, 1.6)
        p.paint(inner_m, p.lit(inner_m, meat, soft=0.8, depth=0.4, bump=fib, sheen=0.05, edge=hexc("e9cf9a"), edge_w=0.3))


def draw_nuggets():
    p = Pic(seed=202)
    dip_cup(p, 53, 17, 11, hexc("b3261a"))
    nugget(p, 20, 22, 13, 10, -0.3, 1)
    nugget(p, 44, 39, 14, 10.5, 0.25, 2)
    nugget(p, 18, 46, 13, 10, 0.4, 3)
    nugget(p, 40, 58, 13.5, 9.5, -0.1, 4, bite=(52, 51, 5.5))
    return p


# 3 ---------------------------------------------------------------------
def draw_fish():
    p = Pic(seed=303)
    plate(p, 35, 38, 34, 28)
    # lemon wedge
    lem = p.poly([(52 + 13 * math.cos(t), 50 + 9 * math.sin(t)) for t in np.linspace(-0.1, math.pi + 0.1, 40)])
    lem_rot = lem
    p.shadow(lem_rot, opacity=0.2)
    p.paint(lem_rot, p.lit(lem_rot, hexc("f3d23a"), soft=1.2, depth=0.7, sheen=0.2))
    pulp = p.poly([(52 + 11 * math.cos(t), 50.8 + 7 * math.sin(t)) for t in np.linspace(0.05, math.pi - 0.05, 40)])
    pulp_col = hexc("f8e27a")
    segs = [(52, 50.8, 52 + 11 * math.cos(t), 50.8 + 7 * math.sin(t)) for t in np.linspace(0.5, math.pi - 0.5, 5)]
    p.paint(pulp, pulp_col)
    p.paint(p.lines(segs, 0.6) * pulp, hexc("fff6c8"), 0.9)
    rind = p.poly([(52 + 13 * math.cos(t), 50 + 9 * math.sin(t)) for t in np.linspace(-0.1, math.pi + 0.1, 40)]) \
        * (1 - p.poly([(52 + 12 * math.cos(t), 50 + 8 * math.sin(t)) for t in np.linspace(-0.2, math.pi + 0.2, 40)]))
    p.paint(rind, hexc("e5b81c"))
    # two fillets, blunt at the head end and tapering to the tail
    for path, rmax, seed in (
            ([(11, 27), (30, 22), (50, 24), (61, 30)], 10.0, 1),
            ([(37, 45), (23, 42), (9, 45)], 7.5, 2)):
        def rad(t, rmax=rmax):
            return rmax * (0.85 + 0.15 * math.sin(math.pi * min(2 * t, 1.0))) * (1 - 0.62 * t ** 1.4)
        m = p.tube(path, rad)
        col, bump = p.crumb(m, hexc("e4a23c"), CRUMB_L, CRUMB_D, density=1.3)
        p.shadow(m)
        p.paint(m, p.lit(m, col, soft=3.2, depth=0.8, bump=bump, edge=GOLD_D, edge_w=0.3))
    # the smaller piece is broken open: white flaky fish at the thick end
    face = p.ellipse(38.2, 44.6, 3.6, 6.2, 0.15, wobble=0.06, seed=3)
    flakes = p.lines([(36.5 + 0.4 * k, 39.5 + 2.3 * k, 40.5, 40.5 + 2.3 * k) for k in range(4)], 0.35)
    fcol = p.mix(hexc("fbf7ee"), flakes, hexc("d9cab0"))
    p.paint(face, p.lit(face, fcol, soft=1.2, depth=0.7, sheen=0.15, edge=hexc("e9c98a"), edge_w=0.25))
    # parsley sprig
    for (x, y) in ((22, 55), (25, 57.5), (20.5, 58.5)):
        lf = p.ellipse(x, y, 2.4, 2.0, wobble=0.3, seed=int(x + y))
        p.paint(lf, p.lit(lf, hexc("3f8f2f"), soft=0.6, depth=0.8))
    return p


# 4 ---------------------------------------------------------------------
def onion_ring(p, cx, cy, R, r, seed, tilt=1.0, rot=0.0):
    outer = p.ellipse(cx, cy, R, R * tilt, rot, wobble=0.05, seed=seed, k=9)
    hole = p.ellipse(cx, cy, r, r * tilt, rot, wobble=0.06, seed=seed + 50, k=7)
    m = outer * (1 - hole)
    col, bump = p.crumb(m, hexc("e9ad48"), CRUMB_L, CRUMB_D, density=1.2)
    p.shadow(m)
    p.paint(m, p.lit(m, col, soft=2.2, depth=1.2, bump=bump * 1.1, edge=GOLD_D, edge_w=0.3))
    # glimpse of white onion at the inner edge
    ring = p.ellipse(cx, cy, r + 1.3, (r + 1.3) * tilt, rot, wobble=0.06, seed=seed + 50, k=7) * (1 - hole)
    onion = ring * (1 - np.clip(p.noise(0.5) * 0.8 + 0.3, 0, 1))
    p.paint(onion * smoothstep(0.0, 0.2, onion), hexc("f7f1dc"), 0.85)


def draw_onion_rings():
    p = Pic(seed=404)
    onion_ring(p, 45, 22, 17, 9.5, 1, tilt=0.95, rot=0.3)
    onion_ring(p, 23, 33, 17, 9.5, 2, tilt=0.95, rot=-0.2)
    onion_ring(p, 44, 50, 17, 9.5, 3, tilt=0.95)
    return p


# 5 ---------------------------------------------------------------------
WING = hexc("c8561c")
WING_D = hexc("7e2a0c")


def wing_piece(p, path, radii, seed, gloss=0.55):
    def rad(t):
        x = t * (len(radii) - 1)
        i = min(int(x), len(radii) - 2)
        f = x - i
        f = f * f * (3 - 2 * f)
        return radii[i] * (1 - f) + radii[i + 1] * f
    m = p.tube(path, rad)
    bump = 0.35 * p.noise(0.7) + 0.5 * p.noise(2.0)
    col = p.mix(WING, np.clip(p.noise(1.5) * 0.4, 0, 1) * m, WING_D)
    col = p.mix(col, p.dots(m, 40, 0.2, 0.4) * 0.6, hexc("f0b060"))
    p.shadow(m)
    p.paint(m, p.lit(m, col, soft=2.6, depth=1.2, bump=bump, sheen=gloss, shin=28,
                     edge=WING_D, edge_w=0.3))
    return m


def draw_wings():
    p = Pic(seed=505)
    plate(p, 35, 37, 34, 29)
    # celery sticks
    for (x0, y0, x1, y1) in ((52, 10, 66, 34), (48, 12, 60, 38)):
        m = p.tube([(x0, y0), (x1, y1)], 2.6)
        col = p.mix(hexc("9ccc5a"), p.lines([(x0 + 0.9, y0, x1 + 0.9, y1)], 0.5), hexc("c7e58e"))
        p.obj(m, col, soft=1.0, depth=0.9, sheen=0.15)
    # flats: oblong with two knobs; drumettes: like tiny drumsticks
    wing_piece(p, [(9, 22), (20, 18), (31, 20)], [4.5, 6.0, 5.5, 6.2, 4.6], 1)
    wing_piece(p, [(34, 30), (24, 36), (14, 44)], [7.8, 7.5, 5.5, 3.6, 4.2], 2)
    wing_piece(p, [(30, 58), (42, 50), (52, 48)], [4.8, 6.2, 5.8, 6.0, 4.8], 3)
    wing_piece(p, [(60, 56), (52, 42), (48, 36)][::-1], [4.0, 3.4, 5.5, 7.4, 7.8], 4)
    return p


# 6 ---------------------------------------------------------------------
def hash_brown(p, cx, cy, rx, ry, rot, seed):
    m = p.ellipse(cx, cy, rx, ry, rot, wobble=0.05, seed=seed)
    # shredded potato: many short, thin strands
    sh = p.dots(m, int(rx * ry * 2.2), 0.28, 0.4, elong=4.0)
    dk = p.dots(m, int(rx * ry * 1.2), 0.25, 0.35, elong=4.0)
    col = p.mix(hexc("e7a741"), sh * 0.6, hexc("f7d27a"))
    col = p.mix(col, dk * 0.55, hexc("b0641f"))
    bump = 0.25 * sh - 0.2 * dk + 0.12 * p.noise(1.5)
    p.shadow(m)
    p.paint(m, p.lit(m, col, soft=2.2, depth=0.7, bump=bump, edge=hexc("a35d1c"), edge_w=0.3, sheen=0.1))


def draw_hash_browns():
    p = Pic(seed=606)
    hash_brown(p, 26, 24, 19, 13, -0.35, 1)
    hash_brown(p, 44, 45, 19, 13, -0.35, 2)
    return p


# 7 ---------------------------------------------------------------------
MOZ = hexc("e39a3a")


def stick(p, x0, y0, x1, y1, r, seed, cut_end=None):
    m = p.tube([(x0, y0), (x1, y1)], r)
    col, bump = p.crumb(m, MOZ, CRUMB_L, CRUMB_D, density=1.2, size=0.6, lumps=0.7)
    p.shadow(m)
    p.paint(m, p.lit(m, col, soft=r * 0.9, depth=1.0, bump=bump * 0.8, edge=GOLD_D, edge_w=0.3))
    if cut_end is not None:
        ex, ey = cut_end
        ang = math.atan2(y1 - y0, x1 - x0)
        face = p.ellipse(ex, ey, r * 0.45, r * 0.82, ang, wobble=0.05, seed=seed)
        p.paint(face, p.lit(face, hexc("fbf3d9"), soft=0.8, depth=0.5, sheen=0.2))
    return m


def draw_mozzarella():
    p = Pic(seed=707)
    dip_cup(p, 55, 55, 11, hexc("b4261b"))
    stick(p, 8, 20, 44, 9, 5.2, 1)
    stick(p, 10, 33, 48, 24, 5.2, 2)
    # broken stick with a cheese pull
    a0, a1 = (4, 53), (17, 49.3)
    b0, b1 = (36, 43.8), (49, 40.1)
    L = math.hypot(b0[0] - a1[0], b0[1] - a1[1])
    ux, uy = (b0[0] - a1[0]) / L, (b0[1] - a1[1]) / L
    top, bot = [], []
    for sv in np.linspace(-0.05, 1.05, 30):
        w = 4.4 - 2.0 * math.sin(math.pi * min(1.0, max(0.0, sv)))
        x, y = a1[0] + ux * L * sv, a1[1] + uy * L * sv
        top.append((x + uy * w, y - ux * w))
        bot.append((x - uy * w, y + ux * w))
    cheese = p.poly(top + bot[::-1])
    across = -(p.X - a1[0]) * uy + (p.Y - a1[1]) * ux
    strands = 0.5 + 0.5 * np.cos(across * 2.2)
    ccol = p.mix(hexc("fbe9a8"), strands * 0.35, hexc("f3d27a"))
    p.shadow(cheese, opacity=0.2)
    p.paint(cheese, p.lit(cheese, ccol, soft=1.4, depth=0.8, sheen=0.35, shin=20,
                          bump=0.12 * strands, edge=hexc("e2b452"), edge_w=0.4))
    stick(p, a0[0], a0[1], a1[0], a1[1], 5.2, 3)
    stick(p, b1[0], b1[1], b0[0], b0[1], 5.2, 4)
    # melted faces of the break
    for (ex, ey) in (a1, b0):
        face = p.ellipse(ex, ey, 2.4, 4.5, math.atan2(uy, ux), wobble=0.05, seed=int(ex))
        p.paint(face, p.lit(face, hexc("fbe6a0"), soft=0.8, depth=0.6, sheen=0.25, edge=hexc("e8c062")))
    return p


# 8 ---------------------------------------------------------------------
def churro(p, x0, y0, x1, y1, r, seed):
    m = p.tube([(x0, y0), (x1, y1)], r)
    # flat cut ends
    L = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / L, (y1 - y0) / L
    along = (p.X - x0) * ux + (p.Y - y0) * uy
    across = -(p.X - x0) * uy + (p.Y - y0) * ux
    m = m * (along > -r * 0.35) * (along < L + r * 0.35)
    # ridges along the length
    theta = np.arcsin(np.clip(across / r, -1, 1))
    rid = np.cos(theta * 5.5)
    bump = 0.35 * rid + 0.08 * p.noise(0.4)
    col = hexc("e3a24e") * (0.94 + 0.08 * rid)[..., None]
    col = p.mix(col, (1 - smoothstep(-1, 0.1, rid)) * m * 0.45, hexc("a85c1f"))
    sugar = p.dots(m, int(L * r * 0.5), 0.25, 0.45)
    p.shadow(m)
    shaded = p.lit(m, col, soft=r * 0.9, depth=1.0, amb=0.55, bump=bump, sheen=0.12, edge=hexc("b8692a"), edge_w=0.2)
    p.paint(m, shaded)
    p.paint(sugar, hexc("fff4dc"), 0.7)


def draw_churros():
    p = Pic(seed=808)
    dip_cup(p, 55, 54, 11.5, hexc("4a2412"))
    churro(p, 7, 36, 52, 9, 5.4, 1)
    churro(p, 8, 52, 60, 22, 5.4, 2)
    churro(p, 14, 64, 40, 47, 5.4, 3)
    return p


# 9 ---------------------------------------------------------------------
def shrimp(p, cx, cy, R, a0, a1, seed, rbody=5.6):
    n = 8
    path = [(cx + R * math.cos(a0 + (a1 - a0) * i / (n - 1)),
             cy + R * math.sin(a0 + (a1 - a0) * i / (n - 1))) for i in range(n)]
    # tail fan at the end of the path
    ex, ey = path[-1]
    dx, dy = path[-1][0] - path[-2][0], path[-1][1] - path[-2][1]
    ang = math.atan2(dy, dx)
    tail = np.zeros((p.n, p.n))
    for da in (-0.55, 0.0, 0.55):
        a = ang + da
        tx, ty = ex + math.cos(a) * 4.2, ey + math.sin(a) * 4.2
        tail = np.maximum(tail, p.ellipse(tx, ty, 4.0, 1.9, a, wobble=0.04, seed=seed))
    tcol = p.mix(hexc("e6502a"), smoothstep(2, 7, np.hypot(p.X - ex, p.Y - ey)), hexc("b92a14"))
    p.shadow(tail)
    p.paint(tail, p.lit(tail, tcol, soft=0.8, depth=0.8, sheen=0.25))
    veins = p.lines([(ex, ey, ex + math.cos(ang + da) * 7, ey + math.sin(ang + da) * 7)
                     for da in (-0.5, 0.0, 0.5)], 0.35) * tail
    p.paint(veins, hexc("9a2010"), 0.5)
    m = p.tube(path, lambda t: rbody * (1.0 - 0.62 * t ** 1.3) if t > 0.05 else rbody * (0.75 + 5 * t))
    col, bump = p.crumb(m, hexc("e7a43e"), CRUMB_L, CRUMB_D, density=1.5)
    p.shadow(m)
    p.paint(m, p.lit(m, col, soft=2.4, depth=1.0, bump=bump * 1.2, edge=GOLD_D, edge_w=0.3))


def draw_shrimp():
    p = Pic(seed=909)
    shrimp(p, 21, 22, 8.5, math.radians(-60), math.radians(170), 1, rbody=6.5)
    shrimp(p, 47, 28, 8.5, math.radians(-100), math.radians(140), 2, rbody=6.5)
    shrimp(p, 28, 50, 9.0, math.radians(-30), math.radians(210), 3, rbody=6.8)
    return p


# 10 --------------------------------------------------------------------
def tender(p, path, r, seed):
    rr = np.random.default_rng(seed).uniform(0.85, 1.12, 6)

    def rad(t):
        x = t * 5
        i = min(int(x), 4)
        f = x - i
        v = rr[i] * (1 - f) + rr[i + 1] * f
        end = min(1.0, 0.55 + 3 * min(t, 1 - t))
        return r * v * end
    m = p.tube(path, rad)
    edge_noise = p.noise(1.0)
    m = m * (blur(m, 1.0 * p.u) + 0.07 * edge_noise > 0.5)
    col, bump = p.crumb(m, hexc("dc9838"), CRUMB_L, CRUMB_D, density=1.4, lumps=1.2)
    p.shadow(m)
    p.paint(m, p.lit(m, col, soft=2.6, depth=0.9, bump=bump * 1.2 + 0.3 * p.noise(1.8),
                     edge=hexc("a35f1f"), edge_w=0.3))


def draw_tenders():
    p = Pic(seed=1010)
    # checked paper liner
    liner = p.poly([(6, 8), (64, 4), (66, 62), (4, 66)])
    chk = ((np.floor((p.X * 0.97 + p.Y * 0.05) / 6.5) + np.floor((p.Y * 0.97 - p.X * 0.05) / 6.5)) % 2)
    lcol = p.mix(hexc("fbfaf6"), chk, hexc("d8392b"))
    p.shadow(liner, opacity=0.15)
    p.paint(liner, p.lit(liner, lcol, soft=0.8, depth=0.3))
    tender(p, [(10, 18), (26, 14), (42, 15), (58, 10)], 5.8, 1)
    tender(p, [(9, 34), (25, 31), (42, 33), (60, 26)], 6.2, 2)
    tender(p, [(12, 52), (28, 47), (44, 50), (61, 45)], 6.0, 3)
    return p


# 11 --------------------------------------------------------------------
def draw_sweet_fries():
    p = Pic(seed=1111)
    rng = p.rng
    sp = hexc("ee7a26")
    # kraft paper cup behind / in front
    back = p.poly([(17, 30), (53, 30), (49, 64), (21, 64)])
    p.shadow(back, opacity=0.25)
    p.paint(back, p.lit(back, hexc("8e6238"), soft=1.0, depth=0.4))
    fries = []
    for i in range(12):
        x = 21 + i * 2.5 + rng.uniform(-1, 1)
        top = rng.uniform(5, 14) + abs(x - 35) * 0.3
        ang = (x - 35) * 0.03 + rng.uniform(-0.2, 0.2)
        fries.append((rng.uniform(), x, top, ang, rng.uniform(4.2, 5.4)))
    fries.sort()
    for _, x, top, ang, w in fries:
        L = 36
        cx, cy = x + math.sin(ang) * L / 2, top + L / 2
        m = p.poly(rot_rect(cx, cy, w, L, ang))
        along = ((p.X - x) * math.sin(ang) + (p.Y - top) * math.cos(ang)) / 7.0
        tip = smoothstep(1.0, 0.0, along)[..., None]
        tone = sp * rng.uniform(0.93, 1.05)
        base = tone * (1 - tip * 0.7) + hexc("9a3a10") * tip * 0.7
        # a little skin/char on the long edges
        p.shadow(m, dx=0.5, dy=0.6, soft=0.6, opacity=0.2)
        p.paint(m, p.lit(m, base, soft=1.0, depth=1.2, sheen=0.08, edge=hexc("a8420f"), edge_w=0.35))
    front = p.poly([(14, 33), (56, 33), (50.5, 66), (19.5, 66)])
    p.shadow(front, opacity=0.3)
    xn = (p.X - 35) / 21
    cyl = (1.1 - 0.3 * (xn + 0.25) ** 2)[..., None]
    kraft = p.mix(hexc("c49460"), np.clip(p.noise(0.3) * 0.25, 0, 1), hexc("a77848"))
    p.paint(front, p.lit(front, kraft * cyl, soft=0.8, depth=0.5))
    rim = p.poly([(13.5, 32), (56.5, 32), (56.2, 35.2), (13.8, 35.2)])
    p.paint(rim, p.lit(rim, hexc("d9ad76"), soft=0.6, depth=0.6))
    band = p.poly([(16.5, 44), (53.5, 44), (53.0, 47.5), (17.0, 47.5)]) * front
    p.paint(band, p.lit(band, hexc("8e5a2c") * cyl, soft=0.4, depth=0.3))
    return p


# 12 --------------------------------------------------------------------
def draw_drumstick():
    p = Pic(seed=1212)
    # bone sticking out at the upper right
    bone_col = hexc("f4ead6")
    bone = p.tube([(40, 30), (50, 20)], 2.6)
    for (x, y) in ((51.0, 15.5), (55.5, 20.0)):
        bone = np.maximum(bone, p.ellipse(x, y, 4.0, 4.0))
    p.obj(bone, bone_col, soft=1.4, depth=1.0, sheen=0.2)
    # meaty, craggy crust
    def rad(t):
        return 6.0 + 10.5 * t ** 1.1
    m = p.tube([(45, 26), (37, 35), (29, 43), (24, 49)], rad)
    crag = p.noise(1.4)
    m = m * (blur(m, 1.5 * p.u) + 0.12 * crag > 0.5)
    col, bump = p.crumb(m, hexc("cf8630"), hexc("f4c46a"), hexc("8c4b17"), density=1.4, size=0.8, lumps=1.4)
    col = p.mix(col, np.clip(p.noise(1.0) * 0.45, 0, 1) * m, hexc("f0b558"))
    p.shadow(m, opacity=0.28)
    p.paint(m, p.lit(m, col, soft=4.0, depth=1.0, bump=bump * 1.2 + 0.5 * crag,
                     edge=hexc("8a4615"), edge_w=0.25, sheen=0.12))
    return p


# 13 --------------------------------------------------------------------
def draw_donut():
    p = Pic(seed=1313)
    cx, cy = 35, 36
    outer = p.ellipse(cx, cy, 29, 27.5)
    hole = p.ellipse(cx, cy, 8.5, 8.0)
    m = outer * (1 - hole)
    dough = p.mix(hexc("dc9a4a"), np.clip(p.noise(2.0) * 0.35, 0, 1), hexc("b8712e"))
    p.shadow(m, opacity=0.28)
    p.paint(m, p.lit(m, dough, soft=6.0, depth=1.0, bump=0.1 * p.noise(0.5), edge=hexc("9a5522"), edge_w=0.3))
    # icing with a wavy edge
    ang = np.arctan2(p.Y - cy, p.X - cx)
    dist = np.hypot((p.X - cx) / 1.0, (p.Y - cy) / 0.95)
    wave = 1.4 * np.sin(ang * 9 + 0.5) + 0.9 * np.sin(ang * 5 + 1.7) + 0.6 * np.sin(ang * 14)
    ice = ((dist < 23.5 + wave) & (dist > 10.6 + 0.3 * np.sin(ang * 7))).astype(float)
    ice = blur(ice, 0.1 * p.u)
    pink = hexc("f07aa0")
    p.paint(ice, p.lit(ice, pink, soft=2.2, depth=0.6, sheen=0.55, shin=30, edge=hexc("d45a84"), edge_w=0.4))
    # sprinkles
    cols = [hexc(c) for c in ("ffffff", "ffd23f", "4fb3ff", "7ad151", "ff5a3c", "b57cff")]
    for i in range(46):
        for _ in range(40):
            r = p.rng.uniform(12.5, 21.5)
            a = p.rng.uniform(0, 2 * math.pi)
            x, y = cx + r * math.cos(a), cy + r * math.sin(a) * 0.95
            if ice[int(y * p.u), int(x * p.u)] > 0.9:
                break
        t = p.rng.uniform(0, math.pi)
        spr = p.tube([(x - math.cos(t) * 1.3, y - math.sin(t) * 1.3),
                      (x + math.cos(t) * 1.3, y + math.sin(t) * 1.3)], 0.6)
        p.paint(spr, p.lit(spr, cols[i % len(cols)], soft=0.4, depth=0.8, sheen=0.2))
    return p


PRODUCTS = [draw_fries, draw_nuggets, draw_fish, draw_onion_rings, draw_wings,
            draw_hash_browns, draw_mozzarella, draw_churros, draw_shrimp,
            draw_tenders, draw_sweet_fries, draw_drumstick, draw_donut]


# Icon ------------------------------------------------------------------
# The icon is a fryer basket full of fries.  Geometry lives on a 100 x 100
# grid and is shared by the raster masters and the SVG writer.  Small sizes
# use a bolder variant with fewer, upright fries and less wire mesh.

INK = "#1e2329"


def icon_geometry(bold):
    g = {}
    if bold:
        # aligned to the 16 px grid (6.25 units per pixel)
        g["fries"] = [(25, 12.5, 0, 12.5), (43.75, 6.25, 0, 12.5), (62.5, 12.5, 0, 12.5)]
        g["outline"] = 3.125
        g["rim"] = (6.25, 43.75, 81.25, 56.25)
        g["basket"] = [(9.5, 56.25), (78, 56.25), (71, 93.75), (16.5, 93.75)]
        g["mesh"] = [(12, 75, 75, 75)]
        g["mesh_w"] = 6.25
        g["rod"] = ((81, 49), (89, 41), 3.4)
        g["grip"] = ((88, 42), (94, 36), 5.2)
    else:
        g["fries"] = [(21, 17, -13, 8.5), (31, 9, -7, 8.5), (42, 5, -1, 8.5), (53, 7, 5, 8.5),
                      (63, 13, 11, 8.5), (36, 19, -4, 8.5), (57, 20, 7, 8.5)]
        g["outline"] = 2.2
        g["rim"] = (6, 44, 80, 53)
        g["basket"] = [(9, 53), (77, 53), (70, 92), (16, 92)]
        g["mesh"] = [(x, 53, x + (43 - x) * 0.16, 92) for x in (19, 31, 43, 55, 67)]
        g["mesh"] += [(8, y, 78, y) for y in (63, 73, 83)]
        g["mesh_w"] = 2.6
        g["rod"] = ((80, 48), (89, 40), 3.0)
        g["grip"] = ((88, 41), (94.5, 35), 4.6)
    return g


def fry_rect(x, top, deg, w, length=62):
    ang = math.radians(deg)
    return rot_rect(x + math.sin(ang) * length / 2, top + length / 2, w, length, ang)


def draw_icon_master(bold):
    g = icon_geometry(bold)
    p = Pic(extent=100, raster=1024, bg=None, seed=7)
    ow = g["outline"]
    ink = hexc(INK)

    def outlined_poly(pts, col, soft, depth, shine, clip=None):
        img, d = p._new()
        sc = [(x * p.u, y * p.u) for x, y in pts]
        d.polygon(sc, fill=255)
        d.line(sc + [sc[0]], fill=255, width=int(2 * ow * p.u), joint="curve")
        for x, y in sc:
            r = ow * p.u
            d.ellipse((x - r, y - r, x + r, y + r), fill=255)
        out = p._arr(img)
        if clip is not None:
            out = out * clip
        p.paint(out, ink)
        m = p.poly(pts)
        p.paint(m, p.lit(m, col, soft=soft, depth=depth, sheen=shine))

    def outlined_rod(a, b, r, col, shine):
        p.paint(p.tube([a, b], r + ow), ink)
        m = p.tube([a, b], r)
        p.paint(m, p.lit(m, col, soft=r * 0.6, depth=1.0, sheen=shine))

    x0, y0, x1, y1 = g["rim"]
    below_rim = (p.Y < y1).astype(float)
    for x, top, deg, w in g["fries"]:
        outlined_poly(fry_rect(x, top, deg, w), hexc("ffc935"), 1.4, 1.0, 0.1, clip=below_rim)
    outlined_poly(g["basket"], hexc("4d5864"), 2.0, 0.5, 0.05)
    basket = p.poly(g["basket"])
    p.paint(p.lines(g["mesh"], g["mesh_w"]) * basket, hexc("aab6c2"))
    (a, b, r) = g["rod"]
    outlined_rod(a, b, r, hexc("c9d2db"), 0.3)
    (a, b, r) = g["grip"]
    outlined_rod(a, b, r, hexc("d62d20"), 0.3)
    outlined_poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], hexc("dde4ea"), 2.0, 1.0, 0.3)
    return p


def write_svg(path):
    g = icon_geometry(False)
    ow = g["outline"]

    def pts(lst):
        return " ".join("%.2f,%.2f" % (x, y) for x, y in lst)

    def outlined(lst, fill):
        return ('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%.2f" stroke-linejoin="round"/>\n'
                '<polygon points="%s" fill="%s"/>' % (pts(lst), INK, INK, 2 * ow, pts(lst), fill))

    def rod(a, b, r, col):
        line = '<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="%s" stroke-width="%.2f" stroke-linecap="round"/>'
        return (line % (a[0], a[1], b[0], b[1], INK, 2 * (r + ow)) + "\n"
                + line % (a[0], a[1], b[0], b[1], col, 2 * r))

    x0, y0, x1, y1 = g["rim"]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 100 100">',
           '<defs>',
           '<linearGradient id="fry" x1="0" y1="0" x2="1" y2="0">'
           '<stop offset="0" stop-color="#ffe07a"/><stop offset="1" stop-color="#f0b020"/></linearGradient>',
           '<linearGradient id="steel" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#5d6874"/><stop offset="1" stop-color="#3c4550"/></linearGradient>',
           '<linearGradient id="rim" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#f4f7fa"/><stop offset="1" stop-color="#b5c0ca"/></linearGradient>',
           '<linearGradient id="grip" x1="0" y1="0" x2="1" y2="1">'
           '<stop offset="0" stop-color="#f0564a"/><stop offset="1" stop-color="#b0221a"/></linearGradient>',
           '<clipPath id="above"><rect x="0" y="0" width="100" height="%g"/></clipPath>' % y1,
           '<clipPath id="basket"><polygon points="%s"/></clipPath>' % pts(g["basket"]),
           '</defs>',
           '<g clip-path="url(#above)">']
    for x, top, deg, w in g["fries"]:
        out.append(outlined(fry_rect(x, top, deg, w), "url(#fry)"))
    out.append('</g>')
    out.append(outlined(g["basket"], "url(#steel)"))
    out.append('<g clip-path="url(#basket)" stroke="#aab6c2" stroke-width="%.2f">' % g["mesh_w"])
    for (a, b, c, d) in g["mesh"]:
        out.append('<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f"/>' % (a, b, c, d))
    out.append('</g>')
    a, b, r = g["rod"]
    out.append(rod(a, b, r, "#c9d2db"))
    a, b, r = g["grip"]
    out.append(rod(a, b, r, "url(#grip)"))
    out.append(outlined([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], "url(#rim)"))
    out.append('</svg>')
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def contact_sheet(path, pics, icons):
    scale = 3
    cell = PIC_SIZE * scale + 10
    cols = 5
    rows = (len(pics) + cols - 1) // cols
    W = cols * cell + 10
    H = rows * cell + 10 + 280
    sheet = Image.new("RGB", (W, H), (200, 200, 200))
    for i, im in enumerate(pics):
        x, y = 10 + (i % cols) * cell, 10 + (i // cols) * cell
        sheet.paste(im.resize((PIC_SIZE * scale, PIC_SIZE * scale), Image.NEAREST), (x, y))
        # also the real size, bottom-right of the cell
    x = 10
    y0 = 10 + rows * cell
    for i, im in enumerate(pics):
        sheet.paste(im, (10 + i * 74 if i < 9 else 10 + (i - 9) * 74, y0 + (0 if i < 9 else 74)))
    x = 700
    for bgc in ((255, 255, 255), (40, 44, 52)):
        xx = 10
        yy = y0 + (150 if bgc[0] == 255 else 215)
        for s, im in icons.items():
            if s > 64:
                continue
            bgim = Image.new("RGBA", im.size, bgc + (255,))
            bgim.alpha_composite(im)
            sheet.paste(bgim.convert("RGB"), (xx, yy))
            xx += s + 8
    big = icons[128]
    bgim = Image.new("RGBA", big.size, (255, 255, 255, 255))
    bgim.alpha_composite(big)
    sheet.paste(bgim.convert("RGB"), (W - 140, y0 + 140))
    sheet.save(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--contact", help="also write a contact sheet to this path")
    ap.add_argument("--only", type=int, nargs="*", help="draw only these picture numbers")
    args = ap.parse_args()
    os.makedirs(IMG_DIR, exist_ok=True)
    os.makedirs(ICON_DIR, exist_ok=True)
    pics = []
    for i, fn in enumerate(PRODUCTS, start=1):
        path = os.path.join(IMG_DIR, "%d.png" % i)
        if args.only and i not in args.only and os.path.exists(path):
            pics.append(Image.open(path).convert("RGB"))
            continue
        im = fn().image(PIC_SIZE)
        im.save(path, optimize=True)
        pics.append(im)
    icons = {}
    detailed = draw_icon_master(bold=False)
    bold = draw_icon_master(bold=True)
    for s in ICON_SIZES:
        im = (bold if s <= 24 else detailed).image(s, alpha=True)
        im.save(os.path.join(ICON_DIR, "vatcraft-%d.png" % s), optimize=True)
        icons[s] = im
    write_svg(os.path.join(ICON_DIR, "vatcraft.svg"))
    if args.contact:
        contact_sheet(args.contact, pics, icons)


if __name__ == "__main__":
    main()
