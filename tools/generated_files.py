"""What the asset generators share: writing their files, and the --check that compares them with a tree.

A generator gives its files as (path under the assets folder, bytes) and calls `main`."""
import argparse
import os
import sys


def write(root, generated):
    for rel, data in generated:
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def differences(root, generated):
    """One line for each generated file that is missing under root or differs from what is generated."""
    stale = []
    for rel, data in generated:
        try:
            with open(os.path.join(root, rel), "rb") as f:
                if f.read() != data:
                    stale.append(rel + " differs")
        except FileNotFoundError:
            stale.append(rel + " is missing")
    return stale


def main(description, default_out, files, extra_differences=None, label="generated files"):
    """The command line: write the files under --out, or with --check name every difference and exit 1."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--check", action="store_true", help="compare with the files under the output folder")
    parser.add_argument("--out", default=default_out, help="assets folder (default: the repository's)")
    args = parser.parse_args()
    generated = files()
    if not args.check:
        write(args.out, generated)
        return 0
    stale = differences(args.out, generated)
    if extra_differences:
        stale += extra_differences(args.out, generated)
    for line in stale:
        print(label + ": " + line, file=sys.stderr)
    return 1 if stale else 0
