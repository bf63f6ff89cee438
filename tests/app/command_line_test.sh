#!/bin/sh
# The built program's command line: --help and --version answer on standard output and exit 0, a wrong
# command line prints the usage on standard error and exits 2, and none of them needs a display or makes
# a folder.    sh command_line_test.sh PROGRAM VERSION
set -u
program=$1
version=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail=0
check() {  # check DESCRIPTION EXPECTED_STATUS PATTERN STREAM ARGS...
    what=$1 want=$2 pattern=$3 stream=$4
    shift 4
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" XDG_DATA_HOME= XDG_CONFIG_HOME= \
        "$program" "$@" >"$home.out" 2>"$home.err"
    got=$?
    if [ "$got" -ne "$want" ]; then
        echo "FAIL: $what: exit status $got, expected $want"; cat "$home.err"; fail=1
    elif ! grep -q -- "$pattern" "$home.$stream"; then
        echo "FAIL: $what: no '$pattern' on std$stream"; cat "$home.out" "$home.err"; fail=1
    fi
    if [ -n "$(ls -A "$home")" ]; then
        echo "FAIL: $what: made $(ls -A "$home")"; fail=1
    fi
    rm -f "$home.out" "$home.err"
}
check "--version" 0 "^Pelvane $version\$" out --version
check "-v" 0 "^Pelvane $version\$" out -v
check "--version names the licence" 0 "GPL-3.0-or-later" out --version
check "--help" 0 "^Usage: " out --help
check "--help lists --version" 0 "--version" out --help
check "an unknown option" 2 "^Unknown option 'frobnicate'" err --frobnicate
check "an unknown option's usage" 2 "^Usage: " err --frobnicate
check "an argument" 2 "^Unexpected argument 'fields'" err fields
if [ $fail -eq 0 ]; then echo "command line: all checks passed"; fi
exit $fail
