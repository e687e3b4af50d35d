"""One case of a test script, as CTest runs it:

    python3 SCRIPT ARG... CASE

runs test_CASE of the script's test class, whose `args` then hold the ARGs
(the programs under test, scratch folders). Exit status: 0 passed, 1 failed,
77 skipped (CTest's SKIP_RETURN_CODE for these tests).
"""

import sys
import unittest

SKIPPED = 77


def run_case(test_class, argv=None):
    argv = sys.argv if argv is None else argv
    if len(argv) < 2:
        sys.exit(f"usage: {argv[0]} ARG... CASE\n\n{sys.modules[test_class.__module__].__doc__ or ''}")
    *args, case = argv[1:]
    test_class.args = args
    result = unittest.TextTestRunner(verbosity=2).run(unittest.TestSuite([test_class(f"test_{case}")]))
    if not result.wasSuccessful():
        return 1
    return SKIPPED if result.skipped else 0
