#!/usr/bin/env python3
"""qtest_verdict.py COMMAND [ARG...]

Runs a Qt Test program (or a script that starts one) and gives CTest its verdict from Qt
Test's own lines, never from a pattern that a FAIL line could hide behind:
  - any failed case, a crash, or an exit status other than 0 is a failure (1); a program
    that fails 77 cases is not mistaken for a skip;
  - exit 77 with no case run at all is the starter's own skip (a tool missing): 77;
  - when every case ran was skipped (initTestCase and cleanupTestCase aside): 77, a skip;
  - some cases skipped beside passes: a pass that shows its SKIP lines, or a failure where
    VELNARY_SKIPS_FAIL is set (./check sets it: there every tool is installed).
The output is passed on as it comes."""
import os
import re
import subprocess
import sys

CASE = re.compile(r"^(PASS|FAIL!|SKIP|XFAIL|XPASS|BPASS|BFAIL|BXPASS|BXFAIL)\s*: (\S+?)::(\w+)\(")
FRAME = {"initTestCase", "cleanupTestCase"}


def main():
    run = subprocess.Popen(sys.argv[1:], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    passed = failed = skipped = 0
    skips = []
    for raw in run.stdout:
        sys.stdout.buffer.write(raw)
        sys.stdout.buffer.flush()
        line = raw.decode("utf-8", "replace")
        case = CASE.match(line)
        if not case:
            continue
        kind, function = case.group(1), case.group(3)
        if kind in ("FAIL!", "XPASS", "BFAIL", "BXPASS"):
            failed += 1
        elif kind == "SKIP":
            skipped += 1
            skips.append(line.rstrip())
        elif function not in FRAME:
            passed += 1
    code = run.wait()
    ran = passed + failed + skipped
    if code < 0:
        print(f"qtest_verdict: ended by signal {-code}")
        return 1
    if code == 77 and ran == 0:
        return 77
    if code != 0 or failed:
        print(f"qtest_verdict: failed ({failed} failed cases, exit status {code})")
        return 1
    if skipped and not passed:
        print(f"qtest_verdict: every case was skipped ({skipped})")
        return 77
    if skipped:
        print(f"qtest_verdict: {skipped} cases skipped beside {passed} passed:")
        print("\n".join(skips))
        if os.environ.get("VELNARY_SKIPS_FAIL"):
            print("qtest_verdict: here every tool is installed, so a skipped case is a failure")
            return 1
    if ran == 0:
        print("qtest_verdict: no Qt Test case ran")
        return 1
    return 0


sys.exit(main())
