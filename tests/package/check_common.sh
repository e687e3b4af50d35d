# What check_deb.sh and check_rpm.sh share, sourced by both: the tools they
# need, and failures counted so that every check runs.

# need TOOL...: exits with 77 (CTest's skip) when one of them is missing.
need() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
            exit 77
        fi
    done
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# finish WHAT: the verdict, after every check has run.
finish() {
    if ((failures > 0)); then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "$1"
}
