#!/usr/bin/env python3
"""Writes the content the browser's page carries, at the sizes a phone needs:
    pack_web_content.py CONTENT MODEL_CACHE PICTURES OUT
OUT/content is CONTENT with
  - every OBJ model replaced by its model cache (MODEL_CACHE/models/X.obj.mesh,
    written by the desktop build's kestrova-bake-meshes), which the game reads
    without parsing text; a cache that is not of exactly that OBJ stops the
    packing (rebuild the desktop build),
  - every WAV sound as Ogg Vorbis (oggenc), unless the WAV is smaller,
  - the fonts without their hinting programs and glyph names, which our
    rasteriser never reads, and with the scripts our text can show: Latin,
    Greek, Cyrillic, punctuation and symbols (pyftsubset);
OUT/pictures is PICTURES with every PNG reduced to a palette (pngquant), kept
as it is when the palette would show, and the pictures drawn small (cars'
cards) at the size a phone screen shows them.
"""
import shutil
import struct
import subprocess
import sys
import zlib
from pathlib import Path

OGG_QUALITY = "3"
# What the fonts keep: the letters of Latin, Greek and Cyrillic scripts,
# punctuation, currency, arrows, and the few symbols a name or the interface
# uses. The rest of their coverage (other scripts, mathematics, shapes and
# dingbats) was two thirds of their size.
FONT_RANGES = ",".join([
    "U+0000-036F",  # Latin, Latin-1, Extended-A/B, IPA, modifier letters, combining marks
    "U+0370-03FF",  # Greek
    "U+0400-04FF",  # Cyrillic
    "U+1E00-1EFF",  # Latin Extended Additional
    "U+2000-209F",  # punctuation, superscripts and subscripts
    "U+20A0-20CF",  # currency
    "U+2100-214F",  # letterlike symbols
    "U+2190-21FF",  # arrows
    "U+2212", "U+221E",  # minus, infinity
    "U+2605-2606", "U+2660-2667", "U+2713-2717",  # stars, card suits, ticks and crosses
    "U+FB00-FB06", "U+FFFD",
])
PICTURE_QUALITY = "80-100"
# Pictures drawn smaller than they are rendered, and the scale they are packed
# at: a car's card shows it at most 70 interface units tall, 152 pixels on a
# 1170-pixel-wide phone screen, which 2/3 of its 272 rows still covers.
PICTURE_SCALES = {"CarImgs": (2, 3)}

MASK = (1 << 64) - 1
K = 0x9E3779B97F4A7C15


def model_hash(data):
    """The model cache's hash of an OBJ's bytes (engine/render/ModelCache.cpp)."""
    h = 0x6A09E667F3BCC909 ^ ((len(data) * K) & MASK)
    whole = len(data) // 8 * 8
    for (w,) in struct.iter_unpack("<Q", data[:whole]):
        h = ((((h << 27) | (h >> 37)) & MASK) ^ w) * K & MASK
    for b in data[whole:]:
        h = ((h ^ b) * K) & MASK
    h ^= h >> 32
    h = (h * K) & MASK
    return h ^ (h >> 29)


def cache_of(obj, cache):
    if not cache.is_file():
        sys.exit(f"pack_web_content: no model cache {cache} for {obj}: build the desktop build (make build)")
    head = cache.read_bytes()[:24]
    text = obj.read_bytes()
    if len(head) < 24 or head[:4] != b"KMCA" or struct.unpack("<QQ", head[8:24]) != (len(text), model_hash(text)):
        sys.exit(f"pack_web_content: {cache} is not a cache of {obj} as it is now: rebuild the desktop build (make build)")
    return cache


def run(*command):
    subprocess.run(command, check=True)


def pack_sound(wav, out):
    ogg = out.with_suffix(".ogg")
    run("oggenc", "-Q", "-q", OGG_QUALITY, "-o", str(ogg), str(wav))
    if ogg.stat().st_size >= wav.stat().st_size:
        ogg.unlink()
        shutil.copyfile(wav, out)


def pack_font(ttf, out):
    run("pyftsubset", str(ttf), f"--unicodes={FONT_RANGES}", "--no-hinting", "--layout-features=kern",
        "--name-IDs=", "--drop-tables+=GSUB,FFTM,MATH", f"--output-file={out}")


def read_png(path):
    """Width, height and RGBA rows of an 8-bit RGBA, non-interlaced PNG (as the game writes them)."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"pack_web_content: {path} is not a PNG")
    at, idat, head = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if not head or head[2:] != (8, 6, 0, 0, 0):
        sys.exit(f"pack_web_content: {path} is not an 8-bit RGBA PNG without interlacing")
    width, height = head[0], head[1]
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def area_weights(source, target):
    """For each target pixel, the (source pixel, share) pairs its area covers."""
    step, weights = source / target, []
    for t in range(target):
        start, end, pairs = t * step, (t + 1) * step, []
        for s in range(int(start), min(source, int(end) + 1)):
            share = min(end, s + 1) - max(start, s)
            if share > 1e-9:
                pairs.append((s, share / step))
        weights.append(pairs)
    return weights


def scale_png(png, out, scale):
    """The picture at `scale` (a fraction), each pixel the area average of those it covers."""
    width, height, rows = read_png(png)
    w, h = width * scale[0] // scale[1], height * scale[0] // scale[1]
    across, down = area_weights(width, w), area_weights(height, h)
    narrow = []
    for row in rows:
        line = []
        for pairs in across:
            for c in range(4):
                line.append(sum(row[s * 4 + c] * share for s, share in pairs))
        narrow.append(line)
    result = []
    for pairs in down:
        result.append(bytearray(min(255, int(sum(narrow[s][i] * share for s, share in pairs) + 0.5))
                                for i in range(w * 4)))
    write_png(out, w, h, result)


def pack_picture(png, out):
    scale = PICTURE_SCALES.get(png.parent.name)
    if scale:
        scale_png(png, out, scale)
        png = out
    # No dithering: on these flat-shaded pictures it only adds noise (and
    # bytes). pngquant exits 99 when no palette reaches the quality: keep the
    # picture as it is.
    result = subprocess.run(["pngquant", "--speed", "1", "--quality", PICTURE_QUALITY, "--nofs", "--strip",
                             "--force", "--output", str(out), str(png)])
    if result.returncode == 99:
        if png != out:
            shutil.copyfile(png, out)
    elif result.returncode != 0:
        sys.exit(f"pack_web_content: pngquant failed on {png}")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    content, caches, pictures, out = (Path(a) for a in sys.argv[1:])
    if out.exists():
        shutil.rmtree(out)
    for source in sorted(content.rglob("*")):
        if source.is_dir():
            continue
        relative = source.relative_to(content)
        target = out / "content" / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        if source.suffix == ".obj":
            shutil.copyfile(cache_of(source, caches / (str(relative) + ".mesh")), str(target) + ".mesh")
        elif source.suffix == ".wav":
            pack_sound(source, target)
        elif source.suffix == ".ttf":
            pack_font(source, target)
        else:
            shutil.copyfile(source, target)
    for source in sorted(pictures.rglob("*")):
        if source.is_dir():
            continue
        target = out / "pictures" / source.relative_to(pictures)
        target.parent.mkdir(parents=True, exist_ok=True)
        if source.suffix == ".png":
            pack_picture(source, target)
        else:
            shutil.copyfile(source, target)


if __name__ == "__main__":
    main()
