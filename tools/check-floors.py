#!/usr/bin/env python3
"""Checks that the program's folders include only downward.

Usage: check-floors.py [--qt-headers DIR] <Application folder> [<folder> ...]

Application/Core and Application/Ui are each a stack of floors, one floor
per folder (a few folders share one). A file may include its own folder and
the floors below it; two folders on one floor never include each other. Ui
may include any of Core; Core includes nothing of Ui, nor a header of Qt's
Gui, Widgets or PrintSupport modules (tavrin_core does not link them). The
names of those headers are read from the Qt headers folder: DIR, or the one
qtpaths6 reports.

A quoted include in Application names its file from there ("Core/Shell/X.h",
"Ui/Widgets/Y.h"). In Application and in every further folder given, no
include reaches its file by a relative path ("../x.h", "./x.h").
"""
import argparse
import pathlib
import re
import subprocess
import sys

CORE_FLOORS = {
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

UI_FLOORS = {
    "Widgets": 0,
    "Printing": 1,
    "LocationPane": 2,
    "DataPane": 2,
    "GraphPane": 2,
    "Dialogs": 2,
    "Summary": 2,
    "DataExchange": 2,
    "Database": 2,
    "Shell": 3,
}

LAYERS = {"Core": CORE_FLOORS, "Ui": UI_FLOORS}

# The Qt modules that Core does not link, and those it does: a header name
# found in both (none today) is not refused.
REFUSED_QT_MODULES = ("QtGui", "QtWidgets", "QtPrintSupport")
CORE_QT_MODULES = ("QtCore", "QtSql", "QtSerialPort", "QtNetwork")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
PROJECT_PATH = re.compile(r"^(Core|Ui)/([A-Za-z0-9_]+)/[A-Za-z0-9_]+\.h$")
SOURCE_SUFFIXES = (".h", ".cpp")


def qt_headers_folder(given):
    if given:
        return pathlib.Path(given)
    for program, arguments in (("qtpaths6", ["--query", "QT_INSTALL_HEADERS"]),
                               ("qmake6", ["-query", "QT_INSTALL_HEADERS"])):
        try:
            found = subprocess.run([program, *arguments], capture_output=True, text=True, check=True)
        except (OSError, subprocess.CalledProcessError):
            continue
        if found.stdout.strip():
            return pathlib.Path(found.stdout.strip())
    return None


def header_names(folder, modules):
    names = set()
    for module in modules:
        module_folder = folder / module
        if module_folder.is_dir():
            names.update(path.name for path in module_folder.iterdir())
    return names


def refused_qt_headers(folder):
    """The bare header names of the modules Core does not link ("QImage", "qpainter.h")."""
    return header_names(folder, REFUSED_QT_MODULES) - header_names(folder, CORE_QT_MODULES)


def is_relative(name):
    return name.startswith("./") or name.startswith("../")


def check_application(application, refused_qt, faults):
    for path in sorted(application.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        rel = path.relative_to(application)
        layer = rel.parts[0] if rel.parts[0] in LAYERS else None
        if layer is not None and len(rel.parts) < 3:
            faults.append(f"{rel}: lies in no floor's folder")
            continue
        floors = LAYERS.get(layer)
        folder = rel.parts[1] if floors is not None else None
        own = floors.get(folder) if floors is not None else None
        if floors is not None and own is None:
            faults.append(f"{rel}: folder {layer}/{folder} has no floor")
            continue
        for delimiter, name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if is_relative(name):
                faults.append(f"{rel}: includes {name} by a relative path")
                continue
            project = PROJECT_PATH.match(name)
            if delimiter == '"' and not project:
                faults.append(f"{rel}: includes \"{name}\", not named from Application (Core/... or Ui/...)")
                continue
            if layer == "Core" and not project:
                module = name.split("/", 1)[0]
                if module in REFUSED_QT_MODULES or name in refused_qt:
                    faults.append(f"{rel}: includes <{name}>, which tavrin_core does not link")
                continue
            if not project or floors is None:
                continue
            included_layer, included_folder = project.groups()
            if layer == "Core" and included_layer == "Ui":
                faults.append(f"{rel}: includes {name}: Core never includes Ui")
                continue
            if included_layer != layer:
                continue
            floor = floors.get(included_folder)
            if floor is None:
                faults.append(f"{rel}: includes {included_layer}/{included_folder}, which has no floor")
            elif included_folder != folder and floor > own:
                faults.append(f"{rel}: includes {name} from a floor above")
            elif included_folder != folder and floor == own:
                faults.append(f"{rel}: includes {name} from another folder on its own floor")


def check_relative(folder, faults):
    for path in sorted(folder.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        for _, name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if is_relative(name):
                faults.append(f"{path}: includes {name} by a relative path")


def main():
    parser = argparse.ArgumentParser(description="Checks that the program's folders include only downward.")
    parser.add_argument("--qt-headers", help="Qt's headers folder (the one holding QtCore, QtGui, ...)")
    parser.add_argument("application", help="the Application folder")
    parser.add_argument("others", nargs="*", help="further folders whose includes must not be relative")
    arguments = parser.parse_args()

    qt = qt_headers_folder(arguments.qt_headers)
    if qt is None or not (qt / "QtCore").is_dir():
        print("Qt's headers folder was not found; give it with --qt-headers")
        return 2
    faults = []
    check_application(pathlib.Path(arguments.application), refused_qt_headers(qt), faults)
    for other in arguments.others:
        check_relative(pathlib.Path(other), faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
