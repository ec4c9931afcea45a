#!/usr/bin/env bash
# A whole session on an installed copy of the program.
#
#   tests/e2e/run-e2e.sh BUILD_FOLDER SESSION_DRIVER [SCREENSHOT_FOLDER]
#
# 1. `cmake --install` the build into a temporary prefix and check the program
#    folder, the links, the desktop entry and the icon;
# 2. take write permission away from the installation and remember every file's
#    size and time there;
# 3. with a fresh home (no settings file), run the session driver's first test
#    (a drive sized in each mode, data sheet as PDF, project saved, quit), then its
#    second in a new process (restart, load the project: same results and filter);
# 4. run the installed kdv-cli on the saved project;
# 5. start the installed launcher with another fresh home: it must start the
#    installed kdv.bin, which opens the catalog of its own folder;
# 6. check that nothing in the installation was written.
set -euo pipefail

build="$(cd "$1" && pwd)"
driver="$2"
shots="${3:-}"

work="$(mktemp -d "${TMPDIR:-/tmp}/kdv-e2e.XXXXXX")"
prefix="$work/prefix"
programdir="$prefix/lib/kdv"

# The process ids of programs running from the installed program folder.
installed_processes() {
    for p in /proc/[0-9]*; do
        [[ "$(readlink "$p/exe" 2>/dev/null)" == "$programdir/"* ]] && echo "${p#/proc/}"
    done
    return 0
}
cleanup() {
    # Whatever the installed launcher started must not outlive the test.
    for pid in $(installed_processes); do kill "$pid" 2>/dev/null || true; done
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# ----------------------------------------------------------------- 1. install
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; fail "install"; }
for f in kdvBoot kdv.bin kdv-cli; do
    [[ -x "$programdir/$f" ]] || fail "program $f missing in $programdir"
done
for f in db/AppValues.xml db/Unit.xml db/Motor.xml db/Gear.xml db/Tacho.xml db/Controls.xml \
         db/MotGearCombi.xml db/motsensorbrakecombi.xml db/motcontrolcombi.xml \
         help/help.css help/TMainView1_ENG.xml help/TMainView1_DT.xml pictures/panels/load_done.svg; do
    [[ -f "$programdir/$f" ]] || fail "$f missing in $programdir"
done
[[ "$(readlink "$prefix/bin/kdv")" == "../lib/kdv/kdvBoot" ]] || fail "bin/kdv is not a link to the launcher"
[[ "$(readlink "$prefix/bin/kdv-cli")" == "../lib/kdv/kdv-cli" ]] || fail "bin/kdv-cli is not a link"
desktop="$prefix/share/applications/kdv.desktop"
[[ -f "$desktop" ]] || fail "desktop entry missing"
grep -qx "Exec=$prefix/bin/kdv" "$desktop" || fail "desktop entry does not start the installed launcher"
grep -qx "Icon=kdv" "$desktop" || fail "desktop entry names no icon"
[[ -f "$prefix/share/icons/hicolor/scalable/apps/kdv.svg" ]] || fail "scalable icon missing"
[[ -f "$prefix/share/icons/hicolor/48x48/apps/kdv.png" ]] || fail "48 pixel icon missing"
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$desktop" || fail "desktop entry not valid"
fi
if find "$prefix" -name '*.py' -o -name '.keep' | grep -q .; then
    fail "generator scripts or placeholders installed"
fi

# ------------------------------------------------- 2. a read-only installation
chmod -R a-w "$prefix"
inventory() { (cd "$prefix" && find . -printf '%p %y %s %T@\n' | sort); }
inventory > "$work/before.txt"

# ------------------------------------------------------------- 3. the session
fresh_home() {
    local home="$1"
    mkdir -p "$home"
    export HOME="$home"
    unset APPDATA HOMEDRIVE HOMEPATH HOMESHARE TEMP TMP
}
mkdir -p "$work/state"
fresh_home "$work/home"
export QT_QPA_PLATFORM=offscreen
export KDV_E2E_PROGRAM_DIR="$programdir" KDV_E2E_STATE="$work/state" KDV_E2E_SHOTS="$shots"
"$driver" --gtest_filter=InstalledProgram.WholeSessionInEachMode --gtest_brief=1 || fail "first session"
"$driver" --gtest_filter=InstalledProgram.AfterARestartTheProjectComesBackAsSaved --gtest_brief=1 \
    || fail "session after the restart"
project="$HOME/projects/drive.vanto"
[[ -s "$project" && -s "$HOME/projects/drive.pdf" ]] || fail "project or data sheet missing"
grep -q "Rival 42" "$HOME/vanto/kdv/AlienMotor.xml" || fail "the foreign motor was not kept in the user's library"

# ------------------------------------------------------------ 4. kdv-cli
"$prefix/bin/kdv-cli" status > "$work/status.txt" || fail "kdv-cli status"
grep -q "$programdir/db/" "$work/status.txt" || { cat "$work/status.txt"; fail "kdv-cli does not use the installed catalog"; }
"$prefix/bin/kdv-cli" run "$project" --format csv > "$work/run.csv" || fail "kdv-cli run on the saved project"
[[ "$(wc -l < "$work/run.csv")" -gt 2 ]] || fail "kdv-cli run listed no candidates"

# ------------------------------------------------------------ 5. the launcher
fresh_home "$work/home2"
timeout 60 "$prefix/bin/kdv" || fail "the launcher did not end by itself"
launched=""
for _ in $(seq 1 120); do
    for p in /proc/[0-9]*; do
        [[ "$(readlink "$p/exe" 2>/dev/null)" == "$programdir/kdv.bin" ]] && launched="${p#/proc/}"
    done
    [[ -n "$launched" && -f "$HOME/vanto/kdv/AlienMotor.xml" ]] && break
    sleep 0.5
done
[[ -n "$launched" ]] || fail "the launcher did not start kdv.bin"
[[ -f "$HOME/vanto/kdv/AlienMotor.xml" ]] || fail "kdv.bin did not open the catalog of its folder"
kill "$launched"

# --------------------------------------------------- 6. nothing written there
inventory > "$work/after.txt"
diff "$work/before.txt" "$work/after.txt" || fail "the installation was written to"
echo "installed program: session, restart, kdv-cli and launcher passed"
