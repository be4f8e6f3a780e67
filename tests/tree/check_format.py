#!/usr/bin/env python3
"""Fails when a C++ source of the project is not as clang-format (the
committed .clang-format) would write it, and names each such file.

usage: check_format.py SOURCE_ROOT [CLANG_FORMAT]
"""
import os
import subprocess
import sys

FOLDERS = ["engine", "Classes", "apps", "tools", "tests", "bench"]


def main():
    root = sys.argv[1]
    tool = sys.argv[2] if len(sys.argv) > 2 else "clang-format"
    files = []
    for folder in FOLDERS:
        for dirpath, dirs, names in os.walk(os.path.join(root, folder)):
            dirs[:] = [d for d in dirs if d != "build" and not d.startswith(".")]
            files += [os.path.join(dirpath, n) for n in sorted(names)
                      if n.endswith((".cpp", ".h", ".cc", ".hpp"))]
    bad = []
    for i in range(0, len(files), 100):
        batch = files[i:i + 100]
        run = subprocess.run([tool, "--style=file", "--dry-run", "--Werror"] + batch,
                             capture_output=True, text=True)
        if run.returncode != 0:
            for f in batch:
                one = subprocess.run([tool, "--style=file", "--dry-run", "--Werror", f],
                                     capture_output=True, text=True)
                if one.returncode != 0:
                    bad.append(os.path.relpath(f, root))
    for f in bad:
        print(f"{f}: not clang-formatted (run: clang-format -i {f})")
    print(f"check_format: {len(files)} files, {len(bad)} off")
    return 1 if bad or not files else 0


if __name__ == "__main__":
    sys.exit(main())
