#!/usr/bin/env python3
"""The committed unit content is exactly what scripts/make-units writes: regenerate it into a
temporary folder and compare every file make-units owns with data/ byte for byte; data/ may hold
no file in those folders that make-units does not write.

Usage: make_units_matches_data.py SOURCE_DIR
"""

import importlib.machinery
import importlib.util
import os
import subprocess
import sys
import tempfile


def load_script(path):
    loader = importlib.machinery.SourceFileLoader("make_units", path)
    spec = importlib.util.spec_from_loader("make_units", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def files_in(folder):
    if not os.path.isdir(folder):
        return set()
    return {f for f in os.listdir(folder) if os.path.isfile(os.path.join(folder, f))}


def main():
    source = sys.argv[1]
    data = os.path.join(source, "data")
    script = os.path.join(source, "scripts", "make-units")
    owned = load_script(script)
    with tempfile.TemporaryDirectory(prefix="voltrik-make-units-") as out:
        subprocess.run([sys.executable, script, "--out", out], check=True, stdout=subprocess.DEVNULL)
        problems = []
        paths = []
        for f in owned.OWNED_FILES:
            made, kept = os.path.exists(os.path.join(out, f)), os.path.exists(os.path.join(data, f))
            if kept and not made:
                problems.append("data/%s: make-units no longer writes it" % f)
            elif made:
                paths.append(f)
        for folder in owned.OWNED_FOLDERS:
            made, kept = files_in(os.path.join(out, folder)), files_in(os.path.join(data, folder))
            problems += ["data/%s/%s: make-units no longer writes it" % (folder, f) for f in sorted(kept - made)]
            problems += ["data/%s/%s: missing; make-units writes it" % (folder, f) for f in sorted(made - kept)]
            paths += [folder + "/" + f for f in sorted(made & kept)]
        for path in paths:
            full = os.path.join(data, path)
            if not os.path.exists(full):
                problems.append("data/%s: missing; make-units writes it" % path)
                continue
            with open(os.path.join(out, path), "rb") as a, open(full, "rb") as b:
                if a.read() != b.read():
                    problems.append("data/%s: differs from what make-units writes" % path)
    for p in problems:
        print(p)
    if problems:
        print("run scripts/make-units, or fix scripts/make-units")
        return 1
    print("data/ matches scripts/make-units: %d files" % len(paths))
    return 0


if __name__ == "__main__":
    sys.exit(main())
