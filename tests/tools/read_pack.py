#!/usr/bin/env python3
"""An independent reader of script pack files, written from the format rules alone, so that the packs the
tool writes are checked by a second reader. The file and chunk layers come from keel_formats.py.

Usage: read_pack.py FILE. The file key and the chunk key come from the environment variables
KEEL_FILE_KEY and KEEL_CHUNK_KEY, kept off the command line that failure reports print.
Prints one line per record: name, stored byte count, Y or N for the chunk layer, and the plain module
bytes in hex (chunk layer removed). Exits 1 with a message when the file does not read whole.
"""

import gzip
import os
import struct
import sys

from keel_formats import layer_decode, xxtea_decrypt


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, size, what):
        if size < 0 or self.pos + size > len(self.data):
            sys.exit("read_pack: the data ends inside " + what)
        chunk = self.data[self.pos:self.pos + size]
        self.pos += size
        return chunk

    def int32(self, what):
        return struct.unpack("<i", self.take(4, what))[0]

    def string(self, what):
        value = 0
        for shift in range(0, 35, 7):
            byte = self.take(1, what)[0]
            value |= (byte & 0x7F) << shift
            if not byte & 0x80:
                break
        else:
            sys.exit("read_pack: the length prefix of " + what + " runs past 5 bytes")
        if value > 0x7FFFFFFF:
            sys.exit("read_pack: the length prefix of " + what + " is too large")
        return self.take(value, what).decode("utf-8")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: read_pack.py FILE")
    file_key = os.environ.get("KEEL_FILE_KEY", "").encode("utf-8")
    chunk_key = os.environ.get("KEEL_CHUNK_KEY", "").encode("utf-8")
    with open(sys.argv[1], "rb") as f:
        plain = layer_decode(f.read(), file_key)
    if plain is None:
        sys.exit("read_pack: the file layer does not decipher")
    reader = Reader(plain)
    enciphered = reader.string("the flag") == "Y"
    count = reader.int32("the count")
    for _ in range(max(count, 0)):
        name = reader.string("a name")
        stored = reader.take(reader.int32("a length"), "a module")
        module = stored
        if enciphered:
            unlocked = xxtea_decrypt(stored, chunk_key)
            if unlocked is None:
                sys.exit("read_pack: module " + name + " does not decipher")
            module = gzip.decompress(unlocked)
        print("%s\t%d\t%s\t%s" % (name, len(stored), "Y" if enciphered else "N", module.hex()))
    if reader.pos != len(plain):
        sys.exit("read_pack: %d bytes follow the records" % (len(plain) - reader.pos))


if __name__ == "__main__":
    main()
