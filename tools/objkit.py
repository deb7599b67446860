"""Small low-poly modelling kit for the art generators: flat-coloured convex
solids and panels, written as OBJ with per-vertex colours and the "#@" part
directives that the engine's model reader understands.

Frame: x to the right, y up, z forward (the car's front is +z). Faces are
wound so that cross(b - a, c - a) points out of the solid.
"""
import math
import random


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def norm(a):
    n = length(a)
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def centroid(points):
    s = (0.0, 0.0, 0.0)
    for p in points:
        s = add(s, p)
    return mul(s, 1.0 / len(points))


def newell(points):
    n = (0.0, 0.0, 0.0)
    for i, a in enumerate(points):
        b = points[(i + 1) % len(points)]
        n = add(n, ((a[1] - b[1]) * (a[2] + b[2]), (a[2] - b[2]) * (a[0] + b[0]), (a[0] - b[0]) * (a[1] + b[1])))
    return n


def shade(colour, k):
    return tuple(max(0.0, min(1.0, c * k)) for c in colour)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


class Mesh:
    """Faces with one colour each; vertices are not shared, so shading stays flat."""

    def __init__(self):
        self.faces = []  # (points, colour)

    def face(self, points, colour, outward=None):
        """Adds a polygon; with `outward` (a point inside the solid, or a
        direction given as ('dir', v)) the winding is fixed to face away."""
        points = list(points)
        per_vertex = isinstance(colour, list)  # one (r, g, b[, a]) per point
        if outward is not None:
            n = newell(points)
            if isinstance(outward, tuple) and len(outward) == 2 and outward[0] == 'dir':
                facing = dot(n, outward[1])
            else:
                facing = dot(n, sub(centroid(points), outward))
            if facing < 0:
                points.reverse()
                if per_vertex:
                    colour = colour[::-1]
        self.faces.append((points, colour))
        return points

    def extend(self, other):
        self.faces.extend(other.faces)

    def transformed(self, fn):
        m = Mesh()
        for pts, col in self.faces:
            m.faces.append(([fn(p) for p in pts], col))
        return m

    def moved(self, d):
        return self.transformed(lambda p: add(p, d))


# --- solids --------------------------------------------------------------


def box(m, centre, size, colour, colours=None):
    """Axis-aligned box; `colours` may override 'top', 'bottom', 'left',
    'right', 'front', 'back'."""
    cx, cy, cz = centre
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    colours = colours or {}
    c = [(cx + sx * hx, cy + sy * hy, cz + sz * hz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    # index = (sx>0)*4 + (sy>0)*2 + (sz>0)
    faces = {
        'left': [0, 1, 3, 2], 'right': [4, 6, 7, 5],
        'bottom': [0, 4, 5, 1], 'top': [2, 3, 7, 6],
        'back': [0, 2, 6, 4], 'front': [1, 5, 7, 3],
    }
    for name, idx in faces.items():
        col = colours.get(name, colour)
        m.face([c[i] for i in idx], col, outward=centre)


def convex_inset(points, margin):
    """Insets a planar convex polygon by `margin` along its plane."""
    n = norm(newell(points))
    count = len(points)
    out = []
    for i in range(count):
        p = points[i]
        a = points[i - 1]
        b = points[(i + 1) % count]
        e0 = norm(sub(p, a))
        e1 = norm(sub(b, p))
        in0 = cross(n, e0)
        in1 = cross(n, e1)
        bis = add(in0, in1)
        d = dot(norm(bis), in0)
        out.append(add(p, mul(norm(bis), margin / max(d, 0.2))))
    return out


def inset2d(poly, margin):
    """Insets a convex 2D polygon (either winding) by `margin`."""
    area = sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly)))
    sign = 1.0 if area > 0 else -1.0
    out = []
    n = len(poly)
    for i in range(n):
        a, p, b = poly[i - 1], poly[i], poly[(i + 1) % n]

        def inward(u, v):
            dx, dy = v[0] - u[0], v[1] - u[1]
            ln = math.hypot(dx, dy) or 1.0
            return (-dy / ln * sign, dx / ln * sign)

        n0, n1 = inward(a, p), inward(p, b)
        bx, by = n0[0] + n1[0], n0[1] + n1[1]
        bl = math.hypot(bx, by) or 1.0
        bx, by = bx / bl, by / bl
        d = max(bx * n0[0] + by * n0[1], 0.2)
        out.append((p[0] + bx * margin / d, p[1] + by * margin / d))
    return out


def panel(m, points, colour, margin=0.0, lift=0.006, solid_centre=None):
    """A flat decal over a face: inset by `margin`, lifted off it."""
    pts = list(points)
    if solid_centre is not None:
        n = newell(pts)
        if dot(n, sub(centroid(pts), solid_centre)) < 0:
            pts.reverse()
    n = norm(newell(pts))
    if margin > 0:
        pts = convex_inset(pts, margin)
    pts = [add(p, mul(n, lift)) for p in pts]
    m.face(pts, colour)
    return pts


def extrude(m, profile, half_width, colour, side_colour=None, edge_colours=None, taper=None, bevel=0.0,
            bevel_colour=None):
    """Extrudes a convex (z, y) profile across x. `taper(y)` gives the half
    width at height y (tumblehome); `bevel` chamfers the side edges.
    Returns the side and edge faces keyed for decals."""
    hw = taper or (lambda y: half_width)
    side_colour = side_colour or colour
    bevel_colour = bevel_colour or colour
    n = len(profile)
    cz = sum(p[0] for p in profile) / n
    cy = sum(p[1] for p in profile) / n
    inner = profile
    cap = inset2d(profile, bevel) if bevel > 0 else profile
    centre = (0.0, cy, cz)
    result = {'edges': [], 'left': None, 'right': None}
    for i in range(n):
        z0, y0 = inner[i]
        z1, y1 = inner[(i + 1) % n]
        w0 = hw(y0) - bevel
        w1 = hw(y1) - bevel
        quad = [(-w0, y0, z0), (w0, y0, z0), (w1, y1, z1), (-w1, y1, z1)]
        col = edge_colours[i] if edge_colours and i < len(edge_colours) and edge_colours[i] else colour
        result['edges'].append(m.face(quad, col, outward=centre))
    for sign, key in ((1, 'right'), (-1, 'left')):
        if bevel > 0:
            for i in range(n):
                a, b = inner[i], inner[(i + 1) % n]
                ca, cb = cap[i], cap[(i + 1) % n]
                quad = [(sign * (hw(a[1]) - bevel), a[1], a[0]), (sign * (hw(b[1]) - bevel), b[1], b[0]),
                        (sign * hw(cb[1]), cb[1], cb[0]), (sign * hw(ca[1]), ca[1], ca[0])]
                ecol = edge_colours[i] if edge_colours and i < len(edge_colours) and edge_colours[i] else bevel_colour
                m.face(quad, ecol, outward=centre)
        side = [(sign * hw(y), y, z) for z, y in cap]
        result[key] = m.face(side, side_colour, outward=centre)
    return result


def cylinder_x(m, centre, radius, width, segments, colour, cap_colour=None, phase=0.0):
    """A cylinder along x (wheels)."""
    cx, cy, cz = centre
    cap_colour = cap_colour or colour
    hw = width / 2
    ring = []
    for i in range(segments):
        a = 2 * math.pi * (i + phase) / segments
        ring.append((cy + radius * math.cos(a), cz + radius * math.sin(a)))
    for i in range(segments):
        y0, z0 = ring[i]
        y1, z1 = ring[(i + 1) % segments]
        m.face([(cx - hw, y0, z0), (cx + hw, y0, z0), (cx + hw, y1, z1), (cx - hw, y1, z1)], colour, outward=centre)
    for sign in (-1, 1):
        m.face([(cx + sign * hw, y, z) for y, z in ring], cap_colour, outward=centre)


def prism_y(m, centre, radius, height, segments, colour, top_colour=None, top_radius=None, phase=0.5):
    """An upright n-sided prism or frustum standing on `centre` (poles, trunks, drums)."""
    cx, cy, cz = centre
    tr = radius if top_radius is None else top_radius
    top_colour = top_colour or colour
    bottom, top = [], []
    for i in range(segments):
        a = 2 * math.pi * (i + phase) / segments
        bottom.append((cx + radius * math.cos(a), cy, cz + radius * math.sin(a)))
        top.append((cx + tr * math.cos(a), cy + height, cz + tr * math.sin(a)))
    inside = (cx, cy + height / 2, cz)
    for i in range(segments):
        j = (i + 1) % segments
        if tr > 1e-6:
            m.face([bottom[i], bottom[j], top[j], top[i]], colour, outward=inside)
        else:
            m.face([bottom[i], bottom[j], (cx, cy + height, cz)], colour, outward=inside)
    m.face(bottom, shade(colour, 0.6), outward=inside)
    if tr > 1e-6:
        m.face(top, top_colour, outward=inside)


def blob(m, centre, radii, colour, rng, jitter=0.12, detail=1, tint=0.12):
    """A faceted lump (tree crowns, bushes, rocks): a subdivided octahedron
    with its vertices nudged, each face tinted a little differently."""
    verts = [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]
    tris = [(0, 2, 4), (4, 2, 1), (1, 2, 5), (5, 2, 0), (0, 4, 3), (4, 1, 3), (1, 5, 3), (5, 0, 3)]
    for _ in range(detail):
        cache = {}

        def mid(a, b):
            key = (min(a, b), max(a, b))
            if key not in cache:
                cache[key] = len(verts)
                verts.append(norm(lerp(verts[a], verts[b], 0.5)))
            return cache[key]

        new = []
        for a, b, c in tris:
            ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
            new += [(a, ab, ca), (ab, b, bc), (ca, bc, c), (ab, bc, ca)]
        tris = new
    pts = []
    for v in verts:
        k = 1.0 + rng.uniform(-jitter, jitter)
        pts.append((centre[0] + v[0] * radii[0] * k, centre[1] + v[1] * radii[1] * k, centre[2] + v[2] * radii[2] * k))
    for a, b, c in tris:
        col = shade(colour, 1.0 + rng.uniform(-tint, tint))
        m.face([pts[a], pts[b], pts[c]], col, outward=centre)


# --- output --------------------------------------------------------------


class Part:
    def __init__(self, path, origin=(0.0, 0.0, 0.0), mesh=None, **directives):
        self.path = path
        self.origin = origin
        self.mesh = mesh
        self.directives = directives  # colour, emissive, blend, unlit, box, light, shadow


def fmt(v):
    s = f"{v:.4f}".rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def write_obj(path, parts, header):
    lines = [f"# {line}" for line in header.splitlines()]
    index = 1
    for part in parts:
        lines.append(f"o {part.path}")
        lines.append("#@ origin " + " ".join(fmt(v) for v in part.origin))
        d = part.directives
        if 'colour' in d:
            lines.append("#@ colour " + " ".join(fmt(v) for v in d['colour']))
        if 'emissive' in d:
            lines.append("#@ emissive " + " ".join(fmt(v) for v in d['emissive']))
        if 'blend' in d:
            lines.append(f"#@ blend {d['blend']}")
        if d.get('unlit'):
            lines.append("#@ unlit")
        if 'box' in d:
            lines.append("#@ box " + " ".join(fmt(v) for v in d['box']))
        if 'light' in d:
            lines.append("#@ light " + " ".join(fmt(v) if not isinstance(v, str) else v for v in d['light']))
        if 'shadow' in d:
            lines.append("#@ shadow " + " ".join(fmt(v) for v in d['shadow']))
        if part.mesh is None:
            continue
        for pts, col in part.mesh.faces:
            first = index
            for k, p in enumerate(pts):
                c = col[k] if isinstance(col, list) else col
                lines.append("v " + " ".join(fmt(v) for v in p) + " " + " ".join(fmt(v) for v in c))
                index += 1
            lines.append("f " + " ".join(str(first + k) for k in range(len(pts))))
    with open(path, 'w') as f:
        f.write("\n".join(lines) + "\n")
