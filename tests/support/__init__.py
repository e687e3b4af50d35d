"""What the real-window tests share: private X servers and screenshots
(support.xserver), what each of the game's screens looks like
(support.screens) and running one case of a test script (support.cases).
CTest puts tests/ on PYTHONPATH; run by hand, set PYTHONPATH=tests."""
