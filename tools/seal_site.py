#!/usr/bin/env python3
"""Finishes the browser's site folder once all its files are in it: writes
the service worker (sw.js, from the page's web/sw.js) with the list of the
site's files, the SHA-256 of each and a version made from them, then a gzip
copy of every file beside it (NAME.gz) for servers that send them as they
are (scripts/serve_site.py). The build runs it last; run again after a
file changed, it gives a new version.

    seal_site.py <site folder> <service worker source>
"""
import gzip
import hashlib
import json
import pathlib
import sys

MARK = "/* BUILD */ { version: 'unbuilt', files: {} }"


def main(site, worker_source):
    site = pathlib.Path(site)
    for old in site.glob("*.gz"):
        old.unlink()
    worker = site / "sw.js"
    worker.unlink(missing_ok=True)

    files = {}
    for path in sorted(p for p in site.iterdir() if p.is_file()):
        files[path.name] = hashlib.sha256(path.read_bytes()).hexdigest()
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    source = pathlib.Path(worker_source).read_text(encoding="utf-8")
    if source.count(MARK) != 1:
        sys.exit(f"seal_site: {worker_source} has no single {MARK!r} to fill in")
    build = json.dumps({"version": version, "files": files}, indent=2, sort_keys=True)
    worker.write_text(source.replace(MARK, build), encoding="utf-8")

    for path in sorted(p for p in site.iterdir() if p.is_file()):
        # mtime 0 and no name inside: the same files give the same bytes.
        data = gzip.compress(path.read_bytes(), compresslevel=9, mtime=0)
        path.with_name(path.name + ".gz").write_bytes(data)
    print(f"seal_site: {len(files) + 1} files, version {version}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
