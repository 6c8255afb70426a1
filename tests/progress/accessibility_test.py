#!/usr/bin/env python3
"""The class report to axe-core in headless Chromium: reports of 1, 5, 30 and 150 learners with
hostile names (markup, 255 characters without a blank, right-to-left scripts, Chinese, names empty
or blank; the five chosen by a class list with a pupil who has no rounds yet) and a title with
markup, each at 390 and 1280 pixels wide, must show no violation (tests/browser/axe_report.js runs
axe), no text smaller than 10 pixels, and each must fit A4 paper; 150 learners have the table
alone. The npm packages are installed from tests/browser/package-lock.json with `npm ci` into
MODULES, once for each version of the lock file.

Usage: accessibility_test.py VELKOR_PROGRESS MODULES. Without node, npm or Chromium it exits 77,
which CTest counts as skipped, but fails where the environment sets CI=true: CI must run it.
"""
import datetime
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGES = os.path.join(HERE, "..", "browser")
sys.path.insert(0, os.path.join(HERE, "..", "..", "bench"))
from records import block  # noqa: E402

HOSTILE = ['<b>Bo</b> & "Cy" \'Di\'', "Abcdefghij" * 25 + "Abcde", "مريم الحسيني", "דוד כהן", "",
           "   ", "\u3000", "王小明"]


def records(names):
    """Rounds of each of `names` over four weeks up to yesterday, the last but one stopped two
    weeks ago, so that one row is marked as idle."""
    end = datetime.datetime.now().replace(hour=10, minute=0, second=0, microsecond=0)
    text = []
    for day in range(28, 0, -1):
        for n, name in enumerate(names):
            if n == len(names) - 2 and len(names) > 1 and day < 14:
                continue
            at = end - datetime.timedelta(days=day, minutes=n)
            text.append(block(name, at, 40 + n, (n + day) % 11))
    return b"".join(text)


def install(modules):
    """Fills `modules` from the lock file, unless it was filled from this lock file already."""
    lock = os.path.join(PACKAGES, "package-lock.json")
    installed = os.path.join(modules, "package-lock.json")
    if os.path.exists(installed) and filecmp.cmp(lock, installed, shallow=False) and \
            os.path.isdir(os.path.join(modules, "node_modules")):
        return
    os.makedirs(modules, exist_ok=True)
    shutil.copy(os.path.join(PACKAGES, "package.json"), modules)
    shutil.copy(lock, modules)
    subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--ignore-scripts", "--prefix",
                    modules], check=True, timeout=300, stdout=subprocess.DEVNULL)


def main():
    progress, modules = sys.argv[1], os.path.abspath(sys.argv[2])
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    for tool, found in (("node", shutil.which("node")), ("npm", shutil.which("npm")),
                        ("chromium", browser)):
        if not found:
            if os.environ.get("CI") == "true":
                print(f"FAILED: no {tool} to run axe-core with, which CI must have "
                      "(bash .ci/packages ci installs it)")
                return 1
            print(f"skipped: no {tool} to run axe-core with")
            return 77
    install(modules)
    regular = ["Learner %02d" % n for n in range(30 - len(HOSTILE))]
    school = ["Pupil %03d" % n for n in range(150 - len(HOSTILE))]
    classes = {"one": HOSTILE[1:2], "five": HOSTILE[:5], "thirty": HOSTILE + regular,
               "school": HOSTILE + school}
    with tempfile.TemporaryDirectory() as folder:
        reports = []
        for kind, names in classes.items():
            log, report = (os.path.join(folder, kind + suffix) for suffix in (".txt", ".html"))
            with open(log, "wb") as out:
                out.write(records(names))
            arguments = [progress, "--html", report, "--title", '5b <i>&</i> "autumn"', log]
            if kind == "five":  # a class list, with a pupil who has no rounds yet
                listed = os.path.join(folder, "class.txt")
                with open(listed, "w", encoding="utf-8") as out:
                    out.write("\n".join([name for name in names if name.strip()] + ["Nobody Yet"]))
                arguments += ["--class", listed]
            subprocess.run(arguments, check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            reports.append(report)
        return subprocess.run(["node", os.path.join(PACKAGES, "axe_report.js"), modules, browser,
                               *reports], timeout=300).returncode


if __name__ == "__main__":
    sys.exit(main())
