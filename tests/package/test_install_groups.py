"""scripts/play.sh installs what building and running the game take and
nothing else: each package of the play group provides, itself or through
what it depends on, a file that the configured build uses (the compiler,
CMake, make, pkg-config, the libraries' pkg-config files and headers) or the
text face the game draws with; and each of those files comes with the group.
The test, bench and package groups build on it.

usage: test_install_groups.py SOURCE_DIR BUILD_DIR CASE   (CASE: a test_ method, without test_)
"""

import os
import re
import shutil
import subprocess
import sys
import unittest

from support.cases import run_case


def run(args):
    return subprocess.run(args, capture_output=True, text=True, check=True, timeout=60).stdout


class InstallGroupsTest(unittest.TestCase):
    args = []  # source dir, build dir

    def setUp(self):
        if not shutil.which("dpkg-query") or not shutil.which("fc-match"):
            self.skipTest("not a Debian system with fontconfig")
        self.source, self.build = self.args[:2]

    def group(self, name):
        return run(["bash", os.path.join(self.source, "scripts/install-deps.sh"), "--list", name]).split()

    def cache(self):
        values = {}
        with open(os.path.join(self.build, "CMakeCache.txt")) as f:
            for line in f:
                m = re.match(r"([A-Za-z0-9_]+):[A-Z]+=(.*)", line.rstrip("\n"))
                if m:
                    values[m.group(1)] = m.group(2)
        return values

    def used_files(self):
        """The files the configured build and the running game use, by what
        they are."""
        cache = self.cache()
        files = {}
        for tool in ("CMAKE_COMMAND", "CMAKE_MAKE_PROGRAM", "CMAKE_CXX_COMPILER", "PKG_CONFIG_EXECUTABLE"):
            files[tool] = os.path.realpath(cache[tool])
        modules = [v.split(";")[-1] for k, v in cache.items() if k.startswith("__pkg_config_arguments_")]
        self.assertTrue(modules, "the build asks pkg-config for no library")
        for module in modules:
            folder = run(["pkg-config", "--variable=pcfiledir", module]).strip()
            files[f"pkg-config {module}"] = os.path.join(folder, module + ".pc")
        if cache.get("PNG_PNG_INCLUDE_DIR"):
            files["png.h"] = os.path.join(cache["PNG_PNG_INCLUDE_DIR"], "png.h")
        # The game asks fontconfig for a Times-metric regular serif.
        files["text face"] = os.path.realpath(
            run(["fc-match", "-f", "%{file}", "Times New Roman:style=Regular"]))
        return files

    def owner(self, path):
        # dpkg knows a file by the path its package ships, before /usr merged.
        for candidate in (path, re.sub(r"^/usr/", "/", path)):
            found = subprocess.run(["dpkg-query", "-S", candidate], capture_output=True, text=True)
            if found.returncode == 0:
                return found.stdout.split(":")[0].split(",")[0].strip()
        self.fail(f"no package owns {path}")

    def closure(self, package, depth=3, alternatives=True):
        """The package and what it depends on, to `depth` levels, as installed.
        Without alternatives, a dependency that others may stand in for
        ("a | b") brings neither: apt takes whichever is at hand."""
        seen, level = {package}, [package]
        for _ in range(depth):
            following = []
            for name in level:
                got = subprocess.run(["dpkg-query", "-W", "-f=${Depends},${Pre-Depends}", name],
                                     capture_output=True, text=True)
                groups = got.stdout.split(",")
                if not alternatives:
                    groups = [group for group in groups if "|" not in group]
                for dep in re.split(r"[,|]", ",".join(groups)):
                    dep = dep.strip().split(" ")[0].split(":")[0]
                    if dep and dep not in seen:
                        seen.add(dep)
                        following.append(dep)
            level = following
        return seen

    def test_play_group_is_what_the_game_needs(self):
        # scripts/play.sh builds with the system's c++; a build made with
        # another compiler (the sanitizers' clang) says nothing of it.
        compiler = os.path.realpath(self.cache()["CMAKE_CXX_COMPILER"])
        if compiler != os.path.realpath(shutil.which("c++") or ""):
            self.skipTest(f"built with {compiler}, not the system's c++ that scripts/play.sh builds with")
        play = self.group("play")
        owners = {what: self.owner(path) for what, path in self.used_files().items()}
        closures = {package: self.closure(package) for package in play}
        for package, reaches in closures.items():
            with self.subTest(package=package):
                used = [what for what, owner in owners.items() if owner in reaches]
                self.assertTrue(used, f"{package} provides nothing the game's build or run uses: {owners}")
        for what, owner in owners.items():
            with self.subTest(file=what):
                self.assertTrue(any(owner in reaches for reaches in closures.values()),
                                f"{what} comes from {owner}, which the play group does not bring")

    def test_tests_come_with_the_default_install(self):
        """What scripts/test.sh installs (the default groups) brings every
        program and font the tests run or ask fontconfig for: a fresh
        machine has nothing else."""
        default = run(["bash", os.path.join(self.source, "scripts/install-deps.sh"), "--list"]).split()
        reaches = set().union(*(self.closure(package, alternatives=False) for package in default))
        files = {"DejaVu Serif (reliability.no_times_font)":
                 run(["fc-match", "-f", "%{file}", "DejaVu Serif"])}
        # As the system's packages install them (a developer's PATH may
        # find other copies first).
        for command in ("Xvfb", "xdotool", "xprop", "xwininfo", "xkill", "xrdb", "openbox", "convert",
                        "fc-match", "valgrind", "clang-format", "man", "python3"):
            files[command] = os.path.join("/usr/bin", command)
            self.assertTrue(os.path.exists(files[command]), f"{command} is not installed")
        for what, path in files.items():
            with self.subTest(file=what):
                owner = self.owner(os.path.realpath(path))
                self.assertTrue(owner in reaches, f"{what} comes from {owner}, which no default group brings")

    def test_other_groups_build_on_play(self):
        play = set(self.group("play"))
        for name in ("test", "bench", "package", "desktop", "web"):
            with self.subTest(group=name):
                self.assertLessEqual(play, set(self.group(name)))
        # The everyday default installs all of the desktop's groups.
        default = run(["bash", os.path.join(self.source, "scripts/install-deps.sh"), "--list"]).split()
        self.assertEqual(set(default), set().union(*(self.group(n) for n in ("test", "bench", "package"))))


if __name__ == "__main__":
    sys.exit(run_case(InstallGroupsTest))
