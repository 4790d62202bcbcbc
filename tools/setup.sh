# Brings a fresh Debian 12 to where it can build and run Kestrin. Every step is skipped once it is done,
# so nothing here touches the network a second time.

BUILD_PACKAGES=(g++-mingw-w64-i686-posix mingw-w64-tools libwine-dev cmake ninja-build googletest)
RUN_PACKAGES=(wine wine32:i386 wine64 xvfb fonts-wine fonts-liberation fonts-wqy-microhei)

ICU_ARCHIVE=icu_72.1.orig.tar.gz
ICU_SHA256=a2d2d38217092a7ed56635e34467f92f976b370e20182ad325edea6681a71d68
# The name changes with the recipe, so that a changed recipe is built afresh.
ICU_DIR=$CACHE/icu-72.1-$(cat "$ROOT/cmake/icu/CMakeLists.txt" "$ROOT/cmake/mingw32.cmake" | sha256sum | cut -c1-8)
EMULATOR=$CACHE/qemu-i386

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

need_packages() {
    local package missing=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    command -v apt-get >/dev/null || die "this is not Debian; install by hand: ${missing[*]}"
    as_root true || die "root rights (or sudo) are needed to install: ${missing[*]}"
    as_root dpkg --add-architecture i386
    # An unrelated source that cannot be reached is no reason to stop: the installation says what it lacks.
    say "Updating the package lists..."
    as_root apt-get update -qq >/dev/null 2>&1 || say "some package lists could not be updated"
    quietly "Installing ${missing[*]} (a few minutes)" as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}"
}

# Prints the address from which this machine takes a suite; nothing if it does not use that suite.
mirror_of() {
    apt-get indextargets --no-release-info --format '$(REPO_URI)' "Release: $1" | sed -n 1p
}

# apt_source TYPE KNOWN_SUITE [SUITE]: a sources line for SUITE, on the mirror that serves KNOWN_SUITE.
apt_source() {
    local mirror
    mirror=$(mirror_of "$2")
    [[ -z $mirror ]] ||
        echo "$1 [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror ${3:-$2} main"
}

# private_apt SOURCES ARG...: runs apt-get on other sources, in the current folder, leaving the system's
# own set-up alone.
private_apt() {
    local state
    state=$(mktemp -d "$PWD/apt.XXXXXX")
    mkdir -p "$state"/{lists/partial,cache/archives/partial}
    echo "$1" >"$state/sources.list"
    local options=(-o "Dir::Etc::sourcelist=$state/sources.list" -o Dir::Etc::sourceparts=/dev/null
        -o "Dir::State::lists=$state/lists" -o "Dir::Cache=$state/cache" -o Acquire::Retries=3
        -o "APT::Sandbox::User=$(id -un)")
    apt-get "${options[@]}" update && apt-get "${options[@]}" "${@:2}"
}

# cached PATH MAKER: unless PATH exists, runs MAKER in a scratch folder, where it leaves "result".
# PATH appears only when it is complete, and two callers never make it at once.
cached() {
    [[ ! -e $1 ]] || return 0
    mkdir -p "$CACHE"
    (
        flock 9
        [[ ! -e $1 ]] || exit 0
        scratch=$(mktemp -d "$CACHE/scratch.XXXXXX")
        trap 'rm -rf "$scratch"' EXIT
        cd "$scratch"
        "$2"
        mv result "$1"
    ) 9>"$CACHE/lock"
}

unpack_icu() {
    tar -xf "$ICU_ARCHIVE" && tar -xf icu_*.debian.tar.* -C icu || return
    local name
    for name in $(sed 's/#.*//' icu/debian/patches/series); do
        patch -d icu -p1 -i "debian/patches/$name" || return
    done
}

compile_icu() {
    configure "$ROOT/cmake/icu" objects "-DICU_SOURCE=$PWD/icu" --install-prefix "$PWD/result" &&
        cmake --build objects --target install
}

make_icu() {
    need_packages "${BUILD_PACKAGES[@]}" patch xz-utils
    quietly "Downloading the source of ICU" private_apt \
        "$(apt_source deb-src bookworm && apt_source deb-src bookworm-security)" source --download-only icu
    sha256sum --check --status <<<"$ICU_SHA256  $ICU_ARCHIVE" || die "$ICU_ARCHIVE is not the expected file"
    quietly "Unpacking ICU" unpack_icu
    quietly "Building ICU (a minute or two, once)" compile_icu
}

need_icu() {
    cached "$ICU_DIR" make_icu
}

# Debian 12's own emulator is too old for Wine.
download_emulator() {
    private_apt "$(apt_source deb bookworm bookworm-backports)" download qemu-user ||
        private_apt "$(apt_source deb bookworm trixie)" download qemu-user
}

make_emulator() {
    quietly "Downloading an emulator, as this kernel runs no i386 programs" download_emulator
    dpkg-deb -x qemu-user_*.deb package
    mv package/usr/bin/qemu-i386 result
}

need_emulator() {
    cached "$EMULATOR" make_emulator
}
