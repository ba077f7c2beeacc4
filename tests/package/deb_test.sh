#!/usr/bin/env bash
# cpack -G DEB of a build: the package installs under /usr the two programs, the desktop entry, the metainfo, the
# icons, the documents, the manual page and the completion; its programs are stripped and use the system's C++
# runtime, its dependencies come from dpkg-shlibdeps, and lintian finds no error in it and nothing in its manual
# page.
# Run as: deb_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/out/velmora_*.deb)"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for file in /usr/bin/velmora /usr/libexec/velmora/velmora-gui /usr/share/applications/velmora.desktop \
            /usr/share/metainfo/io.github.velmora.Velmora.metainfo.xml \
            /usr/share/icons/hicolor/48x48/apps/velmora.png /usr/share/icons/hicolor/256x256/apps/velmora.png \
            /usr/share/icons/hicolor/scalable/apps/velmora.svg \
            /usr/share/doc/velmora/copyright /usr/share/doc/velmora/changelog.gz \
            /usr/share/man/man1/velmora.1.gz /usr/share/bash-completion/completions/velmora; do
  grep -qx "$file" "$work/files" || fail "the package lacks $file"
done
if grep -q -e '/usr/local' -e 'gtest' -e 'bench' "$work/files"; then fail "the package holds files of a build: $(cat "$work/files")"; fi

depends="$(dpkg-deb -f "$deb" Depends)"
for library in libc6 libstdc++6 libpng16-16 libqt6widgets6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$work/root"
for program in usr/bin/velmora usr/libexec/velmora/velmora-gui; do
  [[ "$(file "$work/root/$program")" == *", stripped"* ]] || fail "$program is not stripped"
  [[ "$(nm -D "$work/root/$program")" == *GLIBCXX_* ]] || fail "$program does not use the system's C++ runtime"
done
"$work/root/usr/bin/velmora" --version | grep -q '^velmora ' || fail "the packaged velmora does not run"
man -l "$work/root/usr/share/man/man1/velmora.1.gz" >"$work/man.txt" 2>&1 || fail "man cannot read the manual page"
grep -q -- '--render' "$work/man.txt" || fail "the manual page lacks --render: $(head -20 "$work/man.txt")"

lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
if grep -q -e no-manual-page -e manpage- "$work/lintian.log"; then cat "$work/lintian.log"; fail "lintian finds fault with the manual page"; fi
echo "the package holds $(wc -l <"$work/files") entries; lintian:"
cat "$work/lintian.log"
