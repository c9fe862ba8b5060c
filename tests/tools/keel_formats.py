#!/usr/bin/env python3
"""An independent reader and writer of the client's file formats, written from their rules alone.

It shares no code with the C++ implementation, so files it writes test the client's readers and files the
client's tools write are checked by its readers. Commands (keys are texts, used as their UTF-8 bytes):

  xxtea-vectors                        the fixed XXTEA vectors of tests/client/data/xxtea_vectors.txt
  layer-encode xxtea|base64 KEY IN OUT the file layer: a 10-character tag, then the content
  layer-decode KEY IN OUT              removes whatever file layer IN has
  headmark-encode KEY IN OUT           the head-marker text layer
  headmark-decode KEY IN OUT
  config-encode FILEKEY JSONKEY IN OUT head-marker layer, then the XXTEA file layer
  config-decode FILEKEY JSONKEY IN OUT
  mapper-encode FILEKEY LIST OUT       lines "path;stored name" under the XXTEA file layer
  mapper-decode FILEKEY IN             the parsed map, one "path;name" line each, sorted by path
  bundle-list IN                       a bundle's file name, then "name<TAB>kind<TAB>offset<TAB>length" lines
  manifest-dump IN                     per bundle of a manifest bundle "name hash dep,dep,..."
  list-read IN                         a plain version list checked strictly: "version CODE SIZE", then
                                       "key abId size md5 done" per entry, in file order
  list-diff OLD NEW                    the entries of NEW whose md5 OLD lacks: "key<TAB>size", then
                                       "total<TAB>count<TAB>size"
  package-read FILEKEY DIR             a package folder: "mapped PATH MD5" per file of both mapper files
                                       (MD5 of the content without its file layer), sorted by path, then
                                       per foreground list "list PATH CODE SIZE" and "entry PATH KEY SIZE MD5"
"""

import base64
import hashlib
import os
import struct
import sys

DELTA = 0x9E3779B9
MASK = 0xFFFFFFFF
XXTEA_TAG = b"a7e04e1c14"
BASE64_TAG = b"adb0d31ff0"
HEAD_MARKER = "--[[WVNT&pRD]]"


def to_words(data):
    padded = data + b"\0" * (-len(data) % 4)
    return list(struct.unpack("<%dI" % (len(padded) // 4), padded))


def to_bytes(words):
    return struct.pack("<%dI" % len(words), *words)


def key_words(key):
    return to_words(key[:16].ljust(16, b"\0"))


def mix(total, y, z, p, e, k):
    return ((((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((total ^ y) + (k[(p & 3) ^ e] ^ z))) & MASK


def encipher_words(v, k):
    n = len(v)
    if n < 2:
        return
    total = 0
    z = v[n - 1]
    for _ in range(6 + 52 // n):
        total = (total + DELTA) & MASK
        e = (total >> 2) & 3
        for p in range(n):
            y = v[(p + 1) % n]
            v[p] = (v[p] + mix(total, y, z, p, e, k)) & MASK
            z = v[p]


def decipher_words(v, k):
    n = len(v)
    if n < 2:
        return
    total = ((6 + 52 // n) * DELTA) & MASK
    y = v[0]
    while total:
        e = (total >> 2) & 3
        for p in range(n - 1, -1, -1):
            z = v[p - 1] if p > 0 else v[n - 1]
            v[p] = (v[p] - mix(total, y, z, p, e, k)) & MASK
            y = v[p]
        total = (total - DELTA) & MASK


def xxtea_encrypt(data, key):
    if not data:
        return data
    v = to_words(data) + [len(data)]
    encipher_words(v, key_words(key))
    return to_bytes(v)


def xxtea_decrypt(data, key):
    if not data:
        return data
    v = to_words(data)
    decipher_words(v, key_words(key))
    room = 4 * len(v) - 4
    length = v[-1]
    if length < room - 3 or length > room:
        return None
    return to_bytes(v)[:length]


def layer_encode(kind, data, key):
    if kind == "xxtea":
        return XXTEA_TAG + xxtea_encrypt(data, key)
    return BASE64_TAG + base64.b64encode(data)


def layer_decode(data, key):
    if data.startswith(XXTEA_TAG):
        return xxtea_decrypt(data[len(XXTEA_TAG):], key)
    if data.startswith(BASE64_TAG):
        return base64.b64decode(b"".join(data[len(BASE64_TAG):].split()), validate=True)
    return data


def headmark_encode(text, key):
    if HEAD_MARKER in text:
        return text
    return HEAD_MARKER + base64.b64encode(xxtea_encrypt(text.encode("utf-8"), key)).decode("ascii")


def headmark_decode(text, key):
    at = text.find(HEAD_MARKER)
    if at < 0:
        return text
    body = "".join(text[at + len(HEAD_MARKER):].split())
    plain = xxtea_decrypt(base64.b64decode(body, validate=True), key)
    if plain is None:
        raise ValueError("head-marker content does not decipher")
    return plain.decode("utf-8")


def parse_mapper(text):
    result = {}
    for line in text.split("\n"):
        fields = line.strip().split(";")
        if len(fields) < 2:
            continue
        result[fields[0].strip()] = fields[1].strip()
    return result


def vector_plain(length):
    return bytes((i * 131 + length * 7 + 17) & 0xFF for i in range(length))


VECTOR_KEYS = ["", "k3Lu9", "0123456789abcdef", "0123456789abcdefGHIJ", "ключ"]
VECTOR_LENGTHS = [1, 2, 3, 4, 5, 7, 8, 9, 12, 13, 16, 31, 33, 64, 100]


def print_vectors():
    print("# Written by tests/tools/keel_formats.py xxtea-vectors; do not edit.")
    print("# vector;key as hex;plain as hex;cipher as hex")
    print("# digest;key as hex;MD5 of the ciphers of the plain texts of lengths 0..1000, concatenated")
    print("# The plain text of length L has byte i = (131 * i + 7 * L + 17) mod 256.")
    text = "Hello World! 你好，中国🇨🇳！".encode("utf-8")
    print("vector;%s;%s;%s" % (b"1234567890".hex(), text.hex(), xxtea_encrypt(text, b"1234567890").hex()))
    for key_text in VECTOR_KEYS:
        key = key_text.encode("utf-8")
        for length in VECTOR_LENGTHS:
            plain = vector_plain(length)
            print("vector;%s;%s;%s" % (key.hex(), plain.hex(), xxtea_encrypt(plain, key).hex()))
    for key_text in VECTOR_KEYS:
        key = key_text.encode("utf-8")
        digest = hashlib.md5()
        for length in range(1001):
            digest.update(xxtea_encrypt(vector_plain(length), key))
        print("digest;%s;%s" % (key.hex(), digest.hexdigest()))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


BUNDLE_KINDS = {1: "Template", 2: "Scene", 3: "Texture", 4: "Sprite", 5: "Text", 6: "AudioClip",
                7: "Material", 8: "Shader", 9: "ShaderVariantCollection", 10: "SkeletonData",
                11: "VideoClip", 12: "BundleManifest"}


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, count):
        if self.at + count > len(self.data):
            sys.exit("truncated at byte %d" % self.at)
        part = self.data[self.at:self.at + count]
        self.at += count
        return part

    def u(self, fmt):
        return struct.unpack("<" + fmt, self.take(struct.calcsize(fmt)))[0]

    def text(self):
        return self.take(self.u("I")).decode("utf-8")


def read_bundle(data):
    r = Reader(data)
    if r.take(4) != b"KBDL" or r.u("I") != 1:
        sys.exit("not a bundle of format version 1")
    name = r.text()
    entries = []
    for _ in range(r.u("I")):
        entry_name, kind, offset, length = r.text(), r.u("H"), r.u("Q"), r.u("Q")
        if offset + length > len(data):
            sys.exit("entry %s leaves the file" % entry_name)
        entries.append((entry_name, BUNDLE_KINDS[kind], offset, length))
    return name, entries


def read_list(data):
    """Header and entries of a version list; anything the format does not allow exits with the reason."""
    text = data.decode("utf-8")
    lines = text.replace("\r\n", "\n").split("\n")
    head = lines[0].split(";")
    if len(head) != 3 or head[0] != "version" or not head[1].isdigit() or not head[2].isdigit():
        sys.exit("line 1 is no header: %r" % lines[0])
    entries = []
    keys = set()
    for number, line in enumerate(lines[1:], start=2):
        fields = line.split(";")
        if len(fields) not in (4, 5):
            sys.exit("line %d has %d fields" % (number, len(fields)))
        key, ab_id, size, md5 = fields[:4]
        segments = key.split("/")
        if any(s in ("", ".", "..") for s in segments) or set(key) & set("\\:\0"):
            sys.exit("line %d: bad key %r" % (number, key))
        if key in keys:
            sys.exit("line %d: key %r twice" % (number, key))
        keys.add(key)
        if not size.isdigit() or len(md5) != 32 or set(md5) - set("0123456789abcdef"):
            sys.exit("line %d: bad size or md5" % number)
        done = len(fields) == 5 and fields[4] == "1"
        entries.append((key, ab_id, int(size), md5, done))
    return (head[1], int(head[2])), entries


MAPPER_FILES = ("a4d10ca6afae550345550274d34d7487", "a5626f0b1e37bde6c81321f5da713318")
FOREGROUND_LISTS = ("res/version.res", "res/versionsilentbase.res")


def package_read(key, folder):
    mapped = {}
    for name in MAPPER_FILES:
        plain = layer_decode(read(os.path.join(folder, name)), key)
        if plain is None:
            sys.exit("mapper file %s does not decipher" % name)
        mapped.update(parse_mapper(plain.decode("utf-8")))
    contents = {}
    for path, stored in sorted(mapped.items()):
        if "/" in stored or stored in ("", ".", ".."):
            sys.exit("%s: the stored name %r leaves the folder" % (path, stored))
        data = layer_decode(read(os.path.join(folder, stored)), key)
        if not data:
            sys.exit("%s: the stored file %s holds nothing once decoded" % (path, stored))
        contents[path] = data
        print("mapped %s %s" % (path, hashlib.md5(data).hexdigest()))
    for list_path in FOREGROUND_LISTS:
        if list_path not in contents:
            sys.exit("the list %s is not mapped" % list_path)
        (code, size), entries = read_list(contents[list_path])
        print("list %s %s %d" % (list_path, code, size))
        for entry_key, _, entry_size, md5, _ in entries:
            print("entry %s %s %d %s" % (list_path, entry_key, entry_size, md5))


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "xxtea-vectors":
        print_vectors()
    elif command == "layer-encode":
        write(args[3], layer_encode(args[0], read(args[2]), args[1].encode("utf-8")))
    elif command == "layer-decode":
        plain = layer_decode(read(args[1]), args[0].encode("utf-8"))
        if plain is None:
            sys.exit("layer content does not decipher")
        write(args[2], plain)
    elif command == "headmark-encode":
        write(args[2], headmark_encode(read(args[1]).decode("utf-8"), args[0].encode("utf-8")).encode("utf-8"))
    elif command == "headmark-decode":
        write(args[2], headmark_decode(read(args[1]).decode("utf-8"), args[0].encode("utf-8")).encode("utf-8"))
    elif command == "config-encode":
        text = headmark_encode(read(args[2]).decode("utf-8"), args[1].encode("utf-8"))
        write(args[3], layer_encode("xxtea", text.encode("utf-8"), args[0].encode("utf-8")))
    elif command == "config-decode":
        plain = layer_decode(read(args[2]), args[0].encode("utf-8"))
        if plain is None:
            sys.exit("layer content does not decipher")
        write(args[3], headmark_decode(plain.decode("utf-8"), args[1].encode("utf-8")).encode("utf-8"))
    elif command == "mapper-encode":
        write(args[2], layer_encode("xxtea", read(args[1]), args[0].encode("utf-8")))
    elif command == "mapper-decode":
        plain = layer_decode(read(args[1]), args[0].encode("utf-8"))
        if plain is None:
            sys.exit("layer content does not decipher")
        for path, name in sorted(parse_mapper(plain.decode("utf-8")).items()):
            print("%s;%s" % (path, name))
    elif command == "bundle-list":
        name, entries = read_bundle(read(args[0]))
        print(name)
        for entry in entries:
            print("%s\t%s\t%d\t%d" % entry)
    elif command == "manifest-dump":
        data = read(args[0])
        _, entries = read_bundle(data)
        (_, kind, offset, length), = entries
        if kind != "BundleManifest":
            sys.exit("not a manifest")
        r = Reader(data[offset:offset + length])
        for _ in range(r.u("I")):
            name, digest = r.text(), r.take(16).hex()
            deps = [r.text() for _ in range(r.u("I"))]
            print("%s %s %s" % (name, digest, ",".join(deps)))
    elif command == "list-read":
        (code, size), entries = read_list(read(args[0]))
        print("version %s %d" % (code, size))
        for entry in entries:
            print("%s %s %d %s %d" % entry)
    elif command == "list-diff":
        _, old = read_list(read(args[0]))
        _, new = read_list(read(args[1]))
        held = {entry[0]: entry[3] for entry in old}
        owed = [entry for entry in new if held.get(entry[0]) != entry[3]]
        for entry in owed:
            print("%s\t%d" % (entry[0], entry[2]))
        print("total\t%d\t%d" % (len(owed), sum(entry[2] for entry in owed)))
    elif command == "package-read":
        package_read(args[0].encode("utf-8"), args[1])
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main(sys.argv)
