"""Reads the Windows executables as Windows would: the game is a GUI program with a version
record in a German block and the 64 x 64 goat as its icon; the simulator is a console program.
Usage: check_windows_resources.py velnary.exe velnary-sim.exe
"""
import struct
import sys

import pefile

GUI, CONSOLE = 2, 3


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def version_record(pe):
    tables = {}
    translations = []
    for info in getattr(pe, "FileInfo", []) or []:
        for entry in info:
            if entry.Key == b"StringFileInfo":
                for table in entry.StringTable:
                    tables[table.LangID.decode()] = {k.decode(): v.decode() for k, v in table.entries.items()}
            elif entry.Key == b"VarFileInfo":
                for var in entry.Var:
                    if b"Translation" in var.entry:  # "0x0407 0x04e4": language, code page
                        language, page = (int(n, 16) for n in var.entry[b"Translation"].split())
                        translations.append((language, page))
    return tables, translations


def icons(pe):
    """The sizes and colour depths of the first icon group's pictures."""
    groups = pictures = None
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == pefile.RESOURCE_TYPE["RT_GROUP_ICON"]:
            groups = kind
        elif kind.id == pefile.RESOURCE_TYPE["RT_ICON"]:
            pictures = kind
    if not groups or not pictures:
        return []
    data = groups.directory.entries[0].directory.entries[0].data.struct
    group = pe.get_data(data.OffsetToData, data.Size)
    _, _, count = struct.unpack_from("<HHH", group, 0)
    found = []
    for i in range(count):
        width, height, _, _, _, bits, _, _ = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        found.append((width or 256, height or 256, bits))
    return found


game = pefile.PE(sys.argv[1])
if game.OPTIONAL_HEADER.Subsystem != GUI:
    fail("velnary.exe is not a GUI program (subsystem %d)" % game.OPTIONAL_HEADER.Subsystem)
print("ok: velnary.exe is a GUI program: no console window")
tables, translations = version_record(game)
if "040704E4" not in tables and "040704e4" not in tables:
    fail("no German block (0407, code page 1252) in the version record: %s" % sorted(tables))
block = tables.get("040704E4") or tables.get("040704e4")
for field in ("FileVersion", "ProductVersion"):
    if block.get(field) != "1.0.0.0":
        fail("%s is %r" % (field, block.get(field)))
fixed = game.VS_FIXEDFILEINFO[0]
numbers = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)
if numbers != (1, 0, 0, 0):
    fail("the fixed file version is %s" % ".".join(map(str, numbers)))
if (0x0407, 1252) not in translations:
    fail("the translation is not language 0x0407 with code page 1252: %s" % translations)
print("ok: version record: file and product version 1.0.0.0 in block 040704E4, language 0x0407, code page 1252")
pictures = icons(game)
if (64, 64, 24) not in pictures:
    fail("the icon has no 64 x 64 picture of 24 bits: %s" % pictures)
print("ok: the icon: %s" % ", ".join("%d x %d, %d bits" % p for p in pictures))
simulator = pefile.PE(sys.argv[2])
if simulator.OPTIONAL_HEADER.Subsystem != CONSOLE:
    fail("velnary-sim.exe is not a console program")
print("ok: velnary-sim.exe is a console program")
