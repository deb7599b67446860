#!/usr/bin/env python3
"""Writes the game's low-poly models into content/models/ as OBJ with vertex
colours: nine cars (eight shapes and a police car), a road segment in three
looks, a gem and a finish line. Deterministic: the same script writes the
same files. Run from anywhere: python3 tools/gen_models.py

Car models: origin on the ground, centred between the axles, front towards
+z. Named parts: Body, Wheel_FL/FR/RL/RR (pivot on the axle), HeadLightsFake,
BrakeLightsFake, HeadLights/Left|Right (spot lights), Lights/Key|Fill
(showroom spot lights), Triggers/Front|Back|Left|Right (box volumes), Smoke,
BrakeSound, WhistleSound, EngineSound, COM, FrontWheelPos, Shadow; the police
car adds SpecialLights/Red|Blue.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from objkit import (Mesh, Part, box, blob, cylinder_x, extrude, lerp, mix, panel, prism_y, shade,  # noqa: E402
                    write_obj)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content', 'models')
HEADER = "Kestrova low-poly model, written by tools/gen_models.py: edit the generator, not this file."

GLASS = (0.16, 0.24, 0.34)
GLASS_REAR = (0.12, 0.18, 0.27)
TYRE = (0.1, 0.1, 0.11)
RIM = (0.78, 0.8, 0.84)
HUB = (0.35, 0.36, 0.4)
TRIM = (0.16, 0.16, 0.18)
ARCH = (0.07, 0.07, 0.08)
LAMP_LENS = (0.92, 0.92, 0.85)
TAIL_LENS = (0.55, 0.06, 0.06)
PLATE = (0.92, 0.92, 0.86)
CHROME = (0.7, 0.72, 0.76)


def side_rect(m, x, y0, y1, z0, z1, colour, lift=0.006):
    """A decal on a side face at lateral position x (sign picks the side)."""
    s = 1.0 if x > 0 else -1.0
    xx = x + s * lift
    m.face([(xx, y0, z0), (xx, y0, z1), (xx, y1, z1), (xx, y1, z0)], colour, outward=('dir', (s, 0, 0)))


def end_rect(m, z, x0, x1, y0, y1, colour, lift=0.006):
    """A decal on a front (z > 0) or back face."""
    s = 1.0 if z > 0 else -1.0
    zz = z + s * lift
    m.face([(x0, y0, zz), (x1, y0, zz), (x1, y1, zz), (x0, y1, zz)], colour, outward=('dir', (0, 0, s)))


def top_strip(face, x0, x1, colour, m, lift=0.007):
    """A stripe (x0..x1) over a face that spans the body's width."""
    pts = face
    pairs = {}
    for p in pts:
        pairs.setdefault((round(p[1], 4), round(p[2], 4)), p)
    keys = list(pairs.keys())
    if len(keys) != 2:
        return
    (ya, za), (yb, zb) = keys
    quad = [(x0, ya, za), (x1, ya, za), (x1, yb, zb), (x0, yb, zb)]
    from objkit import newell, norm, dot, add, mul
    n = norm(newell(face))
    quad = [add(p, mul(n, lift)) for p in quad]
    if dot(newell(quad), n) < 0:
        quad.reverse()
    m.face(quad, colour)


class Car:
    """Shared parts of every car: wheels, lights, markers, triggers."""

    def __init__(self, name, length, width, wheel_radius, wheelbase, front_overhang=None, wheel_width=0.26):
        self.name = name
        self.L, self.W, self.r, self.wb = length, width, wheel_radius, wheelbase
        fo = front_overhang if front_overhang is not None else (length - wheelbase) / 2
        self.zf = wheelbase / 2 + fo
        self.zr = self.zf - length
        self.ww = wheel_width
        self.body = Mesh()
        self.parts = []
        self.head_fake = Mesh()
        self.brake_fake = Mesh()
        self.extra = []

    @property
    def hw(self):
        return self.W / 2

    def wheel_positions(self):
        x = self.hw - self.ww / 2 - 0.03
        zf, zr = self.wb / 2, -self.wb / 2
        return {'Wheel_FL': (-x, self.r, zf), 'Wheel_FR': (x, self.r, zf),
                'Wheel_RL': (-x, self.r, zr), 'Wheel_RR': (x, self.r, zr)}

    def arches(self, y_bottom, colour=ARCH, scale=1.2):
        R = self.r * scale
        for name, (x, y, z) in self.wheel_positions().items():
            s = 1 if x > 0 else -1
            pts = [(z + R, y_bottom)]
            for i in range(0, 7):
                a = math.pi * i / 6
                pts.append((z + R * math.cos(a), self.r + R * math.sin(a) * 0.92))
            pts.append((z - R, y_bottom))
            xx = s * (self.hw + 0.007)
            self.body.face([(xx, yy, zz) for zz, yy in pts], colour, outward=('dir', (s, 0, 0)))

    def head_lamps(self, y, half_gap, w=0.34, h=0.14, z=None, colour=LAMP_LENS):
        z = self.zf if z is None else z
        for s in (-1, 1):
            x0, x1 = sorted((s * half_gap, s * (half_gap + w)))
            end_rect(self.body, z, x0, x1, y - h / 2, y + h / 2, colour)
            end_rect(self.head_fake, z, x0 + 0.02, x1 - 0.02, y - h / 2 + 0.02, y + h / 2 - 0.02, (1, 1, 1), lift=0.014)
        self.head_y, self.head_x, self.head_z = y, half_gap + w / 2, z
        # Fake beams: a soft additive pool of light on the road ahead of each lamp.
        self.beam = Mesh()
        for s in (-1, 1):
            x = s * (half_gap + w / 2)
            near, far = z + 0.15, z + 7.5
            pts = [(x - 0.3, 0.025, near), (x + 0.3, 0.025, near), (x + s * 0.6 + 1.3, 0.025, far),
                   (x + s * 0.6 - 1.3, 0.025, far)]
            fade = [(1, 1, 1, 1), (1, 1, 1, 1), (1, 1, 1, 0), (1, 1, 1, 0)]
            self.beam.face(pts, fade, outward=('dir', (0, 1, 0)))

    def tail_lamps(self, y, half_gap, w=0.3, h=0.14, z=None, colour=TAIL_LENS):
        z = self.zr if z is None else z
        for s in (-1, 1):
            x0, x1 = sorted((s * half_gap, s * (half_gap + w)))
            end_rect(self.body, z, x0, x1, y - h / 2, y + h / 2, colour)
            end_rect(self.brake_fake, z, x0 + 0.015, x1 - 0.015, y - h / 2 + 0.015, y + h / 2 - 0.015, (1, 1, 1),
                     lift=0.014)
        self.tail_y, self.tail_z = y, z

    def bumpers(self, y, h=0.24, colour=TRIM, depth=0.18):
        box(self.body, (0, y, self.zf + 0.02), (self.W + 0.05, h, depth), colour)
        box(self.body, (0, y, self.zr - 0.02), (self.W + 0.05, h, depth), colour)
        end_rect(self.body, self.zr - 0.02 - depth / 2, -0.24, 0.24, y + h / 2 + 0.01, y + h / 2 + 0.15, PLATE)

    def mirrors(self, y, z, colour):
        for s in (-1, 1):
            box(self.body, (s * (self.hw + 0.08), y, z), (0.16, 0.1, 0.1), colour)

    def wheel_mesh(self, centre, hub=RIM):
        m = Mesh()
        x, y, z = centre
        cylinder_x(m, centre, self.r, self.ww, 12, TYRE, TYRE)
        for s in (-1, 1):
            # Symmetric rims, so one mesh serves all four wheels.
            face_x = x + s * (self.ww / 2 + 0.004)
            ring = [(face_x, y + self.r * 0.62 * math.cos(2 * math.pi * (i + 0.5) / 8),
                     z + self.r * 0.62 * math.sin(2 * math.pi * (i + 0.5) / 8)) for i in range(8)]
            m.face(ring, hub, outward=('dir', (s, 0, 0)))
            face_x2 = face_x + s * 0.004
            hubring = [(face_x2, y + self.r * 0.2 * math.cos(2 * math.pi * i / 5),
                        z + self.r * 0.2 * math.sin(2 * math.pi * i / 5)) for i in range(5)]
            m.face(hubring, HUB, outward=('dir', (s, 0, 0)))
        return m

    def finish(self, height, extra_parts=()):
        parts = [Part('Body', (0, 0, 0), self.body)]
        for name, c in self.wheel_positions().items():
            parts.append(Part(name, c, self.wheel_mesh(c)))
        parts.append(Part('HeadLightsFake', (0, self.head_y, self.head_z), self.head_fake,
                          emissive=(1.0, 0.95, 0.78), colour=(1, 1, 1, 1)))
        parts.append(Part('HeadLightsFake/Beam', (0, 0.025, self.head_z), self.beam, blend='additive',
                          unlit=True, colour=(1.0, 0.9, 0.7, 0.2)))
        parts.append(Part('BrakeLightsFake', (0, self.tail_y, self.tail_z), self.brake_fake,
                          emissive=(1.0, 0.08, 0.05), colour=(1, 0.2, 0.2, 1)))
        hx, hy, hz = self.head_x, self.head_y, self.head_z + 0.1
        parts.append(Part('HeadLights', (0, hy, hz)))
        for side, s in (('Left', -1), ('Right', 1)):
            parts.append(Part(f'HeadLights/{side}', (s * hx, hy, hz),
                              light=('spot', 1.0, 0.95, 0.8, 0.7, 20, 44, 0, -0.22, 1)))
        parts.append(Part('Lights', (0, 0, 0)))
        parts.append(Part('Lights/Key', (2.6, height + 3.2, self.zf + 2.2),
                          light=('spot', 1.0, 0.97, 0.9, 1.6, 14, 60, -0.45, -0.7, -0.55)))
        parts.append(Part('Lights/Fill', (-2.8, height + 2.6, self.zr - 2.0),
                          light=('spot', 0.75, 0.85, 1.0, 1.0, 13, 70, 0.5, -0.6, 0.6)))
        parts.append(Part('Triggers', (0, 0, 0)))
        y = height * 0.5
        depth = 0.5
        parts.append(Part('Triggers/Front', (0, y, self.zf - depth / 2), box=(self.W * 0.9, height * 0.7, depth)))
        parts.append(Part('Triggers/Back', (0, y, self.zr + depth / 2), box=(self.W * 0.9, height * 0.7, depth)))
        side_len = self.L * 0.6
        parts.append(Part('Triggers/Left', (-self.hw + 0.2, y, 0), box=(0.4, height * 0.7, side_len)))
        parts.append(Part('Triggers/Right', (self.hw - 0.2, y, 0), box=(0.4, height * 0.7, side_len)))
        parts.append(Part('Smoke', (0, height * 0.75, self.zf - 0.7)))
        parts.append(Part('EngineSound', (0, height * 0.5, self.zf - 0.8)))
        parts.append(Part('BrakeSound', (0, self.r, 0)))
        parts.append(Part('WhistleSound', (0, height * 0.6, self.zf - 0.3)))
        parts.append(Part('COM', (0, self.r * 0.9, 0)))
        parts.append(Part('FrontWheelPos', (0, self.r, self.wb / 2)))
        parts.append(Part('Shadow', (0, 0.03, (self.zf + self.zr) / 2), shadow=(self.W * 1.3, self.L * 1.12)))
        parts.extend(extra_parts)
        write_obj(os.path.join(OUT, f'car_{self.name}.obj'), parts, HEADER + f"\nCar: {self.name}")


def greenhouse(car, paint, yb, yt, zrb, zfb, zft, zrt, bottom_hw, top_hw, split=0.52, pillar=0.07, glass=GLASS,
               rear_glass=True):
    """The cabin: a tapered block with windscreen, rear window and two side
    windows a side, leaving body-coloured pillars."""
    taper = lambda y: bottom_hw + (top_hw - bottom_hw) * (y - yb) / (yt - yb)  # noqa: E731
    prof = [(zrb, yb), (zfb, yb), (zft, yt), (zrt, yt)]
    faces = extrude(car.body, prof, bottom_hw, paint, taper=taper, bevel=0.05)
    centre = (0, (yb + yt) / 2, (zrb + zfb) / 2)
    panel(car.body, faces['edges'][1], glass, margin=0.08, solid_centre=centre)
    if rear_glass:
        panel(car.body, faces['edges'][3], GLASS_REAR, margin=0.09, solid_centre=centre)
    for s in (-1, 1):
        bb = (s * taper(yb), yb, zrb)
        bf = (s * taper(yb), yb, zfb)
        tf = (s * taper(yt), yt, zft)
        tr = (s * taper(yt), yt, zrt)
        # Two windows split by a B-pillar; both inset to leave the frame.
        b_split, t_split = lerp(bb, bf, split), lerp(tr, tf, split)
        gap = pillar / max(abs(zfb - zrb), 0.1)
        rear_win = [bb, lerp(bb, bf, split - gap), lerp(tr, tf, split - gap), tr]
        front_win = [lerp(bb, bf, split + gap), bf, tf, lerp(tr, tf, split + gap)]
        for win in (rear_win, front_win):
            panel(car.body, win, glass, margin=0.06, solid_centre=centre)
    return faces


def build_hatchback():
    c = Car('hatchback', 3.7, 1.7, 0.31, 2.4)
    paint = (0.93, 0.32, 0.6)
    yb, yt_low = 0.2, 0.85
    prof = [(c.zr, yb), (c.zf, yb), (c.zf, 0.62), (c.zf - 0.55, yt_low), (c.zf - 0.95, 0.9), (c.zr + 0.05, 0.92),
            (c.zr, 0.8)]
    extrude(c.body, prof, c.hw, paint, bevel=0.06, edge_colours=[TRIM])
    greenhouse(c, paint, 0.9, 1.42, c.zr + 0.12, c.zf - 1.0, c.zf - 1.75, c.zr + 0.3, c.hw - 0.06, c.hw - 0.22,
               split=0.45)
    c.arches(yb)
    c.bumpers(0.3)
    c.head_lamps(0.56, 0.48, w=0.32)
    c.tail_lamps(0.72, 0.52, w=0.26, h=0.16)
    end_rect(c.body, c.zf, -0.4, 0.4, 0.4, 0.5, TRIM)
    c.mirrors(1.0, c.zf - 1.05, paint)
    c.finish(1.42)


def build_sedan():
    c = Car('sedan', 4.5, 1.8, 0.33, 2.7)
    paint = (0.16, 0.42, 0.86)
    yb = 0.22
    prof = [(c.zr, yb), (c.zf, yb), (c.zf, 0.62), (c.zf - 0.35, 0.8), (c.zf - 1.25, 0.9), (c.zr + 0.9, 0.92),
            (c.zr + 0.15, 0.86), (c.zr, 0.72)]
    extrude(c.body, prof, c.hw, paint, bevel=0.06, edge_colours=[TRIM])
    greenhouse(c, paint, 0.91, 1.42, c.zr + 0.9, c.zf - 1.3, c.zf - 2.05, c.zr + 1.45, c.hw - 0.07, c.hw - 0.24)
    c.arches(yb)
    c.bumpers(0.32)
    c.head_lamps(0.55, 0.5, w=0.34, h=0.12)
    c.tail_lamps(0.7, 0.5, w=0.34, h=0.12)
    end_rect(c.body, c.zf, -0.42, 0.42, 0.42, 0.52, CHROME)
    c.mirrors(1.0, c.zf - 1.35, paint)
    c.finish(1.42)


def build_sports():
    c = Car('sports', 4.3, 1.9, 0.34, 2.6, front_overhang=0.95)
    paint = (0.9, 0.1, 0.12)
    stripe = (0.96, 0.96, 0.96)
    yb = 0.16
    prof = [(c.zr, yb), (c.zf, yb), (c.zf, 0.45), (c.zf - 0.45, 0.66), (c.zf - 1.7, 0.78), (c.zr + 0.7, 0.8),
            (c.zr, 0.7)]
    faces = extrude(c.body, prof, c.hw, paint, bevel=0.08, edge_colours=[TRIM])
    cab = greenhouse(c, paint, 0.78, 1.16, c.zr + 0.75, c.zf - 1.75, c.zf - 2.45, c.zr + 1.25, c.hw - 0.12,
                     c.hw - 0.33, split=0.6)
    for f in faces['edges'][2:6]:
        for x0 in (-0.32, 0.12):
            top_strip(f, x0, x0 + 0.2, stripe, c.body)
    for x0 in (-0.32, 0.12):
        top_strip(cab['edges'][2], x0, x0 + 0.2, stripe, c.body)
    # Rear wing on two struts.
    box(c.body, (0, 1.02, c.zr + 0.25), (c.W - 0.1, 0.05, 0.34), TRIM)
    for s in (-1, 1):
        box(c.body, (s * 0.6, 0.9, c.zr + 0.28), (0.06, 0.2, 0.12), TRIM)
    c.arches(yb, scale=1.15)
    c.bumpers(0.25, h=0.18)
    c.head_lamps(0.42, 0.52, w=0.36, h=0.09)
    c.tail_lamps(0.6, 0.45, w=0.42, h=0.08)
    end_rect(c.body, c.zf, -0.45, 0.45, 0.2, 0.33, ARCH)
    c.mirrors(0.88, c.zf - 1.8, paint)
    c.finish(1.16)


def build_suv():
    c = Car('suv', 4.6, 1.95, 0.4, 2.8)
    paint = (0.12, 0.62, 0.55)
    yb = 0.36
    prof = [(c.zr, yb), (c.zf, yb), (c.zf, 0.95), (c.zf - 0.5, 1.1), (c.zf - 1.15, 1.14), (c.zr + 0.05, 1.16),
            (c.zr, 1.05)]
    extrude(c.body, prof, c.hw, paint, bevel=0.07, edge_colours=[TRIM])
    cab = greenhouse(c, paint, 1.14, 1.78, c.zr + 0.1, c.zf - 1.2, c.zf - 1.85, c.zr + 0.2, c.hw - 0.06,
                     c.hw - 0.18, split=0.5)
    # Roof rails and a skid plate.
    for s in (-1, 1):
        box(c.body, (s * (c.hw - 0.3), 1.84, -0.2), (0.06, 0.06, 2.4), CHROME)
    box(c.body, (0, 0.3, c.zf + 0.05), (1.2, 0.12, 0.2), CHROME)
    # Dark cladding along the sills.
    for s in (-1, 1):
        side_rect(c.body, s * c.hw, yb, yb + 0.18, c.zr + 0.1, c.zf - 0.1, TRIM)
    c.arches(yb, scale=1.22)
    c.bumpers(0.48, h=0.26)
    c.head_lamps(0.84, 0.5, w=0.38, h=0.14)
    c.tail_lamps(0.98, 0.6, w=0.25, h=0.2)
    end_rect(c.body, c.zf, -0.45, 0.45, 0.64, 0.8, TRIM)
    c.mirrors(1.25, c.zf - 1.25, paint)
    c.finish(1.84)


def build_pickup():
    c = Car('pickup', 5.2, 1.95, 0.4, 3.2)
    paint = (0.96, 0.45, 0.1)
    yb = 0.38
    prof = [(c.zr, yb), (c.zf, yb), (c.zf, 0.98), (c.zf - 0.6, 1.1), (c.zf - 1.3, 1.12), (c.zr, 1.12)]
    extrude(c.body, prof, c.hw, paint, bevel=0.06, edge_colours=[TRIM])
    cab_r = c.zf - 2.9
    greenhouse(c, paint, 1.12, 1.8, cab_r, c.zf - 1.35, c.zf - 1.95, cab_r + 0.1, c.hw - 0.06, c.hw - 0.18,
               split=0.5)
    # The bed: a dark floor framed by body-coloured walls.
    bed_len = cab_r - c.zr - 0.1
    bed_z = c.zr + bed_len / 2 + 0.05
    box(c.body, (0, 1.13, bed_z), (c.W - 0.3, 0.02, bed_len - 0.1), (0.2, 0.18, 0.17))
    for s in (-1, 1):
        box(c.body, (s * (c.hw - 0.07), 1.3, bed_z), (0.14, 0.36, bed_len), paint)
    box(c.body, (0, 1.3, c.zr + 0.07), (c.W, 0.36, 0.14), paint)
    box(c.body, (0, 1.3, cab_r - 0.05), (c.W - 0.2, 0.36, 0.1), paint)
    for s in (-1, 1):
        side_rect(c.body, s * c.hw, yb, yb + 0.16, c.zr + 0.1, c.zf - 0.1, TRIM)
    c.arches(yb, scale=1.22)
    c.bumpers(0.5, h=0.26, colour=CHROME)
    c.head_lamps(0.86, 0.55, w=0.32, h=0.15)
    c.tail_lamps(1.3, 0.75, w=0.16, h=0.3, z=c.zr - 0.0)
    end_rect(c.body, c.zf, -0.5, 0.5, 0.66, 0.86, TRIM)
    c.mirrors(1.25, c.zf - 1.4, paint)
    c.finish(1.8)


def build_van():
    c = Car('van', 4.9, 1.95, 0.36, 3.0, front_overhang=0.85)
    paint = (0.94, 0.95, 0.97)
    band = (0.14, 0.45, 0.85)
    yb = 0.3
    prof = [(c.zr, yb), (c.zf, yb), (c.zf, 0.85), (c.zf - 0.45, 1.0), (c.zr, 1.0)]
    extrude(c.body, prof, c.hw, paint, bevel=0.06, edge_colours=[TRIM])
    # A tall box cabin over the whole length, with a raked windscreen.
    yt = 2.1
    taper = lambda y: c.hw - 0.05 - 0.08 * (y - 1.0) / (yt - 1.0)  # noqa: E731
    prof2 = [(c.zr + 0.02, 1.0), (c.zf - 0.5, 1.0), (c.zf - 1.25, yt), (c.zr + 0.08, yt)]
    faces = extrude(c.body, prof2, c.hw, paint, taper=taper, bevel=0.07)
    centre = (0, 1.5, 0)
    panel(c.body, faces['edges'][1], GLASS, margin=0.09, solid_centre=centre)
    for s in (-1, 1):
        # Cab door window, then a blind panel and a small rear window.
        zf_door = c.zf - 0.75
        x = s * taper(1.55)
        side_rect(c.body, x, 1.12, 1.8, zf_door - 0.75, zf_door - 0.1, GLASS)
        side_rect(c.body, x, 1.12, 1.8, c.zr + 0.3, c.zr + 1.3, GLASS)
        side_rect(c.body, s * c.hw, 0.62, 0.8, c.zr + 0.1, c.zf - 0.1, band)
        side_rect(c.body, s * taper(1.0), 1.0, 1.06, c.zr + 0.1, c.zf - 0.55, band)
    end_rect(c.body, c.zr + 0.02, -0.7, 0.7, 1.2, 1.8, GLASS_REAR)
    c.arches(yb)
    c.bumpers(0.38, h=0.24)
    c.head_lamps(0.72, 0.52, w=0.34, h=0.15)
    c.tail_lamps(1.15, 0.78, w=0.14, h=0.42, z=c.zr + 0.02)
    end_rect(c.body, c.zf, -0.45, 0.45, 0.54, 0.72, TRIM)
    c.mirrors(1.35, c.zf - 0.8, TRIM)
    c.finish(2.1)


def build_truck():
    c = Car('truck', 6.8, 2.3, 0.5, 4.0, front_overhang=1.1, wheel_width=0.36)
    cab_paint = (0.82, 0.12, 0.14)
    cargo = (0.92, 0.9, 0.84)
    yb = 0.5
    # Chassis rails under everything.
    box(c.body, (0, 0.62, (c.zf + c.zr) / 2 - 0.1), (1.2, 0.26, c.L - 0.4), (0.12, 0.12, 0.13))
    cab_r = c.zf - 2.0
    prof = [(cab_r, yb), (c.zf, yb), (c.zf, 1.5), (c.zf - 0.2, 2.7), (cab_r, 2.75)]
    faces = extrude(c.body, prof, c.hw, cab_paint, bevel=0.08, edge_colours=[TRIM])
    centre = (0, 1.6, (cab_r + c.zf) / 2)
    # Windscreen on the upper front face.
    win = [(-c.hw + 0.2, 1.75, c.zf - 0.06), (c.hw - 0.2, 1.75, c.zf - 0.06), (c.hw - 0.2, 2.55, c.zf - 0.17),
           (-c.hw + 0.2, 2.55, c.zf - 0.17)]
    panel(c.body, win, GLASS, lift=0.05, solid_centre=centre)
    for s in (-1, 1):
        side_rect(c.body, s * c.hw, 1.7, 2.45, cab_r + 0.9, c.zf - 0.35, GLASS)
        side_rect(c.body, s * c.hw, 0.9, 1.05, cab_r + 0.1, c.zf - 0.1, (0.95, 0.95, 0.95))
    # Grille and a sun visor.
    end_rect(c.body, c.zf, -0.7, 0.7, 0.95, 1.45, TRIM)
    for k in range(4):
        end_rect(c.body, c.zf, -0.66, 0.66, 1.0 + k * 0.11, 1.04 + k * 0.11, CHROME, lift=0.01)
    box(c.body, (0, 2.72, c.zf - 0.15), (c.W - 0.1, 0.06, 0.35), TRIM)
    # Cargo box with a coloured band and dark rear doors.
    box_len = cab_r - c.zr - 0.2
    box(c.body, (0, 2.0, c.zr + box_len / 2), (c.W + 0.1, 2.5, box_len), cargo)
    for s in (-1, 1):
        side_rect(c.body, s * (c.hw + 0.05), 2.6, 2.9, c.zr + 0.2, c.zr + box_len - 0.2, cab_paint)
        side_rect(c.body, s * (c.hw + 0.05), 0.78, 0.9, c.zr + 0.1, c.zr + box_len - 0.1, (0.3, 0.3, 0.32))
    end_rect(c.body, c.zr, -1.1, -0.03, 0.9, 3.1, shade(cargo, 0.85))
    end_rect(c.body, c.zr, 0.03, 1.1, 0.9, 3.1, shade(cargo, 0.85))
    # Fuel tanks and step.
    for s in (-1, 1):
        box(c.body, (s * 0.85, 0.62, cab_r - 0.6), (0.5, 0.45, 0.9), CHROME)
    c.arches(0.55, scale=1.15)
    box(c.body, (0, 0.6, c.zf + 0.04), (c.W + 0.06, 0.32, 0.2), CHROME)
    box(c.body, (0, 0.65, c.zr - 0.05), (c.W, 0.2, 0.14), TRIM)
    c.head_lamps(0.68, 0.75, w=0.3, h=0.16, z=c.zf + 0.14)
    c.tail_lamps(0.75, 0.7, w=0.3, h=0.14, z=c.zr - 0.12)
    c.finish(3.25)


def build_bus():
    c = Car('bus', 9.5, 2.5, 0.5, 5.6, front_overhang=2.0, wheel_width=0.34)
    paint = (0.99, 0.78, 0.1)
    band = (0.15, 0.15, 0.18)
    yb = 0.42
    yt = 3.0
    prof = [(c.zr, yb), (c.zf, yb), (c.zf, 2.8), (c.zf - 0.25, yt), (c.zr + 0.2, yt), (c.zr, 2.85)]
    faces = extrude(c.body, prof, c.hw, paint, bevel=0.1, edge_colours=[TRIM])
    roof = faces['edges'][4]
    top_strip(roof, -0.9, 0.9, (0.95, 0.95, 0.92), c.body)
    # A window band along each side, split into panes.
    for s in (-1, 1):
        x = s * c.hw
        side_rect(c.body, x, 1.45, 2.55, c.zr + 0.4, c.zf - 0.2, band)
        pane = 0.95
        z = c.zr + 0.5
        while z + pane < c.zf - 1.2:
            side_rect(c.body, x, 1.55, 2.45, z, z + pane - 0.12, GLASS, lift=0.012)
            z += pane
        # The door at the front right, the driver's window at the front left.
        if s > 0:
            side_rect(c.body, x, 0.5, 2.5, c.zf - 1.15, c.zf - 0.3, GLASS, lift=0.012)
        else:
            side_rect(c.body, x, 1.55, 2.45, c.zf - 1.15, c.zf - 0.3, GLASS, lift=0.012)
        side_rect(c.body, x, 0.95, 1.1, c.zr + 0.2, c.zf - 1.3, band)
    end_rect(c.body, c.zf, -c.hw + 0.15, c.hw - 0.15, 1.5, 2.6, GLASS)
    end_rect(c.body, c.zf, -0.8, 0.8, 2.65, 2.85, (0.1, 0.1, 0.1))
    end_rect(c.body, c.zf, -0.78, 0.78, 2.69, 2.81, (1.0, 0.6, 0.1), lift=0.01)
    end_rect(c.body, c.zr, -c.hw + 0.3, c.hw - 0.3, 1.8, 2.6, GLASS_REAR)
    c.arches(yb, scale=1.15)
    c.bumpers(0.55, h=0.3)
    c.head_lamps(0.95, 0.8, w=0.3, h=0.18)
    c.tail_lamps(1.1, 0.85, w=0.25, h=0.3)
    c.mirrors(2.3, c.zf + 0.1, band)
    c.finish(3.0)


def build_police():
    c = Car('police', 4.6, 1.82, 0.34, 2.75)
    paint = (0.08, 0.09, 0.12)
    white = (0.95, 0.96, 0.98)
    yb = 0.22
    prof = [(c.zr, yb), (c.zf, yb), (c.zf, 0.64), (c.zf - 0.35, 0.82), (c.zf - 1.25, 0.92), (c.zr + 0.9, 0.94),
            (c.zr + 0.15, 0.88), (c.zr, 0.74)]
    extrude(c.body, prof, c.hw, paint, bevel=0.06, edge_colours=[TRIM])
    greenhouse(c, white, 0.93, 1.44, c.zr + 0.9, c.zf - 1.3, c.zf - 2.05, c.zr + 1.45, c.hw - 0.07, c.hw - 0.24)
    # White doors with a blue stripe: the livery.
    for s in (-1, 1):
        side_rect(c.body, s * c.hw, 0.3, 0.9, c.zr + 1.0, c.zf - 1.2, white)
        side_rect(c.body, s * c.hw, 0.52, 0.62, c.zr + 0.2, c.zf - 0.2, (0.1, 0.3, 0.85), lift=0.01)
    box(c.body, (0, 0.45, c.zf + 0.12), (1.2, 0.3, 0.08), TRIM)  # push bar
    c.arches(yb)
    c.bumpers(0.32)
    c.head_lamps(0.56, 0.5, w=0.34, h=0.12)
    c.tail_lamps(0.72, 0.5, w=0.34, h=0.12)
    end_rect(c.body, c.zf, -0.42, 0.42, 0.43, 0.53, TRIM)
    c.mirrors(1.02, c.zf - 1.35, paint)
    # Light bar on the roof: a dark base with a red and a blue lamp.
    roof_y = 1.44
    roof_z = (c.zr + 1.45 + c.zf - 2.05) / 2
    box(c.body, (0, roof_y + 0.04, roof_z), (1.2, 0.08, 0.28), TRIM)
    red, blue = Mesh(), Mesh()
    box(red, (-0.3, roof_y + 0.14, roof_z), (0.5, 0.13, 0.24), (1, 1, 1))
    box(blue, (0.3, roof_y + 0.14, roof_z), (0.5, 0.13, 0.24), (1, 1, 1))
    extra = [
        Part('SpecialLights', (0, roof_y + 0.14, roof_z)),
        Part('SpecialLights/Red', (-0.3, roof_y + 0.14, roof_z), red, colour=(1, 0.15, 0.12, 1),
             emissive=(1.0, 0.08, 0.05), light=('point', 1.0, 0.1, 0.05, 1.4, 8)),
        Part('SpecialLights/Blue', (0.3, roof_y + 0.14, roof_z), blue, colour=(0.2, 0.35, 1, 1),
             emissive=(0.1, 0.3, 1.0), light=('point', 0.15, 0.3, 1.0, 1.4, 8)),
    ]
    c.finish(1.6, extra)


# --- road ----------------------------------------------------------------

SEGMENT_LENGTH = 50.0
ROAD_HALF = 4.6      # asphalt edge
SHOULDER = 6.6       # gravel ends, grass starts
GRASS_HALF = 70.0

LOOKS = {
    'day': dict(asphalt=(0.33, 0.34, 0.38), asphalt2=(0.315, 0.325, 0.365), line=(0.96, 0.96, 0.94),
                centre=(0.98, 0.84, 0.22), shoulder=(0.66, 0.6, 0.48), grass=(0.45, 0.72, 0.32),
                grass2=(0.4, 0.66, 0.3), leaves=[(0.25, 0.6, 0.26), (0.38, 0.7, 0.28), (0.2, 0.5, 0.3)],
                trunk=(0.5, 0.33, 0.2), rock=(0.6, 0.6, 0.62), pole=(0.55, 0.57, 0.6), lamp_on=False,
                rail=(0.78, 0.8, 0.84), hill=(0.36, 0.6, 0.34), flowers=(0.98, 0.9, 0.4)),
    'dusk': dict(asphalt=(0.32, 0.29, 0.34), asphalt2=(0.305, 0.28, 0.325), line=(0.95, 0.9, 0.85),
                 centre=(1.0, 0.75, 0.25), shoulder=(0.62, 0.5, 0.42), grass=(0.62, 0.6, 0.3),
                 grass2=(0.56, 0.52, 0.28), leaves=[(0.92, 0.5, 0.18), (0.82, 0.3, 0.2), (0.95, 0.7, 0.25)],
                 trunk=(0.42, 0.26, 0.18), rock=(0.58, 0.5, 0.52), pole=(0.45, 0.42, 0.48), lamp_on=True,
                 rail=(0.75, 0.7, 0.72), hill=(0.55, 0.42, 0.4), flowers=(0.95, 0.45, 0.6)),
    'night': dict(asphalt=(0.2, 0.21, 0.27), asphalt2=(0.19, 0.2, 0.26), line=(0.85, 0.88, 0.95),
                  centre=(0.95, 0.8, 0.3), shoulder=(0.3, 0.3, 0.36), grass=(0.16, 0.32, 0.3),
                  grass2=(0.14, 0.28, 0.28), leaves=[(0.1, 0.3, 0.3), (0.14, 0.38, 0.32), (0.1, 0.26, 0.36)],
                  trunk=(0.25, 0.2, 0.2), rock=(0.35, 0.36, 0.42), pole=(0.4, 0.42, 0.5), lamp_on=True,
                  rail=(0.6, 0.62, 0.7), hill=(0.12, 0.22, 0.28), flowers=(0.5, 0.7, 1.0)),
}


def quad_xz(m, x0, x1, z0, z1, y, colour):
    m.face([(x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0)], colour, outward=('dir', (0, 1, 0)))


def pine(m, x, z, h, rng, leaves, trunk):
    prism_y(m, (x, 0, z), 0.18 * h / 4, h * 0.3, 5, trunk)
    col = leaves[rng.randrange(len(leaves))]
    for k, (y0, r, hh) in enumerate(((0.22, 0.32, 0.45), (0.45, 0.25, 0.38), (0.66, 0.17, 0.34))):
        prism_y(m, (x, h * y0, z), r * h, hh * h, 7, shade(col, 0.9 + 0.08 * k), top_radius=0.0, phase=rng.random())


def round_tree(m, x, z, h, rng, leaves, trunk):
    prism_y(m, (x, 0, z), 0.05 * h, h * 0.5, 5, trunk, top_radius=0.035 * h)
    col = leaves[rng.randrange(len(leaves))]
    blob(m, (x, h * 0.62, z), (h * 0.3, h * 0.33, h * 0.3), col, rng, jitter=0.18)
    if rng.random() < 0.6:
        blob(m, (x + h * 0.15, h * 0.5, z + h * 0.1), (h * 0.2, h * 0.2, h * 0.2), shade(col, 1.08), rng)


def lamp_post(m, glow, x, z, pal, side):
    """A street lamp on the verge at x, leaning its arm over the road."""
    prism_y(m, (x, 0, z), 0.09, 5.6, 6, pal['pole'])
    arm_x = x - side * 1.2
    box(m, ((x + arm_x) / 2, 5.55, z), (1.3, 0.08, 0.08), pal['pole'])
    box(m, (arm_x, 5.5, z), (0.55, 0.14, 0.3), shade(pal['pole'], 0.8))
    glow_col = (1.0, 0.85, 0.55) if pal['lamp_on'] else (0.85, 0.85, 0.8)
    box(glow, (arm_x, 5.41, z), (0.45, 0.05, 0.22), glow_col)
    return (arm_x, 5.3, z)


def guard_rail(m, x, z0, z1, pal):
    post = shade(pal['rail'], 0.7)
    z = z0
    while z <= z1 + 1e-6:
        box(m, (x, 0.35, z), (0.1, 0.7, 0.1), post)
        z += 2.5
    s = 1 if x > 0 else -1
    box(m, (x - s * 0.07, 0.55, (z0 + z1) / 2), (0.05, 0.26, z1 - z0 + 0.2), pal['rail'])


def build_road(look):
    pal = LOOKS[look]
    rng = random.Random({'day': 11, 'dusk': 23, 'night': 37}[look])
    L = SEGMENT_LENGTH
    road, verge, props, glow = Mesh(), Mesh(), Mesh(), Mesh()
    # Asphalt in slightly varied slabs so it is not one flat grey.
    slabs = 6  # even, so the two tones keep alternating across the joins of pieces
    for k in range(slabs):
        z0, z1 = L * k / slabs, L * (k + 1) / slabs
        quad_xz(road, -ROAD_HALF, ROAD_HALF, z0, z1, 0.0, pal['asphalt'] if k % 2 == 0 else pal['asphalt2'])
    # Markings: solid edge lines, a dashed centre line.
    for s in (-1, 1):
        x = s * (ROAD_HALF - 0.35)
        quad_xz(road, x - 0.09, x + 0.09, 0, L, 0.012, pal['line'])
    dash, gap = 3.0, 2.0
    z = 1.0
    while z + dash <= L:
        quad_xz(road, -0.09, 0.09, z, z + dash, 0.012, pal['centre'])
        z += dash + gap
    # Verges: a kerb, gravel shoulders and grass.
    for s in (-1, 1):
        a, b = sorted((s * ROAD_HALF, s * (ROAD_HALF + 0.25)))
        box(road, ((a + b) / 2, 0.03, L / 2), (b - a, 0.08, L), shade(pal['line'], 0.85))
        a, b = sorted((s * (ROAD_HALF + 0.25), s * SHOULDER))
        quad_xz(verge, a, b, 0, L, -0.01, pal['shoulder'])
        # Grass in strips of two tones.
        x0 = SHOULDER
        k = 0
        while x0 < GRASS_HALF:
            x1 = min(GRASS_HALF, x0 + (3.0 if k == 0 else 8.0))
            a, b = sorted((s * x0, s * x1))
            quad_xz(verge, a, b, 0, L, -0.02, pal['grass'] if k % 2 == 0 else pal['grass2'])
            x0, k = x1, k + 1
    # Guard rails along parts of both sides.
    for s in (-1, 1):
        guard_rail(props, s * (SHOULDER + 0.4), 4.0, 22.0, pal)
    # Trees, bushes and rocks beyond the rails, thicker further out.
    for s in (-1, 1):
        for i in range(34):
            x = s * (SHOULDER + 2.5 + rng.random() ** 1.5 * 30.0)
            z = rng.uniform(0.5, L - 0.5)
            h = rng.uniform(3.5, 7.0)
            (pine if rng.random() < 0.55 else round_tree)(props, x, z, h, rng, pal['leaves'], pal['trunk'])
        for i in range(12):
            x = s * rng.uniform(SHOULDER + 1.0, 16.0)
            z = rng.uniform(0.5, L - 0.5)
            blob(props, (x, 0.25, z), (0.6, 0.45, 0.6), shade(pal['leaves'][0], 1.1), rng, jitter=0.2)
        for i in range(3):
            x = s * rng.uniform(SHOULDER + 0.8, 12.0)
            z = rng.uniform(0.5, L - 0.5)
            blob(props, (x, 0.1, z), (0.5, 0.35, 0.45), pal['rock'], rng, jitter=0.25, detail=0)
        for i in range(10):
            x = s * rng.uniform(SHOULDER + 0.5, 10.0)
            z = rng.uniform(0.5, L - 0.5)
            box(props, (x, 0.08, z), (0.14, 0.16, 0.14), pal['flowers'])
    # Low hills far out, to close the horizon.
    for s in (-1, 1):
        for i in range(3):
            x = s * rng.uniform(38.0, 60.0)
            z = L * (i + 0.5) / 3 + rng.uniform(-5, 5)
            blob(props, (x, -1.0, z), (rng.uniform(9, 14), rng.uniform(4, 8), rng.uniform(9, 13)), pal['hill'], rng,
                 jitter=0.1, detail=1, tint=0.06)
    # Street lamps at both ends of the segment, one a side.
    light_parts = []
    for k, (s, z) in enumerate(((1, 12.0), (-1, 37.0))):
        at = lamp_post(props, glow, s * (SHOULDER - 0.6), z, pal, s)
        if pal['lamp_on']:
            light_parts.append(Part(f'Lamps/Light{k}', at, light=('point', 1.0, 0.8, 0.5, 2.0, 16)))
    # Reflector posts every 10 units on the shoulders.
    for s in (-1, 1):
        for z in range(5, int(L), 10):
            box(props, (s * (ROAD_HALF + 0.8), 0.45, z), (0.1, 0.9, 0.1), (0.95, 0.95, 0.95))
            box(glow, (s * (ROAD_HALF + 0.8), 0.8, z - s * 0.055), (0.08, 0.12, 0.01), (1.0, 0.55, 0.1))

    lamp_emissive = (1.0, 0.82, 0.5) if pal['lamp_on'] else (0.0, 0.0, 0.0)
    parts = [
        Part('Road', (0, 0, 0), road),
        Part('Verge', (0, 0, 0), verge),
        Part('Props', (0, 0, 0), props),
        Part('Lamps', (0, 0, 0), glow, emissive=lamp_emissive if pal['lamp_on'] else (0.35, 0.2, 0.05)),
    ]
    parts += light_parts
    parts.append(Part('Waypoints', (0, 0, 0)))
    parts.append(Part('Waypoints/Up', (0, 0, 0)))
    parts.append(Part('Waypoints/Down', (0, 0, 0)))
    for i, z in enumerate((0.0, L)):
        parts.append(Part(f'Waypoints/Up/P{i}', (2.0, 0.0, z)))
    for i, z in enumerate((L, 0.0)):
        parts.append(Part(f'Waypoints/Down/P{i}', (-2.0, 0.0, z)))
    parts.append(Part('End', (0, 0, L)))
    write_obj(os.path.join(OUT, f'road_{look}.obj'), parts,
              HEADER + f"\nRoad segment, look '{look}': {L:g} long along +z from z = 0; lanes at x = -2 and 2.")


# --- gem and finish line ---------------------------------------------------


def build_gem():
    m = Mesh()
    top, girdle, crown, pav = 0.35, 0.0, 0.18, -0.55
    n = 8
    r_girdle, r_table = 0.45, 0.26
    table = [(r_table * math.cos(2 * math.pi * (i + 0.5) / n), top, r_table * math.sin(2 * math.pi * (i + 0.5) / n))
             for i in range(n)]
    ring = [(r_girdle * math.cos(2 * math.pi * i / n), girdle + crown * 0.0, r_girdle * math.sin(2 * math.pi * i / n))
            for i in range(n)]
    c = (0, 0, 0)
    cols = [(0.35, 0.95, 1.0), (0.2, 0.75, 1.0), (0.5, 1.0, 1.0), (0.25, 0.6, 0.95)]
    m.face(table, (0.75, 1.0, 1.0), outward=c)
    for i in range(n):
        j = (i + 1) % n
        m.face([ring[i], ring[j], table[i]], cols[i % 4], outward=c)
        m.face([table[i], table[i - 1], ring[i]], cols[(i + 1) % 4], outward=c)
        m.face([ring[i], ring[j], (0, pav, 0)], shade(cols[(i + 2) % 4], 0.8), outward=c)
    parts = [Part('Gem', (0, 0, 0), m, emissive=(0.05, 0.35, 0.45)),
             Part('Shadow', (0, -0.95, 0), shadow=(0.5, 0.5))]
    write_obj(os.path.join(OUT, 'gem.obj'), parts, HEADER + "\nGem: centred on its origin, about 0.9 across.")


def build_finish_line():
    m = Mesh()
    banner = Mesh()
    # Checkered stripe across the road.
    squares = 16
    size = 2 * ROAD_HALF / squares
    for row in range(2):
        for i in range(squares):
            x0 = -ROAD_HALF + i * size
            col = (0.95, 0.95, 0.95) if (i + row) % 2 == 0 else (0.08, 0.08, 0.1)
            quad_xz(m, x0, x0 + size, row * size - size, row * size, 0.015, col)
    # Two posts and an arch banner over the road.
    post = (0.85, 0.15, 0.2)
    for s in (-1, 1):
        box(m, (s * (ROAD_HALF + 0.9), 2.8, 0), (0.35, 5.6, 0.35), post)
    box(m, (0, 5.3, 0), (2 * ROAD_HALF + 2.2, 1.0, 0.3), post)
    n = 18
    w = (2 * ROAD_HALF + 1.2) / n
    for row in range(2):
        for i in range(n):
            x0 = -(ROAD_HALF + 0.6) + i * w
            col = (0.97, 0.97, 0.97) if (i + row) % 2 == 0 else (0.06, 0.06, 0.08)
            for z, d in ((-0.16, -1), (0.16, 1)):
                y0 = 4.9 + row * 0.4
                m.face([(x0, y0, z), (x0 + w, y0, z), (x0 + w, y0 + 0.4, z), (x0, y0 + 0.4, z)], col,
                       outward=('dir', (0, 0, d)))
    for s in (-1, 1):
        box(banner, (s * (ROAD_HALF + 0.9), 5.95, 0), (0.3, 0.3, 0.3), (1, 1, 1))
    parts = [Part('FinishLine', (0, 0, 0), m),
             Part('Beacons', (0, 5.95, 0), banner, emissive=(1.0, 0.85, 0.3))]
    write_obj(os.path.join(OUT, 'finish_line.obj'), parts,
              HEADER + "\nFinish line: across the road at z = 0, the banner over it.")


# --- garage ----------------------------------------------------------------


def build_lock():
    """A padlock that hovers over a locked car in the garage."""
    m = Mesh()
    gold, dark = (0.98, 0.76, 0.2), (0.55, 0.38, 0.08)
    box(m, (0, 0.0, 0), (0.9, 0.72, 0.32), gold)
    box(m, (0, 0.02, -0.17), (0.14, 0.26, 0.02), dark)  # keyhole on the face towards the camera
    steel = (0.85, 0.87, 0.9)
    n, r, t = 9, 0.3, 0.1
    for i in range(n):
        a0, a1 = math.pi * i / n, math.pi * (i + 1) / n
        mid = (a0 + a1) / 2
        x, y = r * math.cos(mid), 0.36 + r * math.sin(mid)
        seg = 2 * r * math.sin((a1 - a0) / 2) + 0.02
        piece = Mesh()
        box(piece, (0, 0, 0), (seg, t, t), steel)
        ca, sa = math.cos(mid + math.pi / 2), math.sin(mid + math.pi / 2)
        m.extend(piece.transformed(lambda p, ca=ca, sa=sa, x=x, y=y: (p[0] * ca - p[1] * sa + x, p[0] * sa + p[1] * ca + y, p[2])))
    for sx in (-r, r):
        box(m, (sx, 0.36, 0), (t, 0.12, t), steel)
    parts = [Part('Padlock', (0, 0, 0), m, emissive=(0.25, 0.16, 0.02))]
    write_obj(os.path.join(OUT, 'lock.obj'), parts, HEADER + "\nPadlock: body centred on its origin, shackle up.")


def build_turntable():
    """The round stand each garage car sits on."""
    m = Mesh()
    prism_y(m, (0, 0, 0), 2.9, 0.14, 32, (0.16, 0.17, 0.2), top_colour=(0.24, 0.25, 0.3))
    rim = Mesh()
    prism_y(rim, (0, 0, 0), 3.0, 0.06, 32, (0.2, 0.75, 1.0))
    parts = [Part('Stand', (0, 0, 0), m), Part('Rim', (0, 0, 0), rim, emissive=(0.1, 0.45, 0.7))]
    write_obj(os.path.join(OUT, 'turntable.obj'), parts, HEADER + "\nGarage stand: a disc 5.8 across on y = 0.")


def main():
    os.makedirs(OUT, exist_ok=True)
    for build in (build_hatchback, build_sedan, build_sports, build_suv, build_pickup, build_van, build_truck,
                  build_bus, build_police):
        build()
    for look in LOOKS:
        build_road(look)
    build_gem()
    build_finish_line()
    build_lock()
    build_turntable()
    names = sorted(os.listdir(OUT))
    print(f"gen_models: wrote {len(names)} models to {os.path.normpath(OUT)}")


if __name__ == '__main__':
    main()
