# Places and small helpers that the project's scripts share.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(realpath -m "${KESTRIN_BUILD_DIR:-$ROOT/build}")
CACHE=$(realpath -m "${KESTRIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrin}")

# The caller's LC_ALL is meant for Windows programs; it need not name a locale that Linux has.
export KESTRIN_LOCALE=${KESTRIN_LOCALE-${LC_ALL:-}}
export LC_ALL=C.UTF-8

say() {
    echo "dev: $*" >&2
}

die() {
    say "error: $*"
    exit 1
}

# quietly DESCRIPTION COMMAND...: announces a long step, and shows its output only if it fails.
quietly() {
    local description=$1 output
    shift
    say "$description..."
    output=$("$@" 2>&1 </dev/null) && return
    tail -n 40 <<<"$output" >&2
    die "this step failed: $description"
}

# configure SOURCE_DIR BUILD_DIR [OPTION...]: sets up a cross build.
configure() {
    cmake -S "$1" -B "$2" -G Ninja --toolchain "$ROOT/cmake/mingw32.cmake" "${@:3}"
}
