"""Packs the Windows zip so that two builds of one commit give the same
bytes: its entries in name order, each stamped with the time
cmake/source_date_epoch.cmake gives (SOURCE_DATE_EPOCH, else the commit's),
rw-r--r-- (rwxr-xr-x for programs) whatever the umask, and no extra fields
with the build machine's access or change times.

usage: pack_zip.py ZIP FOLDER SOURCE_DIR FILE=NAME...
  every FILE goes in as FOLDER/NAME
"""

import os
import subprocess
import sys
import time
import zipfile


def source_date_epoch(source_dir):
    epoch = os.environ.get("SOURCE_DATE_EPOCH", "")
    if not epoch:
        try:
            epoch = subprocess.run(["git", "log", "-1", "--format=%ct"], cwd=source_dir, check=True,
                                   capture_output=True, text=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            epoch = ""
    if not epoch:
        return int(time.time())
    if not epoch.isdigit():
        sys.exit(f"SOURCE_DATE_EPOCH is '{epoch}', not a number of seconds")
    # A zip's times start in 1980.
    return max(int(epoch), 315532800)


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    zip_path, folder, source_dir = sys.argv[1:4]
    entries = sorted((name, path) for path, name in (arg.rsplit("=", 1) for arg in sys.argv[4:]))
    stamp = time.gmtime(source_date_epoch(source_dir))[:6]
    partial = zip_path + ".part"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, path in entries:
            info = zipfile.ZipInfo(f"{folder}/{name}", date_time=stamp)
            info.create_system = 3  # Unix, so that the permissions below count
            mode = 0o755 if name.endswith(".exe") else 0o644
            info.external_attr = (0o100000 | mode) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                z.writestr(info, f.read())
    os.replace(partial, zip_path)


if __name__ == "__main__":
    main()
