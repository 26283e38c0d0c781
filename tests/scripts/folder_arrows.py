#!/usr/bin/env python3
"""folder_arrows.py SRC: the folders of src/ include one another only downwards.

Reads every #include "folder/..." in SRC/*/ and fails when two folders include each other or
when the includes go round in a longer circle; otherwise prints the folders from the top (the
one no folder includes) down, each with the folders it includes. The files at the top of SRC
(the entry point and the window) stand above every folder."""
import os
import re
import sys

source = sys.argv[1]
folders = sorted(d for d in os.listdir(source) if os.path.isdir(os.path.join(source, d)))
includes = {folder: set() for folder in folders}
for folder in folders:
    for name in os.listdir(os.path.join(source, folder)):
        with open(os.path.join(source, folder, name), errors="replace") as text:
            for match in re.finditer(r'^\s*#\s*include\s+"([^/"]+)/', text.read(), re.M):
                if match.group(1) in includes and match.group(1) != folder:
                    includes[folder].add(match.group(1))

failures = [f"{a}/ and {b}/ include each other" for a in folders for b in sorted(includes[a])
            if a < b and a in includes[b]]
# Peel off the folders that include no folder left, bottom first: what stays goes round.
left, order = set(folders), []
while left:
    bottom = sorted(f for f in left if not (includes[f] & left))
    if not bottom:
        failures.append("the includes go round among " + ", ".join(f"{f}/" for f in sorted(left)))
        break
    order.extend(bottom)
    left -= set(bottom)
if failures:
    print("\n".join(failures))
    sys.exit(1)
for folder in reversed(order):
    below = ", ".join(f"{f}/" for f in sorted(includes[folder])) or "no folder"
    print(f"{folder}/ includes {below}")
print(f"{len(folders)} folders, every include pointing down")
