"""The command line as GNU programs have it, and the manual page that
documents it. No case opens a window: they run without a display, where the
game itself would fail to open its window and end with status 1.

usage: test_options.py SNAKE VERSION MANPAGE SOURCE_DIR CASE   (CASE: a test_ method, without test_)
"""

import os
import re
import shutil
import subprocess
import sys
import unittest

from support.cases import run_case

OPTIONS = ["--show-report", "--help", "--version", "--diagnose"]
# Every key the game takes, as --help and the manual page name them.
KEYS = ["Up", "Down", "Left", "Right", "Enter", "F11", "Alt+Enter", "keypad"]
HINT = "Try 'snake --help' for more information.\n"


class OptionsTest(unittest.TestCase):
    args = []  # snake, version, manual page, source folder

    def run_snake(self, *arguments, stdout=subprocess.PIPE):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        return subprocess.run([self.args[0], *arguments], env=env, stdout=stdout,
                              stderr=subprocess.PIPE, text=True, timeout=30)

    def test_help(self):
        for arguments in (["--help"], ["--show-report", "--help"], ["--help", "--show-report"]):
            with self.subTest(arguments=arguments):
                run = self.run_snake(*arguments)
                self.assertEqual((run.returncode, run.stderr), (0, ""))
                self.assertTrue(run.stdout.startswith("Usage: snake "), run.stdout)
                for word in OPTIONS + KEYS + ["D-pad", "Start", "standard output"]:
                    self.assertIn(word, run.stdout)
                self.assertLessEqual(max(map(len, run.stdout.splitlines())), 79, "fits a terminal")

    def test_version(self):
        version = self.args[1]
        for arguments in (["--version"], ["--show-report", "--version"], ["--version", "--help"]):
            with self.subTest(arguments=arguments):
                run = self.run_snake(*arguments)
                self.assertEqual((run.returncode, run.stderr), (0, ""))
                self.assertEqual(run.stdout.splitlines()[0], f"snake (Snake Menu Game) {version}")
                self.assertIn("MIT License", run.stdout)

    def test_refused_arguments(self):
        # The first argument the game does not know decides, before or after
        # --help and --version.
        cases = [
            (["--help", "--no-such-option"], "snake: unrecognized option '--no-such-option'\n"),
            (["--version", "extra"], "snake: unexpected argument 'extra'\n"),
            (["--help", "--version", "-x"], "snake: unrecognized option '-x'\n"),
            (["--frobnicate"], "snake: unrecognized option '--frobnicate'\n"),
            (["-h"], "snake: unrecognized option '-h'\n"),
            (["--show-report=yes"], "snake: unrecognized option '--show-report=yes'\n"),
            (["--"], "snake: unrecognized option '--'\n"),
            (["level2"], "snake: unexpected argument 'level2'\n"),
            ([""], "snake: unexpected argument ''\n"),
            (["--show-report", "-", "--help"], "snake: unexpected argument '-'\n"),
        ]
        for arguments, first_line in cases:
            with self.subTest(arguments=arguments):
                run = self.run_snake(*arguments)
                self.assertEqual((run.returncode, run.stdout, run.stderr), (2, "", first_line + HINT))

    def test_diagnose_without_a_display(self):
        # What a player with no desktop gets: why there is no window, and the
        # rest of what the game found, each line "name: found".
        run = self.run_snake("--diagnose")
        self.assertEqual((run.returncode, run.stderr), (0, ""))
        lines = run.stdout.splitlines()
        self.assertEqual(lines[0], "video driver: none: no display (DISPLAY is not set)")
        names = [line.split(": ", 1)[0] for line in lines]
        for name in ("font", "controllers", "version"):
            self.assertIn(name, names, run.stdout)
        self.assertTrue(all(": " in line for line in lines), run.stdout)
        self.assertEqual(lines[-1], f"version: snake (Snake Menu Game) {self.args[1]}")

    def test_write_error(self):
        # Text that cannot be written is an error, not a silent success, nor
        # a death by SIGPIPE when the reader has left.
        if not os.path.exists("/dev/full"):
            self.skipTest("no /dev/full")
        for option in ("--help", "--version", "--diagnose"):
            with self.subTest(option=option, stdout="full"), open("/dev/full", "w") as full:
                run = self.run_snake(option, stdout=full)
                self.assertEqual(run.returncode, 1)
                self.assertRegex(run.stderr, r"\Asnake: write error: [^\n]+\n\Z")
            with self.subTest(option=option, stdout="reader gone"):
                read_end, write_end = os.pipe()
                os.close(read_end)
                try:
                    run = self.run_snake(option, stdout=write_end)
                finally:
                    os.close(write_end)
                self.assertEqual(run.returncode, 1, "a negative status is a signal")
                self.assertEqual(run.stderr, "snake: write error: Broken pipe\n")

    def test_manual_page(self):
        if not shutil.which("man"):
            self.skipTest("man is missing (scripts/install-deps.sh installs man-db)")
        page = self.args[2]
        # As lintian renders it: any complaint of groff or man is a fault.
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MANROFFSEQ="")
        run = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                             env=env, capture_output=True, text=True, timeout=60)
        self.assertEqual((run.returncode, run.stderr), (0, ""))
        text = subprocess.run(["man", "-l", page], env=dict(env, MAN_KEEP_FORMATTING="0"),
                              capture_output=True, text=True, check=True, timeout=60).stdout
        text = re.sub(r".\x08", "", text)
        command = os.path.basename(page).rsplit(".", 1)[0]
        self.assertTrue(text.startswith(f"{command.upper()}(6)"), text[:80])
        self.assertIn(f"{command} - ", " ".join(text.split()), "NAME names the installed command")
        for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "KEYS", "OPTIONS", "THE REPORT", "EXIT STATUS",
                        "ENVIRONMENT"):
            self.assertRegex(text, rf"(?m)^{heading}", f"no {heading} section")
        sections = dict(re.findall(r"(?ms)^([A-Z][A-Z ]+)\n(.*?)(?=^[A-Z][A-Z ]+\n|\Z)", text))
        keys = " ".join(sections["KEYS"].split())
        for key in KEYS:
            self.assertIn(key, keys, "KEYS names every key --help names")
        # Everything the game reads from its environment: the variables its
        # sources ask for (not the bench build's own), and the X resource.
        environment = sections["ENVIRONMENT"]
        read = {"Xft.dpi", "SDL_VIDEODRIVER"}
        for folder, _, files in os.walk(os.path.join(self.args[3], "src")):
            for name in files:
                if name.endswith(".cpp") and name != "delay_log.cpp":
                    with open(os.path.join(folder, name)) as f:
                        read |= set(re.findall(r'getenv\("([A-Z_]+)"\)', f.read()))
        self.assertTrue({"DISPLAY", "GDK_SCALE", "QT_SCALE_FACTOR"} <= read, read)
        for name in sorted(read):
            with self.subTest(reads=name):
                self.assertIn(name, environment, "ENVIRONMENT names it")
        # Every option --help names is documented, and none besides.
        helped = set(re.findall(r"--[a-z-]+", self.run_snake("--help").stdout))
        documented = set(re.findall(r"--[a-z-]+", text))
        self.assertEqual(documented, helped)
        self.assertEqual(helped, set(OPTIONS))
        for line in ("<Ai murit izbit de perete>", "<Ai murit izbit in corpul tau>",
                     "Dificultate jucata: USOR", "Dificultate jucata: DIFICIL",
                     "Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)"):
            self.assertIn(line, " ".join(text.split()), "the report's lines, word for word")


if __name__ == "__main__":
    sys.exit(run_case(OptionsTest))
