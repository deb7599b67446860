# Shared by the installers that build libraries from Debian's source packages
# (install-web-deps, install-arm64-deps). Sourced, not run. The caller sets
# SRC (where sources unpack) and SUDO, and defines say().

# Adds deb-src entries mirroring the machine's deb entries, when it has none.
ensure_deb_src() {
  grep -rhsqE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null && return 0
  say "adding deb-src entries mirroring the deb entries"
  local tmp f
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -n 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/; p' "$f" | grep -v '^#' >> "$tmp" || true
    echo >> "$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$tmp.list" || true
    [ -s "$tmp.list" ] && $SUDO cp "$tmp.list" /etc/apt/sources.list.d/kestrova-web-src.list
  fi
  [ -s "$tmp" ] && $SUDO cp "$tmp" /etc/apt/sources.list.d/kestrova-web-src.sources
  rm -f "$tmp" "$tmp.list"
  DEBIAN_SOURCE_APT_UPDATED=0
}

# fetch_debian_source PACKAGE GLOB: unpacks the package's source under $SRC
# (once) and prints its folder.
DEBIAN_SOURCE_APT_UPDATED=${DEBIAN_SOURCE_APT_UPDATED:-0}
fetch_debian_source() {
  local dir
  mkdir -p "$SRC"
  dir=$(ls -d "$SRC"/$2 2>/dev/null | head -1 || true)
  if [ -z "$dir" ]; then
    ensure_deb_src >&2
    if [ "$DEBIAN_SOURCE_APT_UPDATED" -eq 0 ]; then $SUDO apt-get update -q >&2; DEBIAN_SOURCE_APT_UPDATED=1; fi
    say "fetching Debian source of $1" >&2
    (cd "$SRC" && apt-get source -q --only-source "$1" >&2)
    dir=$(ls -d "$SRC"/$2 | head -1)
  fi
  echo "$dir"
}

# build_bullet_from_source SOURCE BUILD PREFIX: Bullet's three all-in-one source files
# compiled with $KESTROVA_BULLET_CXX (compiler and flags) into
# PREFIX/lib/libbullet.a, archived with $KESTROVA_BULLET_AR, and its headers
# into PREFIX/include/bullet.
build_bullet_from_source() {
  local src="$1" build="$2" prefix="$3" u pids=() failed=0
  mkdir -p "$build" "$prefix/lib"
  for u in btLinearMathAll btBulletCollisionAll btBulletDynamicsAll; do
    $KESTROVA_BULLET_CXX -I"$src/src" -c "$src/src/$u.cpp" -o "$build/$u.o" & pids+=($!)
  done
  for u in "${pids[@]}"; do wait "$u" || failed=1; done
  [ $failed -eq 0 ] || return 1
  rm -f "$build/libbullet.a"
  $KESTROVA_BULLET_AR rcs "$build/libbullet.a" "$build"/bt*All.o
  rm -rf "$prefix/include/bullet" && mkdir -p "$prefix/include/bullet"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  mv "$build/libbullet.a" "$prefix/lib/libbullet.a"
}
