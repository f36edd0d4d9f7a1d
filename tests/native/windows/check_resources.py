#!/usr/bin/env python3
"""Reads the resources back from built executables (through icoutils'
wrestool) and compares them field by field with what the program must carry:
the icon group 32512 from icons/quillary.ico, the version information and the
manifest. Usage: check_resources.py ICO EXE..."""
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

ICON, GROUP_ICON, VERSION, MANIFEST = 3, 14, 16, 24
SIZES = [128, 96, 72, 64, 48, 32, 24, 16]
STRINGS = {
    "CompanyName": "Brenholt",
    "FileDescription": "quillary",
    "FileVersion": "0.1.0",
    "ProductName": "quillary",
    "ProductVersion": "0.1.0",
}
DEPENDENCY = {
    "type": "win32",
    "name": "Microsoft.Windows.Common-Controls",
    "version": "6.0.0.0",
    "processorArchitecture": "*",
    "publicKeyToken": "6595b64144ccf1df",
    "language": "*",
}
MACHINES = {0x8664: "x86-64", 0x14C: "i386"}

failures = []


def expect(what, found, wanted):
    if found != wanted:
        failures.append(f"{what}: {found!r}, wanted {wanted!r}")


def resources(exe):
    listing = subprocess.run(["wrestool", "-l", exe], check=True, capture_output=True, text=True)
    found = {}
    for line in listing.stdout.splitlines():
        fields = dict(re.findall(r"--(type|name|language)=(\S+)", line))
        found[(int(fields["type"]), int(fields["name"]))] = int(fields["language"])
    return found


def resource(exe, kind, name):
    return subprocess.run(["wrestool", "-x", "--raw", f"--type={kind}", f"--name={name}", exe],
                          check=True, capture_output=True).stdout


def ico_images(path):
    data = open(path, "rb").read()
    _, _, count = struct.unpack_from("<HHH", data)
    images = []
    for i in range(count):
        size, offset = struct.unpack_from("<II", data, 6 + 16 * i + 8)
        images.append(data[offset:offset + size])
    return images


def check_header(exe):
    data = open(exe, "rb").read(4096)
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    expect(f"{exe}: signature", data[pe:pe + 4], b"PE\0\0")
    machine = struct.unpack_from("<H", data, pe + 4)[0]
    if machine not in MACHINES:
        failures.append(f"{exe}: machine {machine:#x}")
    subsystem = struct.unpack_from("<H", data, pe + 24 + 68)[0]
    expect(f"{exe}: subsystem (2: GUI, no console)", subsystem, 2)
    return MACHINES.get(machine, "?")


def check_icons(exe, ico):
    group = resource(exe, GROUP_ICON, 32512)
    reserved, kind, count = struct.unpack_from("<HHH", group)
    expect(f"{exe}: icon group header", (reserved, kind, count), (0, 1, len(SIZES)))
    images = ico_images(ico)
    for i in range(count):
        width, height, colours, _, planes, bits, size, number = struct.unpack_from(
            "<BBBBHHIH", group, 6 + 14 * i)
        wanted = SIZES[i] if i < len(SIZES) else None
        expect(f"{exe}: icon {i + 1} size", (width, height), (wanted, wanted))
        expect(f"{exe}: icon {i + 1} colours, planes, bits", (colours, planes, bits), (0, 1, 32))
        image = resource(exe, ICON, number)
        expect(f"{exe}: icon {i + 1} bytes as in {ico}", image == images[i], True)
        expect(f"{exe}: icon {i + 1} byte count", size, len(image))


def block(data, at):
    """One node of the version information: (key, value bytes, children, end)."""
    length, value_length, text = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = data.index(b"\0\0", at + 6)
    while (key_end - at - 6) % 2:
        key_end = data.index(b"\0\0", key_end + 1)
    key = data[at + 6:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    value_size = value_length * 2 if text else value_length
    value = data[value_at:value_at + value_size]
    children, child = [], (value_at + value_size + 3) & ~3
    while child < end:
        node = block(data, child)
        children.append(node)
        child = (node[3] + 3) & ~3
    return key, (value, text), children, end


def check_version(exe):
    key, (fixed, _), children, _ = block(resource(exe, VERSION, 1), 0)
    expect(f"{exe}: version key", key, "VS_VERSION_INFO")
    fields = struct.unpack("<13I", fixed)
    expect(f"{exe}: fixed signature", hex(fields[0]), hex(0xFEEF04BD))
    expect(f"{exe}: fixed file version", fields[2:4], (0x00000001, 0x00010000))
    expect(f"{exe}: fixed product version", fields[4:6], (0x00000001, 0x00010000))
    expect(f"{exe}: file flags", fields[7], 0)
    expect(f"{exe}: file OS (32-bit Windows)", fields[8], 0x4)
    expect(f"{exe}: file type (application)", fields[9], 0x1)
    expect(f"{exe}: file subtype", fields[10], 0)
    named = {name: rest for name, *rest in children}
    expect(f"{exe}: version blocks", sorted(named), ["StringFileInfo", "VarFileInfo"])
    tables = named.get("StringFileInfo", [None, []])[1]
    expect(f"{exe}: string tables", [table[0] for table in tables], ["000004b0"])
    strings = {}
    for name, (value, text), _, _ in (tables[0][2] if tables else []):
        expect(f"{exe}: {name} is text", text, 1)
        strings[name] = value.decode("utf-16-le").rstrip("\0")
    expect(f"{exe}: string table", strings, STRINGS)
    variables = named.get("VarFileInfo", [None, []])[1]
    expect(f"{exe}: version variables", [v[0] for v in variables], ["Translation"])
    if variables:
        expect(f"{exe}: translations", struct.unpack("<HH", variables[0][1][0]), (0x0000, 0x04B0))


def check_manifest(exe):
    root = ElementTree.fromstring(resource(exe, MANIFEST, 1))
    asm = "{urn:schemas-microsoft-com:asm.v1}"
    expect(f"{exe}: manifest root", root.tag, asm + "assembly")
    expect(f"{exe}: manifest parts", [child.tag for child in root], [asm + "dependency"])
    identities = [element for element in root.iter() if element.tag == asm + "assemblyIdentity"]
    expect(f"{exe}: dependencies", len(identities), 1)
    if identities:
        expect(f"{exe}: dependency", identities[0].attrib, DEPENDENCY)


def main():
    ico, executables = sys.argv[1], sys.argv[2:]
    for exe in executables:
        machine = check_header(exe)
        found = resources(exe)
        wanted = {(GROUP_ICON, 32512): 0, (VERSION, 1): 0, (MANIFEST, 1): 1033}
        wanted.update({(ICON, n): 0 for n in range(1, len(SIZES) + 1)})
        expect(f"{exe}: resources (type, name): language", found, wanted)
        check_icons(exe, ico)
        check_version(exe)
        check_manifest(exe)
        print(f"{exe} ({machine}): {'checked' if not failures else 'FAILED'}")
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


main()
