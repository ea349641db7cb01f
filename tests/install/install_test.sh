#!/usr/bin/env bash
# The game as installed: `cmake --install` to a temporary prefix, that prefix renamed, and the
# installed copy played (a short scenario, a short --simulate) with the checkout and the build
# tree hidden from it; a copy without its data refused clearly; the build's program free of the
# build machine's paths; the desktop entry and AppStream entry valid; the Debian package's files
# and dependencies as the game needs them.
#
#   install_test.sh SOURCE_DIR BINARY_DIR SONAME...   (the libraries the game opens at run time)
set -euo pipefail
src=$(realpath "$1")
bin=$(realpath "$2")
shift 2
sonames=("$@")
game="$bin/adcollector"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ac-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset ADCOLLECTOR_ASSETS
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
section() { echo "== $*"; }

section "no path of the build machine in the program"
for dir in "$src" "$bin"; do
  # (Every stage reads all of its input: a stage that stopped early would fail the pipe.)
  found=$(strings -a "$game" | grep -F "$dir" | sort -u || true)
  [ -z "$found" ] || fail "the program names $dir: $(printf '%s\n' "$found" | sed -n '1,3p')"
done

section "install to a prefix, then move the prefix"
cmake --install "$bin" --prefix "$tmp/first" >"$tmp/install.log" || { cat "$tmp/install.log"; exit 1; }
mv "$tmp/first" "$tmp/prefix"
prefix="$tmp/prefix"
for f in bin/adcollector share/adcollector/assets/Resources/Tables/Item_道具_Sheet.csv \
         share/adcollector/config/settings.toml share/adcollector/config/personas/casual.toml \
         share/applications/adcollector.desktop share/metainfo/adcollector.metainfo.xml \
         share/icons/hicolor/scalable/apps/adcollector.svg share/icons/hicolor/48x48/apps/adcollector.png \
         share/icons/hicolor/256x256/apps/adcollector.png share/man/man6/adcollector.6.gz \
         share/doc/adcollector/copyright share/adcollector/screenshots/hub.png; do
  [ -f "$prefix/$f" ] || fail "the install lacks $f"
done
desktop-file-validate "$prefix/share/applications/adcollector.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/adcollector.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
  { cat "$tmp/appstream.log"; fail "appstreamcli validate"; }
grep -q '^Name=广告收集者$' "$prefix/share/applications/adcollector.desktop" || fail "desktop entry's name"
zcat "$prefix/share/man/man6/adcollector.6.gz" >"$tmp/man"
for want in '^\.TH ADCOLLECTOR "6"' '\-\-assets' 'ADCOLLECTOR_ASSETS' '\.local/share/adcollector'; do
  grep -q -- "$want" "$tmp/man" || fail "the manual page lacks $want"
done
if grep -qF -e "$src" -e "$HOME/" "$tmp/man"; then fail "the manual page names a folder of this machine"; fi

# What the installed game plays: copied out of the checkout before it is hidden.
cat >"$tmp/play.scn" <<'SCN'
# A new player joins, chooses an occupation, reaches the hub and saves.
frames 5
tap AgreeTip
wait 0.2
tap JoinButton
frames 2
compliance adult
frames 5
expect-top OccupationPanel
wait 0.2
tap sureButton
frames 3
wait 0.2
tap rightButton
frames 5
expect-top MainPanel
save
quit
SCN

# Runs a command with the checkout and the build tree out of its sight: in a mount namespace of
# its own, an empty folder is mounted over each (as if both had been renamed away).
hidden() {
  local cover="mount -t tmpfs none \"$src\""
  case "$bin" in "$src"/*) ;; *) cover="$cover && mount -t tmpfs none \"$bin\"" ;; esac
  if [ "$(id -u)" -eq 0 ]; then
    unshare -m sh -c "$cover && exec \"\$@\"" hidden "$@"
  else
    unshare -rm sh -c "$cover && exec \"\$@\"" hidden "$@"
  fi
}
case "$tmp" in "$src"/* | "$bin"/*) hidden() { "$@"; } ;; esac  # a temporary folder inside stays seen
if hidden test ! -e "$game" 2>/dev/null; then
  echo "(the checkout and the build tree are hidden from the installed copy)"
else
  echo "(no mount namespace here: the installed copy runs beside the build tree)"
  hidden() { "$@"; }
fi

section "the installed copy plays"
home="$tmp/home"
mkdir -p "$home"
if ! HOME="$home" XDG_DATA_HOME= XDG_CONFIG_HOME= hidden "$prefix/bin/adcollector" --headless --seed 1 \
    --script "$tmp/play.scn" >"$tmp/play.log" 2>&1; then
  cat "$tmp/play.log"
  fail "the installed game's scenario"
fi
save="$home/.local/share/adcollector/saves/slot0.json"
[ -f "$save" ] || fail "no save in ~/.local/share/adcollector"
grep -qF "game data: assets $prefix/share/adcollector/assets" "$home/.local/share/adcollector/logs/adcollector.log" ||
  fail "the installed game did not read its installed data"
[ -f "$home/.local/share/adcollector/prefs.json" ] || fail "no preferences in ~/.local/share/adcollector"

section "the installed simulator runs"
# The charts' fonts: fontconfig's caches, opened by PLplot's Cairo driver, stay to the end of the
# process; a sanitized build would call them leaks.
printf 'leak:libfontconfig.so\nleak:libltdl.so\nleak:libcairo.so\nleak:libpango\n' >"$tmp/lsan.supp"
if ! HOME="$home" LSAN_OPTIONS="suppressions=$tmp/lsan.supp" hidden "$prefix/bin/adcollector" --simulate --players 2 --hours 0.1 --threads 1 \
    --quiet --out "$tmp/sim" >"$tmp/sim.log" 2>&1; then
  cat "$tmp/sim.log"
  fail "the installed simulator"
fi
[ -s "$tmp/sim/summary.txt" ] || fail "the simulator wrote no summary"

section "a copy without its data is refused, naming where it looked"
mkdir -p "$tmp/lonely/bin" "$tmp/partial"
cp "$prefix/bin/adcollector" "$tmp/lonely/bin/"
cp -r "$prefix/share/adcollector/." "$tmp/partial/"
rm -r "$tmp/partial/assets/Resources/Tables"
# case | environment | command line | what the message must name
play="--headless --frames 1 --data-dir $tmp/d"
cases=(
  "bare copy||$play|$tmp/lonely/bin (missing"
  "bare copy, installed place||$play|$tmp/lonely/share/adcollector (no such folder)"
  "--assets names nothing||$play --assets $tmp/none|$tmp/none (no such folder) [--assets]"
  "ADCOLLECTOR_ASSETS incomplete|$tmp/partial|$play|missing assets/Resources/Tables) [ADCOLLECTOR_ASSETS]"
  "the simulator too|$tmp/partial|--simulate --players 1 --hours 0.1 --out $tmp/sim2|missing assets/Resources/Tables"
  "the simulator's --assets||--simulate --players 1 --hours 0.1 --out $tmp/sim2 --assets $tmp/none|$tmp/none (no such folder)"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name env args want <<<"$row"
  rc=0
  # shellcheck disable=SC2086
  HOME="$home" ADCOLLECTOR_ASSETS="$env" "$tmp/lonely/bin/adcollector" $args >"$tmp/out" 2>&1 || rc=$?
  [ "$rc" -eq 3 ] || fail "$name: exit $rc, not 3"
  grep -qF -- "$want" "$tmp/out" || { cat "$tmp/out"; fail "$name: the message does not say \"$want\""; }
done
# Named by hand, the same data plays from a bare copy (the assets folder itself may be named).
for given in "$prefix/share/adcollector" "$prefix/share/adcollector/assets"; do
  HOME="$home" "$tmp/lonely/bin/adcollector" --headless --frames 2 --data-dir "$tmp/d2" --fresh --assets "$given" \
    >"$tmp/out" 2>&1 || { cat "$tmp/out"; fail "--assets $given"; }
  HOME="$home" ADCOLLECTOR_ASSETS="$given" "$tmp/lonely/bin/adcollector" --headless --frames 2 --data-dir "$tmp/d2" \
    --fresh >"$tmp/out" 2>&1 || { cat "$tmp/out"; fail "ADCOLLECTOR_ASSETS=$given"; }
done

section "the Debian package"
(cd "$tmp" && cpack -G DEB --config "$bin/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/pkg/adcollector_*.deb)
dpkg-deb --contents "$deb" | awk '{print $6}' >"$tmp/files"
for f in ./usr/bin/adcollector ./usr/share/adcollector/assets/Resources/UiPanel/LoginPanel.json \
         ./usr/share/adcollector/config/settings.toml ./usr/share/applications/adcollector.desktop \
         ./usr/share/metainfo/adcollector.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/adcollector.svg \
         ./usr/share/icons/hicolor/128x128/apps/adcollector.png ./usr/share/man/man6/adcollector.6.gz \
         ./usr/share/doc/adcollector/copyright; do
  grep -qxF "$f" "$tmp/files" || fail "the package lacks $f"
done
if grep -v '^\./usr/' "$tmp/files" | grep -qv '^\./$'; then fail "the package installs outside /usr"; fi
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
# Every library the game links and every one it opens when first needed: its Debian package is
# among the dependencies.
libs=("${sonames[@]}")
while read -r lib; do libs+=("$lib"); done < <(readelf -d "$game" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' |
  grep -v -e '^libasan' -e '^libubsan')
for soname in "${libs[@]}"; do
  file=$(ldconfig -p | awk -v s="$soname" '$1 == s && !f {print $NF; f = 1}')
  [ -n "$file" ] || { fail "no $soname on this machine"; continue; }
  package=$(dpkg-query -S "$(realpath "$file")" 2>/dev/null | sed -n '1s/:.*//p' || true)
  [ -n "$package" ] || package=$(dpkg-query -S "$file" 2>/dev/null | sed -n '1s/:.*//p' || true)
  [ -n "$package" ] || { fail "no package holds $file"; continue; }
  # The package, or a name it provides (libspdlog1.10 provides libspdlog1.10-fmt9), is depended on.
  names="$package $(dpkg-query -W -f='${Provides}' "$package" | sed 's/([^)]*)//g; s/,/ /g')"
  listed=0
  for name in $names; do
    case ", $depends," in *", $name "* | *", $name,"* | *"| $name "* | *"| $name,"*) listed=1 ;; esac
  done
  [ "$listed" -eq 1 ] || fail "$soname (package $package) is not among the dependencies"
done
case "$depends" in *fonts-wqy-microhei*) ;; *) fail "the font is not among the dependencies" ;; esac

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "all good"
