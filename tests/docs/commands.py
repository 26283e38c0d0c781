#!/usr/bin/env python3
"""commands.py REPO BUILD_DIR CTEST

Every command shown in the README and docs/ runs in a test, or says why it cannot: each line
of a code block (fenced, or indented as a block; not one fenced as text) is looked up in the table below. The
velnary-sim example runs here, and its output must be the page's; a command another test runs
names that test, which must exist in CTest's list; the rest say why no test runs them. A
command on a page that the table lacks, or an entry no page shows any more, fails."""
import glob
import json
import os
import re
import subprocess
import sys

repo, build, ctest = sys.argv[1], sys.argv[2], sys.argv[3]
tests = {t["name"] for t in json.loads(subprocess.run(
    [ctest, "--test-dir", build, "--show-only=json-v1"], capture_output=True, text=True, check=True).stdout)["tests"]}

RUN_HERE = "runs here"
# command (as the page writes it, its comment left out) -> how it is held
HELD = {
    "./play": ("not in a test", "it installs packages and starts the game for a player; "
               "scripts/try-on-debian runs it in fresh Debian roots"),
    "LANGUAGE=fr ./play": ("not in a test", "./play itself, which passes the language on to the game; "
                           "e2e_play_by_atspi_in_fr_by_LANGUAGE plays a game so set"),
    "./check": ("not in a test", "it is what runs the tests; .ci/run and scripts/try-on-debian run it"),
    "./check -R window": ("not in a test", "./check itself; its arguments go to ctest as they are"),
    "./check --sanitize": ("not in a test", "./check itself, in a sanitizer build; .ci/run runs it"),
    "./check --sanitize=thread": ("not in a test", "./check itself, under ThreadSanitizer; .ci/run runs it"),
    "./check --docs": ("test", "docs_build_steps"),
    "$ build/src/velnary-sim --games 1000000 --seed 1": (RUN_HERE, None),
    "scripts/install-deps developer": ("not in a test", "it installs packages as root; ./check runs it first"),
    "scripts/install-deps player": ("not in a test", "it installs packages as root; ./play runs it first"),
    "cmake --preset check": ("not in a test", "the configuration ./check makes before its tests run"),
    'cmake --build build -j"$(nproc)"': ("test", "docs_build_steps"),
    "ctest --test-dir build --output-on-failure": ("not in a test", "the run ./check makes (scripts/lib/run-tests)"),
    "cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF": ("test", "docs_build_steps"),
    "sudo cmake --install build": ("test", "docs_build_steps"),  # into a scratch root there, not /usr
    'cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELNARY_MAINTAINER="Your Name <you@example.org>"':
        ("test", "docs_build_steps"),
    "(cd build && cpack -G DEB)": ("test", "docs_build_steps"),
    "sudo apt-get install ./build/velnary_1.0.0.0_amd64.deb": ("not in a test", "it installs the package on the machine; "
                                                             "debian_package checks the package with lintian"),
    "LANGUAGE=fr ./build/src/velnary": ("test", "e2e_play_by_atspi_in_fr_by_LANGUAGE"),
    "LANG=tr_TR.UTF-8 ./build/src/velnary": ("test", "e2e_play_by_atspi_in_tr"),
    "LANGUAGE=en:de ./build/src/velnary": ("test", "e2e_play_by_atspi_in_en_before_de"),
    "cmake --build build --target velnary_update_translations": ("not in a test", "it rewrites the catalogues in the "
                                                                 "sources; tst_languages checks each is whole"),
    "./check --windows": ("not in a test", "it is what runs the Windows tests; .ci/run runs it"),
    "pacman -S mingw-w64-ucrt-x86_64-gcc mingw-w64-ucrt-x86_64-cmake mingw-w64-ucrt-x86_64-ninja "
    "mingw-w64-ucrt-x86_64-qt6-base mingw-w64-ucrt-x86_64-libjpeg-turbo": ("not in a test", "MSYS2 on Windows: not tried"),
    "cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELNARY_QT_PREFIX=/ucrt64 "
    "-DVELNARY_QT_TRANSLATIONS=/ucrt64/share/qt6/translations -DVELNARY_CARLITO_DIR=FOLDER "
    "-DVELNARY_CARLITO_LICENCE=FILE": ("not in a test", "MSYS2 on Windows: not tried"),
    "cmake --build build": ("not in a test", "MSYS2 on Windows: not tried"),
    "(cd build && cpack -G ZIP)": ("not in a test", "MSYS2 on Windows: not tried"),
    "scripts/bench": ("not in a test", "a benchmark, run by hand: it prints figures, which no test may time"),
    "scripts/fuzz 1800": ("not in a test", "half an hour of fuzzing; ./check runs scripts/fuzz for 30 seconds"),
}


def blocks(path):
    """Each code block of a page: (first line number, its lines)."""
    lines = open(path, encoding="utf-8").read().split("\n")
    i = 0
    while i < len(lines):
        if lines[i].startswith("```"):
            # A block marked as text is a drawing or a listing, not commands.
            drawing = lines[i].strip() == "```text"
            start, i = i + 2, i + 1
            body = []
            while i < len(lines) and not lines[i].startswith("```"):
                body.append(lines[i])
                i += 1
            if not drawing:
                yield start, body
        elif re.match(r"^ {4,}\S", lines[i]) and (i == 0 or not lines[i - 1].strip()):
            start, body = i + 1, []
            while i < len(lines) and re.match(r"^ {4,}\S", lines[i]):
                body.append(lines[i].strip())
                i += 1
            yield start, body
        i += 1


def command_of(line):
    return re.sub(r"\s+#.*$", "", line).strip()


failures, seen = [], set()
pages = [os.path.join(repo, "README.md")] + sorted(glob.glob(os.path.join(repo, "docs", "*.md")))
for page in pages:
    where = os.path.relpath(page, repo)
    for start, body in blocks(page):
        if not body or not body[0].strip():
            continue
        example = body[0].startswith("$ ")
        for offset, line in enumerate(body[:1] if example else body):
            command = command_of(line)
            if not command:
                continue
            seen.add(command)
            how = HELD.get(command)
            if how is None:
                failures.append(f"{where}:{start + offset}: no test runs `{command}`, and the table says not why")
                continue
            kind, detail = how
            if kind == "test" and detail not in tests:
                failures.append(f"{where}:{start + offset}: `{command}` is said to run in {detail}, which is no test")
            elif kind == RUN_HERE:
                program = command[2:].split()
                program[0] = os.path.join(build, os.path.relpath(program[0], "build"))
                said = subprocess.run(program, capture_output=True, text=True, timeout=300)
                page_output = "\n".join(body[1:]).rstrip("\n")
                if said.returncode != 0 or said.stdout.rstrip("\n") != page_output:
                    failures.append(f"{where}:{start + offset}: `{command}` said:\n{said.stdout}{said.stderr}"
                                    f"where the page shows:\n{page_output}")
                else:
                    print(f"ok: `{command}` prints what {where} shows")
            else:
                print(f"ok: `{command}`: {'in ' + detail if kind == 'test' else 'not in a test: ' + detail}")
for stale in sorted(set(HELD) - seen):
    failures.append(f"the table holds `{stale}`, which no page shows any more")
for failure in failures:
    print("FAIL: " + failure)
sys.exit(1 if failures else 0)
