#!/usr/bin/env python3
"""Checks that Core's folders include only downward.

Usage: check-floors.py <Application/Core folder>

Each folder of Core is a floor; a file may include its own folder and the
floors below it.
"""
import pathlib
import re
import sys

FLOORS = {
    "Platform": 0,
    "Shell": 1,
    "Reports": 2,
    "Rules": 3,
    "Database": 4,
    "DataExchange": 5,
    "Document": 6,
    "Dialogs": 7,
    "Application": 8,
    "Export": 9,
    "GraphPane": 9,
    "LocationPane": 10,
    "DataPane": 10,
    "Summary": 10,
    "Printing": 11,
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"Core/([A-Za-z]+)/([A-Za-z0-9_]+)\.h"', re.M)


def floor_of(folder, stem):
    return FLOORS.get(folder)


def main():
    core = pathlib.Path(sys.argv[1])
    faults = []
    for path in sorted(core.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(core)
        folder = rel.parts[0]
        own = floor_of(folder, path.stem)
        if own is None:
            faults.append(f"{rel}: folder {folder} has no floor")
            continue
        for included_folder, included_stem in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if included_folder == folder and floor_of(included_folder, included_stem) <= own:
                continue
            floor = floor_of(included_folder, included_stem)
            if floor is None:
                faults.append(f"{rel}: includes Core/{included_folder}, which has no floor")
            elif floor >= own:
                faults.append(f"{rel}: includes Core/{included_folder}/{included_stem}.h from below")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
