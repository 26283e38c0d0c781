#!/usr/bin/env python3
"""promises.py CTEST BUILD_DIR REPO [--list]

The table of promises in docs/testing.md (its section "Promises and their tests") has one row
per promise: the promise in plain words, what holds it, and the fault it was seen failing for.
What holds it is one or more names in backticks: a CTest test (`tst_gate`), a family of them
(`e2e_play_by_atspi_in_<code>`), a test function of a suite (`tst_window/heldDoorKeyPicksOnce`),
a benchmark (`bench_pictures`) or a script that measures (`scripts/bench`).

Fails when a name in the table does not exist; when a function is credited to a suite whose own
source does not define it; when a row holds no name or no fault; when README.md or a page of
docs/ names a test anywhere but in the table (a benchmark may be named in docs/performance.md
too); and when a sentence in README.md or docs/ runs past 45 words. With --list, prints the
table's rows as read."""
import glob
import json
import os
import re
import subprocess
import sys

ctest, build, repo = sys.argv[1], sys.argv[2], sys.argv[3]
listing = "--list" in sys.argv[4:]

TABLE_PAGE = os.path.join(repo, "docs", "testing.md")
TABLE_HEADING = "## Promises and their tests"
MEASURING = {"scripts/bench", "scripts/try-on-debian", "scripts/mutate", "scripts/stress-check", "scripts/check-windows"}
LONGEST_SENTENCE = 45

described = json.loads(subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"], capture_output=True,
                                      text=True, check=True).stdout)["tests"]
tests = {t["name"] for t in described}
windows_list = os.path.join(build, "windows-tests.txt")
if os.path.exists(windows_list):
    tests |= {line.strip() for line in open(windows_list) if line.strip()}
benches = set(re.findall(r"add_executable\((bench_\w+)", open(os.path.join(repo, "benchmarks", "CMakeLists.txt")).read()))
sources = {os.path.splitext(os.path.basename(p))[0]: p
           for p in glob.glob(os.path.join(repo, "tests", "**", "tst_*.cpp"), recursive=True)}


def programs_of(test):
    """The Qt Test programs a CTest test runs: those named in its command, or the test's own
    name when it is a program's (a Windows suite, listed by name alone)."""
    found = set()
    for t in described:
        if t["name"] == test:
            for argument in t.get("command", []):
                name = os.path.splitext(os.path.basename(argument))[0]
                if name in sources:
                    found.add(name)
    if not found and test in sources:
        found.add(test)
    return found


def defines(program, function):
    text = open(sources[program], encoding="utf-8").read()
    # Defined in the class or outside it: `void f()` or `void TestX::f()`.
    return re.search(r"\bvoid\s+(?:\w+::)?" + re.escape(function) + r"\s*\(\s*\)", text) is not None


def problem_with(name):
    """None when the name holds, else what is wrong with it."""
    if name in MEASURING:
        return None if os.path.isfile(os.path.join(repo, name)) else "no such script"
    if name in tests or name in benches:
        return None
    if "/" in name:
        test, function = name.split("/", 1)
        if test not in tests:
            return f"no test {test}"
        programs = programs_of(test)
        if not programs:
            return f"{test} runs no Qt Test program of tests/"
        if not any(defines(program, function) for program in programs):
            return f"{test} ({', '.join(sorted(programs))}) has no test function {function}"
        return None
    if "<" in name:
        pattern = ".+".join(re.escape(part) for part in re.split(r"<[^>]+>", name))
        return None if any(re.fullmatch(pattern, t) for t in tests) else "no test of that family"
    return "no such test, benchmark or script"


def looks_like_test(name):
    """A name in backticks that is a test or written as one, so that a misspelt one is seen."""
    if name in MEASURING or name in tests or name in benches:
        return True
    return re.match(r"^(tst|e2e|bench|fuzz|install|remove|try|skips?|folder|promises|readme|debian|installed|docs|"
                    r"orca|windows|wine)_[\w<>/-]*$", name) is not None


def without_code(text):
    return re.sub(r"```.*?```", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)


failures = []

# The table.
page = open(TABLE_PAGE, encoding="utf-8").read()
if TABLE_HEADING not in page:
    sys.exit(f"FAIL: docs/testing.md has no section \"{TABLE_HEADING[3:]}\"")
section = page.split(TABLE_HEADING, 1)[1].split("\n## ", 1)[0]
section_start = page[:page.index(TABLE_HEADING)].count("\n") + 1
rows = 0
for offset, line in enumerate(section.split("\n")):
    cells = [c.strip() for c in line.strip().strip("|").split("|")] if line.strip().startswith("|") else []
    if len(cells) < 3 or re.match(r"^[-: ]+$", cells[0]) or cells[0] == "Promise":
        continue
    rows += 1
    where = f"docs/testing.md:{section_start + offset}"
    promise, held, fault = cells[0], cells[1], cells[2]
    names = re.findall(r"`([^`]+)`", held)
    if not names:
        failures.append(f"{where}: nothing holds \"{promise[:60]}\"")
    if not fault:
        failures.append(f"{where}: no fault is named for \"{promise[:60]}\"")
    for name in names:
        problem = problem_with(name)
        if problem:
            failures.append(f"{where}: `{name}`: {problem}")
    if listing:
        print(f"{where}: {', '.join(names)}: {promise}")
if rows == 0:
    failures.append("docs/testing.md: the table of promises has no rows")

# The pages: no test named outside the table, no sentence past the longest.
pages = [os.path.join(repo, "README.md")] + sorted(glob.glob(os.path.join(repo, "docs", "*.md")))
for path in pages:
    where = os.path.relpath(path, repo)
    text = open(path, encoding="utf-8").read()
    if path == TABLE_PAGE:
        text = text.replace(section, "\n" * section.count("\n"))
    text = without_code(text)
    for number, line in enumerate(text.split("\n"), 1):
        for name in re.findall(r"`([^`]+)`", line):
            if not looks_like_test(name) or name in MEASURING:
                continue
            if name in benches and where == "docs/performance.md":
                continue
            failures.append(f"{where}:{number}: `{name}` is named outside the table of promises")
    # Sentences: paragraphs and list items, not headings, tables or code.
    paragraph, start = [], 0
    lines = text.split("\n") + [""]
    for number, line in enumerate(lines, 1):
        stripped = line.strip()
        item = re.match(r"^([-*]|\d+\.)\s", stripped)
        if not stripped or stripped.startswith(("#", "|", "![")) or item:
            for sentence in re.split(r"(?<=[.!?])\s+(?=[A-Z`\"(])", " ".join(paragraph)):
                words = len(sentence.split())
                if words > LONGEST_SENTENCE:
                    failures.append(f"{where}:{start}: a sentence of {words} words: {sentence[:80]}...")
            paragraph = []
            if item:
                paragraph, start = [stripped[item.end():]], number
            continue
        if not paragraph:
            start = number
        paragraph.append(stripped)

for failure in failures:
    print("FAIL: " + failure)
if failures:
    sys.exit(1)
print(f"PASS: {rows} promises in the table, each held by tests that exist; no test named outside it; "
      f"no sentence past {LONGEST_SENTENCE} words")
