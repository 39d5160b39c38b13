#!/usr/bin/env python3
"""Packs the PNG pictures of a folder again at zlib's best compression, in place.

The pixels, the filters and every other chunk stay as they were: only the IDAT stream is deflated
again (into one chunk), and a file is rewritten only when that makes it smaller. The browser build
runs it on its bundle, since a phone downloads every picture before the title.
Usage: deflate_pngs.py FOLDER   (prints the number of files and bytes saved)
"""
import pathlib
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def deflate_again(path):
    """Bytes saved on this file (0 when it is not a PNG we can read or is already at its best)."""
    data = path.read_bytes()
    if not data.startswith(SIGNATURE):
        return 0
    chunks, pos = [], len(SIGNATURE)
    while pos + 12 <= len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        chunks.append((kind, data[pos + 8:pos + 8 + length]))
        pos += 12 + length
    streams = [body for kind, body in chunks if kind == b"IDAT"]
    if not streams:
        return 0
    try:
        pixels = zlib.decompress(b"".join(streams))
    except zlib.error:
        print(f"deflate_pngs: {path} has a broken picture stream; left as it is", file=sys.stderr)
        return 0
    best = zlib.compress(pixels, 9)
    if len(best) >= sum(len(s) for s in streams):
        return 0
    out, written = [SIGNATURE], False
    for kind, body in chunks:
        if kind == b"IDAT":
            if not written:
                out.append(chunk(kind, best))
                written = True
            continue
        out.append(chunk(kind, body))
    packed = b"".join(out)
    path.write_bytes(packed)
    return len(data) - len(packed)


def main():
    if len(sys.argv) != 2 or not pathlib.Path(sys.argv[1]).is_dir():
        print("usage: deflate_pngs.py FOLDER", file=sys.stderr)
        return 2
    files = saved = 0
    for path in sorted(pathlib.Path(sys.argv[1]).rglob("*.png")):
        gain = deflate_again(path)
        if gain:
            files += 1
            saved += gain
    print(f"deflate_pngs: {files} pictures packed again, {saved} bytes saved")
    return 0


if __name__ == "__main__":
    sys.exit(main())
