"""The packages' maintainer (cmake/maintainer.cmake): taken from Debian's
DEBFULLNAME and DEBEMAIL, a placeholder without them, and refused by a
build meant for release unless it is a name and a real address.

usage: test_maintainer.py SOURCE_DIR CASE   (CASE: a test_ method, without test_)
"""

import os
import subprocess
import sys
import unittest

from support.cases import run_case

PLACEHOLDER = "Snake Menu Game developers <maintainers@snakemenu.example.org>"


def configure(source, env=None, **settings):
    """Runs maintainer.cmake as a script: (exit status, what it says)."""
    args = ["cmake", "--log-level=VERBOSE", *(f"-D{k}={v}" for k, v in settings.items()),
            "-P", os.path.join(source, "cmake", "maintainer.cmake")]
    clean = {k: v for k, v in os.environ.items() if k not in ("DEBFULLNAME", "DEBEMAIL")}
    run = subprocess.run(args, env=dict(clean, **(env or {})), capture_output=True, text=True, timeout=60)
    return run.returncode, run.stdout + run.stderr


class Maintainer(unittest.TestCase):
    args = []  # source dir

    def configure(self, env=None, **settings):
        return configure(self.args[0], env, **settings)

    def test_default(self):
        for env, wanted in (({}, PLACEHOLDER),
                            ({"DEBFULLNAME": "Ana Pop", "DEBEMAIL": "ana@pop.ro"}, "Ana Pop <ana@pop.ro>"),
                            ({"DEBEMAIL": "Ana Pop <ana@pop.ro>"}, "Ana Pop <ana@pop.ro>"),
                            ({"DEBEMAIL": "ana@pop.ro"}, PLACEHOLDER)):
            with self.subTest(env=env):
                status, said = self.configure(env)
                self.assertEqual(status, 0, said)
                self.assertIn(f"Maintainer: {wanted}\n", said)

    def test_release_refuses_all_but_a_real_address(self):
        for maintainer, accepted in ((PLACEHOLDER, False),
                                     ("Ana Pop <ana@pop.ro>", True),
                                     ("Ana Pop <ana@games.example.com>", False),
                                     ("Ana Pop <ana@host.invalid>", False),
                                     ("Ana Pop <ana@localhost>", False),
                                     ("ana@pop.ro", False),
                                     ("Ana Pop", False)):
            with self.subTest(maintainer=maintainer):
                status, said = self.configure(SNAKE_RELEASE="ON", SNAKE_MAINTAINER=maintainer)
                self.assertEqual(status == 0, accepted, said)
        # Without a release, the placeholder does for a build of one's own.
        self.assertEqual(self.configure(SNAKE_MAINTAINER=PLACEHOLDER)[0], 0)


if __name__ == "__main__":
    sys.exit(run_case(Maintainer))
