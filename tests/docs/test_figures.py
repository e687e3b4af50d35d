"""The docs' figures come from the benches (check_figures.py): the tree as it
is passes, and each way of quoting a figure by hand, planted in a copy of
the docs, is refused at its line.

    python3 test_figures.py ROOT CASE
"""

import pathlib
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
from support.cases import run_case  # noqa: E402
from docs.check_figures import problems  # noqa: E402

BLOCK = ("<!-- bench desktop: written by scripts/bench.sh, from its last run -->\n"
         "| Figure | Measured |\n|---|---|\n| CPU, main menu idle | 0.13 % |\n"
         "<!-- end bench desktop -->\n")

# (what is planted at the end of docs/performance.md, what the refusal says)
PLANTED = [
    ("An idle menu costs 0.13 % of a core.\n", "'0.13 %'"),
    ("| Wakeups, round | 20.4 /s |\n", "'20.4 /s'"),
    ("about 68 KB on the wire\n", "'68 KB'"),
    ("first picture in 58 ms\n", "'58 ms'"),
    ("0.3 µs to present\n", "'0.3 µs'"),
    ("76,360 bytes\n", "'76,360 bytes'"),
    (BLOCK.replace("scripts/bench.sh", "scripts/no-such-bench.sh"), "which is not there"),
    (BLOCK.replace("bench desktop:", "bench nightly:").replace("end bench desktop", "end bench nightly"),
     "does not write block nightly"),
    (BLOCK.replace("<!-- end bench desktop -->\n", ""), "never closed"),
]


class FiguresTest(unittest.TestCase):
    args = []  # the repository

    @property
    def root(self):
        return pathlib.Path(self.args[0])

    def test_the_docs_quote_only_the_benches(self):
        self.assertEqual(problems(self.root), [])

    def test_a_figure_by_hand_is_refused(self):
        for planted, refusal in PLANTED:
            with self.subTest(planted=planted), tempfile.TemporaryDirectory() as tmp:
                copy = pathlib.Path(tmp)
                for name in ("README.md", "CONTRIBUTING.md", "docs", "scripts", "bench"):
                    source = self.root / name
                    if source.is_dir():
                        shutil.copytree(source, copy / name, ignore=shutil.ignore_patterns("screenshots"))
                    elif source.exists():
                        shutil.copy(source, copy / name)
                doc = copy / "docs" / "performance.md"
                doc.write_text(doc.read_text() + "\n" + planted)
                found = problems(copy)
                self.assertEqual(len(found), 1, found)
                self.assertIn(refusal, found[0])
                self.assertTrue(found[0].startswith("docs/performance.md:"), found[0])


if __name__ == "__main__":
    sys.exit(run_case(FiguresTest))
