#!/usr/bin/env python3
"""promises.py CTEST BUILD_DIR REPO [--list]

Every promise in the README and docs/ names what holds it. A promise is a sentence (or a
table row) that says "every", "never", "only" or "once", or gives a figure (a number with a
unit: 12 ms, 1.5 s, 1 GiB, 48 MP, 60 %, 144 dpi...). It must name, in backticks, at least one
test of CTest's list (`tst_gate`; a Qt Test function as `tst_gate/aBoxIsDismissedOnce`; a
family as `e2e_play_by_atspi_in_<code>`), a benchmark program (`bench_pictures`) or a script
that measures (`scripts/bench`, `scripts/try-on-debian`, `scripts/mutate`,
`scripts/stress-check`, `scripts/check-windows`), and
every test it names must exist. Code blocks and headings are not promises. With --list, prints
every promise with what it names."""
import glob
import json
import os
import re
import subprocess
import sys

ctest, build, repo = sys.argv[1], sys.argv[2], sys.argv[3]
listing = "--list" in sys.argv[4:]

tests = {t["name"] for t in json.loads(subprocess.run(
    [ctest, "--test-dir", build, "--show-only=json-v1"], capture_output=True, text=True, check=True).stdout)["tests"]}
# The Windows build's tests, which run in ./check --windows: their names, as CMake lists them.
windows_list = os.path.join(build, "windows-tests.txt")
if os.path.exists(windows_list):
    tests |= {line.strip() for line in open(windows_list) if line.strip()}
benches = set(re.findall(r"add_executable\((bench_\w+)", open(os.path.join(repo, "benchmarks", "CMakeLists.txt")).read()))
test_sources = ""
for path in glob.glob(os.path.join(repo, "tests", "**", "*"), recursive=True):
    if path.endswith((".cpp", ".h", ".py", ".sh")):
        test_sources += open(path, encoding="utf-8").read()

WORDS = re.compile(r"\b(every|everything|never|only|once)\b", re.IGNORECASE)
UNITS = r"(ms|s|seconds?|minutes?|min|MB|MiB|GB|GiB|KB|KiB|kB|bytes?|MP|megapixels?|%|dpi|px|pixels?|times|×|x)"
FIGURE = re.compile(r"(?<![\w.])\d[\d,.]*\s?" + UNITS + r"(?![\w])")
NAMED = re.compile(r"`([^`]+)`")


def units(path):
    """The sentences and table rows of a Markdown file, with their line numbers."""
    text = open(path, encoding="utf-8").read()
    text = re.sub(r"```.*?```", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    blocks, current, start = [], [], 0
    for number, line in enumerate(text.split("\n"), 1):
        stripped = line.strip()
        starts_item = re.match(r"^([-*]|\d+\.)\s", stripped) or stripped.startswith("|")
        if not stripped or stripped.startswith("#") or starts_item:
            if current:
                blocks.append((start, " ".join(current)))
            current = []
            if stripped.startswith("|"):
                if not re.match(r"^\|[-| :]+\|$", stripped):
                    blocks.append((number, stripped))
                continue
            if not stripped or stripped.startswith("#"):
                continue
        if not current:
            start = number
        current.append(stripped)
    if current:
        blocks.append((start, " ".join(current)))
    for start, block in blocks:
        # Sentences end at a full stop, a question or an exclamation followed by a space and a
        # capital or a backtick; never inside backticks.
        parts = re.split(r"(?<=[.!?])\s+(?=[A-Z`\"(])", block)
        for part in parts:
            yield start, part


# The scripts that measure and print figures, beside the benchmark programs.
MEASURING = {"scripts/bench", "scripts/try-on-debian", "scripts/mutate", "scripts/stress-check", "scripts/check-windows"}


def resolves(name):
    if name in tests or name in benches:
        return True
    if name in MEASURING:
        return os.path.isfile(os.path.join(repo, name))
    if "<" in name:  # a family: e2e_play_by_atspi_in_<code>
        pattern = ".+".join(re.escape(part) for part in re.split(r"<[^>]+>", name))
        return any(re.fullmatch(pattern, t) for t in tests)
    if "/" in name:
        test, function = name.split("/", 1)
        return test in tests and re.search(r"\b" + re.escape(function) + r"\b", test_sources) is not None
    return False


def looks_like_test(name):
    """A name in backticks that is a test, or is written as one (so a misspelt one is caught)."""
    if name in MEASURING or name in tests or name in benches:
        return True
    return re.match(r"^(tst|e2e|bench|fuzz|install|remove|try|skips?|folder|promises|readme|debian|installed)_[\w<>/-]*$",
                    name) is not None


unnamed, unknown, count = [], [], 0
pages = [os.path.join(repo, "README.md")] + sorted(glob.glob(os.path.join(repo, "docs", "*.md")))
for page in pages:
    where = os.path.relpath(page, repo)
    for line, sentence in units(page):
        named = [n for n in NAMED.findall(sentence) if looks_like_test(n)]
        for name in named:
            if not resolves(name):
                unknown.append(f"{where}:{line}: `{name}` is no test: {sentence[:100]}")
        promise = WORDS.search(sentence) or FIGURE.search(sentence)
        if not promise:
            continue
        count += 1
        held = [n for n in named if resolves(n)]
        if listing:
            print(f"{where}:{line}: {', '.join(held) or '(nothing)'}: {sentence[:140]}")
        if not held:
            unnamed.append(f"{where}:{line}: \"{promise.group(0)}\" names no test: {sentence[:160]}")
for problem in unknown + unnamed:
    print("FAIL: " + problem)
if unknown or unnamed:
    sys.exit(1)
print(f"PASS: {count} promises in the README and docs/, each naming a test or benchmark that exists")
