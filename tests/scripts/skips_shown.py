#!/usr/bin/env python3
"""skips_shown.py CTEST BUILD_DIR

Every test of the build shows a skip as a skip: each one carries both CTest's skip settings,
exit status 77 and Qt Test's SKIP line. Reads CTest's own description of the tests."""
import json
import subprocess
import sys

ctest, build = sys.argv[1], sys.argv[2]
described = json.loads(subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"],
                                      capture_output=True, text=True, check=True).stdout)
missing = []
for test in described["tests"]:
    if test["name"] == "skips_shown":
        continue
    names = {p["name"]: p["value"] for p in test.get("properties", [])}
    if names.get("SKIP_RETURN_CODE") != 77 or "SKIP   : " not in names.get("SKIP_REGULAR_EXPRESSION", []):
        missing.append(test["name"])
if missing:
    print("FAIL: tests whose skip would not show as a skip: " + ", ".join(missing))
    sys.exit(1)
print(f"PASS: all {len(described['tests']) - 1} tests show their skips")
