#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the layout:
#   check-install.sh CMAKE BUILD_DIR RENDERER SOUNDFONT APP_ID FIRST_CONFIG_WRITER README
# Then installs once more over a changed configuration file, which must stay,
# and runs the README's removal commands, which must leave nothing behind.
set -euo pipefail
cmake=$1 build=$2 renderer=$3 soundfont=$4 app_id=$5 first_config_writer=$6 readme=$7

prefix=$(mktemp -d)
expected=$(mktemp -d)
trap 'rm -rf "$prefix" "$expected"' EXIT
program_dir=$prefix/lib/velquint
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_file() { [ -f "$prefix/$1" ] || fail "missing $1"; }
expect_link() { # path, target
  [ -L "$prefix/$1" ] || { fail "$1 is not a symbolic link"; return; }
  [ "$(readlink "$prefix/$1")" = "$2" ] || fail "$1 points to $(readlink "$prefix/$1"), not $2"
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

[ -x "$program_dir/velquint" ] && [ ! -L "$program_dir/velquint" ] || fail "lib/velquint/velquint is not the program"
expect_link lib/velquint/timidity.exe "$renderer"
expect_link lib/velquint/TimGM6mb.sf2 "$soundfont"
expect_link bin/velquint ../lib/velquint/velquint
[ "$(readlink -f "$prefix/bin/velquint")" = "$(readlink -f "$program_dir/velquint")" ] ||
  fail "bin/velquint does not lead to the program"
"$first_config_writer" "$expected/timidity.cfg" || fail "$first_config_writer failed"
cmp -s "$expected/timidity.cfg" "$program_dir/timidity.cfg" ||
  fail "lib/velquint/timidity.cfg is not the first configuration"

expect_file share/applications/velquint.desktop
expect_file "share/metainfo/$app_id.metainfo.xml"
expect_file share/icons/hicolor/scalable/apps/velquint.svg
for size in 16 32 48 64 128 256; do
  expect_file "share/icons/hicolor/${size}x${size}/apps/velquint.png"
done

# The configuration file is the user's once it is there.
printf 'soundfont mine.sf2\r\n' >"$program_dir/timidity.cfg"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
[ "$(cat "$program_dir/timidity.cfg")" = $'soundfont mine.sf2\r' ] || fail "a second install replaced timidity.cfg"
expect_link lib/velquint/timidity.exe "$renderer"

# The README's removal, run on this prefix, leaves no file of Velquint's,
# and of the MIME defaults only the other programs'.
config=$(mktemp -d)
trap 'rm -rf "$prefix" "$expected" "$config"' EXIT
printf '[Default Applications]\naudio/midi=velquint.desktop\naudio/x-midi=velquint.desktop;\ntext/plain=other.desktop\n' \
  >"$config/mimeapps.list"
removal=$(sed -n '/^To remove Velquint/,/^```$/p' "$readme" | sed -n '/^```sh$/,/^```$/p' | sed '1d;$d')
[ -n "$removal" ] || fail "the README has no removal commands"
removal=${removal//\~\/.local/$prefix}
removal=${removal//\~\/.config/$config}
bash -c "$removal" || fail "the README's removal commands failed"
# The menu's cache is the desktop's own, made anew without Velquint.
left=$(find "$prefix" \( -type f -o -type l \) ! -name mimeinfo.cache -printf '%P\n')
! grep -rqs velquint "$prefix/share/applications/mimeinfo.cache" || fail "the menu's cache still names Velquint"
[ -z "$left" ] || fail "the README's removal leaves: $left"
[ "$(cat "$config/mimeapps.list")" = $'[Default Applications]\ntext/plain=other.desktop' ] ||
  fail "the README's removal leaves in mimeapps.list: $(cat "$config/mimeapps.list")"

[ "$failures" -eq 0 ] && echo "install layout in order"
exit $((failures > 0))
