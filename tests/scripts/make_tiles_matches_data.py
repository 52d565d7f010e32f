#!/usr/bin/env python3
"""The committed tile content is exactly what scripts/make-tiles writes, once baked: regenerate it
into a temporary folder, bake it there with voltrik-tiles, and compare every file make-tiles owns
with data/ byte for byte; data/ may hold no file in those folders that make-tiles does not write.

Usage: make_tiles_matches_data.py SOURCE_DIR VOLTRIK_TILES
"""

import os
import shutil
import subprocess
import sys
import tempfile

# Folders whose every file make-tiles writes, and single files it writes elsewhere.
OWNED_FOLDERS = ("tiles", "tiles/models", "prefabs/Tiles", "constraints")
OWNED_FILES = ("tilesets/Level1.json", "materials/Tiles.json", "materials/Exit.json", "textures/Palette.png")


def files_in(folder):
    if not os.path.isdir(folder):
        return set()
    return {f for f in os.listdir(folder) if os.path.isfile(os.path.join(folder, f))}


def main():
    source, tiles_tool = sys.argv[1], sys.argv[2]
    data = os.path.join(source, "data")
    with tempfile.TemporaryDirectory(prefix="voltrik-make-tiles-") as out:
        # Baking loads the tile material, and with it its shader; enemy tiles carry the units
        # make-units writes, with their sounds.
        shutil.copytree(os.path.join(data, "shaders"), os.path.join(out, "shaders"))
        shutil.copytree(os.path.join(data, "sounds"), os.path.join(out, "sounds"))
        subprocess.run([sys.executable, os.path.join(source, "scripts", "make-units"), "--out", out],
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run([sys.executable, os.path.join(source, "scripts", "make-tiles"), "--out", out],
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run([tiles_tool, "bake", "--data", out], check=True, stdout=subprocess.DEVNULL)
        problems = []
        paths = list(OWNED_FILES)
        for folder in OWNED_FOLDERS:
            made, kept = files_in(os.path.join(out, folder)), files_in(os.path.join(data, folder))
            problems += ["data/%s/%s: make-tiles no longer writes it" % (folder, f) for f in sorted(kept - made)]
            problems += ["data/%s/%s: missing; make-tiles writes it" % (folder, f) for f in sorted(made - kept)]
            paths += [folder + "/" + f for f in sorted(made & kept)]
        for path in paths:
            with open(os.path.join(out, path), "rb") as a, open(os.path.join(data, path), "rb") as b:
                if a.read() != b.read():
                    problems.append("data/%s: differs from what make-tiles writes and voltrik-tiles bakes" % path)
    for p in problems:
        print(p)
    if problems:
        print("run scripts/make-tiles && build/dev/tools/voltrik-tiles bake, or fix scripts/make-tiles")
        return 1
    print("data/ matches scripts/make-tiles: %d files" % len(paths))
    return 0


if __name__ == "__main__":
    sys.exit(main())
