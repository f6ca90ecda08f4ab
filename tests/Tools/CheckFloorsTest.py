#!/usr/bin/env python3
"""Plants one include at a time into a small tree and runs check-floors.py on
it: a tree that keeps the rules passes, and each planted fault fails the
check with a line that names the file that holds it."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-floors.py"

# A tree that keeps every rule: each floor includes one below it.
CLEAN = {
    "Application/main.cpp": '#include "Ui/Shell/App.h"\n#include <QApplication>\n',
    "Application/Core/Platform/Clock.h": "#include <QDateTime>\n#include <QtCore/QString>\n",
    "Application/Core/Shell/Log.h": '#include "Core/Platform/Clock.h"\n',
    "Application/Core/Shell/Log.cpp": '#include "Core/Shell/Log.h"\n',
    "Application/Core/Application/State.h": '#include "Core/Shell/Log.h"\n',
    "Application/Core/Summary/Rows.cpp": '#include "Core/Application/State.h"\n',
    "Application/Ui/Widgets/Icons.h": "#include <QIcon>\n",
    "Application/Ui/Printing/Driver.h": '#include "Ui/Widgets/Icons.h"\n#include <QPrinter>\n',
    "Application/Ui/DataPane/Pane.cpp": '#include "Ui/Printing/Driver.h"\n#include "Core/Summary/Rows.h"\n',
    "Application/Ui/Shell/App.h": '#include "Ui/DataPane/Pane.h"\n#include "Core/Application/State.h"\n',
    "tests/Core/Shell/LogTest.cpp": '#include "Core/Shell/Log.h"\n#include "LogFixture.h"\n',
}

# The Qt headers the check reads the refused names from.
QT_HEADERS = ["QtCore/QString", "QtCore/QDateTime", "QtCore/qstring.h", "QtGui/QImage", "QtGui/QIcon",
              "QtGui/qpainter.h", "QtWidgets/QWidget", "QtWidgets/QApplication", "QtPrintSupport/QPrinter"]

# (what is planted, the file it goes into, the text of the fault)
FAULTS = [
    ("Core/Shell/Log.cpp", '#include "Core/Application/State.h"\n', "includes Core/Application/State.h from a floor above"),
    ("Core/Shell/Log.cpp", '#include "Core/Shell/../Application/State.h"\n', "not named from Application"),
    ("Core/Summary/Rows.cpp", '#include "Core/DataPane/Cells.h"\n', "includes Core/DataPane/Cells.h from another folder on its own floor"),
    ("Core/Summary/Rows.cpp", '#include "Core/Nowhere/Thing.h"\n', "Core/Nowhere, which has no floor"),
    ("Core/Summary/Rows.cpp", '#include "Ui/Widgets/Icons.h"\n', "Core never includes Ui"),
    ("Core/Shell/Log.cpp", "#include <QtWidgets/QWidget>\n", "<QtWidgets/QWidget>, which tavrin_core does not link"),
    ("Core/Shell/Log.cpp", "#include <QImage>\n", "<QImage>, which tavrin_core does not link"),
    ("Core/Shell/Log.cpp", "#include <qpainter.h>\n", "<qpainter.h>, which tavrin_core does not link"),
    ("Core/Shell/Log.cpp", "#include <QPrinter>\n", "<QPrinter>, which tavrin_core does not link"),
    ("Ui/Widgets/Icons.h", '#include "Ui/Shell/App.h"\n', "includes Ui/Shell/App.h from a floor above"),
    ("Ui/Printing/Driver.h", '#include "Ui/DataPane/Pane.h"\n', "includes Ui/DataPane/Pane.h from a floor above"),
    ("Ui/DataPane/Pane.cpp", '#include "Ui/GraphPane/Graph.h"\n', "includes Ui/GraphPane/Graph.h from another folder on its own floor"),
    ("Ui/DataPane/Pane.cpp", '#include "../Printing/Driver.h"\n', "includes ../Printing/Driver.h by a relative path"),
    ("Ui/DataPane/Pane.cpp", '#include "Driver.h"\n', 'includes "Driver.h", not named from Application'),
    ("Ui/Lost/Thing.cpp", "\n", "folder Ui/Lost has no floor"),
    ("Core/Loose.cpp", "\n", "Core/Loose.cpp: lies in no floor's folder"),
]


def write(root, name, text):
    path = root / name
    path.parent.mkdir(parents=True, exist_ok=True)
    with path.open("a", encoding="utf-8") as file:
        file.write(text)


def check(root, qt="qt"):
    return subprocess.run([sys.executable, str(CHECK), "--qt-headers", str(root / qt), str(root / "Application"),
                           str(root / "tests")], capture_output=True, text=True)


class CheckFloorsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def tree(self, name):
        """A clean tree of its own in the test's folder, with the Qt headers beside it."""
        root = self.root / name
        for file, text in CLEAN.items():
            write(root, file, text)
        for header in QT_HEADERS:
            write(root, "qt/" + header, "")
        return root

    def test_a_tree_that_includes_downward_passes(self):
        result = check(self.tree("clean"))
        self.assertEqual(result.stdout, "")
        self.assertEqual(result.returncode, 0)

    def test_each_planted_include_fails_and_names_its_file(self):
        for number, (where, include, fault) in enumerate(FAULTS):
            with self.subTest(where=where, include=include):
                root = self.tree(str(number))
                write(root, "Application/" + where, include)
                result = check(root)
                self.assertEqual(result.returncode, 1, result.stdout)
                lines = result.stdout.splitlines()
                self.assertEqual(len(lines), 1, result.stdout)
                self.assertTrue(lines[0].startswith(where + ": "), lines[0])
                self.assertIn(fault, lines[0])

    def test_a_relative_include_in_the_tests_fails(self):
        root = self.tree("tests")
        write(root, "tests/Core/Shell/LogTest.cpp", '#include "../Support/Fixture.h"\n')
        result = check(root)
        self.assertEqual(result.returncode, 1)
        self.assertIn("LogTest.cpp: includes ../Support/Fixture.h by a relative path", result.stdout)

    def test_without_qt_headers_the_check_does_not_pass(self):
        result = check(self.tree("noqt"), qt="none")
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    unittest.main()
