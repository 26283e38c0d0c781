#!/usr/bin/env python3
"""skips_shown.py CTEST BUILD_DIR

Every test of the build shows a skip as a skip and a failure as a failure: each one has exit
status 77 as its skip, none decides by a pattern in its output (which could hide a FAIL line
beside a SKIP line), and each run of a Qt Test program of the build goes through
qtest_verdict.py. Reads CTest's own description of the tests."""
import json
import os
import subprocess
import sys



def is_qt_test_program(path):
    """A program of the build linked with Qt Test."""
    if not (path.startswith(build) and os.path.isfile(path) and os.access(path, os.X_OK)):
        return False
    with open(path, "rb") as program:
        return program.read(4) == b"\x7fELF" and b"libQt6Test.so" in program.read()


ctest, build = sys.argv[1], os.path.realpath(sys.argv[2])
described = json.loads(subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"],
                                      capture_output=True, text=True, check=True).stdout)
wrong = []
for test in described["tests"]:
    names = {p["name"]: p["value"] for p in test.get("properties", [])}
    command = test.get("command", [])
    if test["name"] in ("skips_shown", "skip_verdicts"):
        continue  # this check itself, and the check of the verdicts, which runs a scratch suite
    if names.get("SKIP_RETURN_CODE") != 77:
        wrong.append(f"{test['name']}: no exit status 77 as its skip")
    for pattern in ("SKIP_REGULAR_EXPRESSION", "PASS_REGULAR_EXPRESSION", "FAIL_REGULAR_EXPRESSION"):
        if pattern in names:
            wrong.append(f"{test['name']}: its verdict reads a pattern ({pattern})")
    qt_programs = [a for a in command if is_qt_test_program(a)]
    if qt_programs and not any(a.endswith("qtest_verdict.py") for a in command[:3]):
        wrong.append(f"{test['name']}: runs {os.path.basename(qt_programs[0])} without qtest_verdict.py")
if wrong:
    print("FAIL:\n  " + "\n  ".join(wrong))
    sys.exit(1)
print(f"PASS: all {len(described['tests']) - 2} tests show a skip as a skip and a failure as a failure")
