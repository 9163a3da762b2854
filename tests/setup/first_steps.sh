#!/usr/bin/env bash
# A new user's first steps where they go wrong, on a machine made to look
# like a fresh container: no packages installed (dpkg-query answers
# nothing), and either no apt-get, or an apt-get but neither root nor sudo
# (as root, the run drops to nobody's user). scripts/setup must name the
# missing packages and the command that installs them, in one line, and
# fail without installing anything; a plain configure on a machine without
# GoogleTest builds without the tests and says so in one line. Nothing here
# installs anything or needs root.
#
#   tests/setup/first_steps.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
checkout=$PWD
. tests/support/check.bash
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# The machine's PATH: bash (for the script's "env bash"), a dpkg-query that
# knows the packages in $INSTALLED, and an apt-get that only says it ran.
bin=$work/bin
mkdir "$bin"
ln -s "$(command -v bash)" "$bin/bash"
cat > "$bin/dpkg-query" << 'EOF'
#!/bin/bash
for package in $INSTALLED; do printf '%s=installed ' "$package"; done
EOF
cat > "$bin/apt-get" << 'EOF'
#!/bin/bash
echo "apt-get $*" >> "$CALLED"
exit 1
EOF
chmod 755 "$bin"/*
mkdir "$work/marks" && chmod 777 "$work/marks"  # apt-get's mark, whoever runs it
setup() {  # INSTALLED [OPTION]: scripts/setup with that PATH; its status, its output in $work/out
  local status=0
  INSTALLED=$1 CALLED=$work/marks/called PATH=$bin "${as_user[@]}" "$checkout/scripts/setup" ${2:+"$2"} \
    > "$work/out" 2>&1 || status=$?
  echo "$status"
}
says() {  # TEXT: the output is one line, and holds TEXT
  [[ $(wc -l < "$work/out") == 1 ]] && grep -qF -- "$1" "$work/out" ||
    { echo "  the output, which lacks '$1':" >&2; sed 's/^/  | /' "$work/out" >&2; return 1; }
}
as_user=()

# No apt-get (a machine that is not Debian's): every package, and Debian's command.
mv "$bin/apt-get" "$bin/apt-get.off"
check "no apt-get: setup fails with status 1" test "$(setup '')" == 1
check "no apt-get: it says there is none" says "this machine has no apt-get"
check "no apt-get: it names every package and the command" \
  says "apt-get install -y g++ cmake make libncurses-dev libsdl2-dev libpng-dev zlib1g-dev console-data"
check "no apt-get: --deb adds dpkg-dev and doxygen" test "$(setup '' --deb)" == 1
check "no apt-get: --deb names them too" says "console-data dpkg-dev doxygen"
mv "$bin/apt-get.off" "$bin/apt-get"

# An apt-get, but no root and no sudo: only what is missing, and apt-get never run.
if ((EUID == 0)); then
  if ! command -v setpriv > /dev/null || ! setpriv --reuid=65534 --regid=65534 --clear-groups test -r scripts/setup; then
    echo "skip - no sudo: nobody's user cannot run this checkout's scripts/setup"
  else
    as_user=("$(command -v setpriv)" --reuid=65534 --regid=65534 --clear-groups)
  fi
fi
if ((EUID != 0)) || ((${#as_user[@]})); then
  check "no sudo: setup fails with status 1" test "$(setup 'g++ cmake zlib1g-dev')" == 1
  check "no sudo: it says root or sudo is needed" says "installing them needs root or sudo"
  check "no sudo: it names what is missing, and the command" \
    says "make libncurses-dev libsdl2-dev libpng-dev console-data (as root: apt-get install -y make libncurses-dev"
  check "no sudo: nothing installed is named" bash -c "! grep -qE ' (g\\+\\+|cmake|zlib1g-dev) ' '$work/out'"
  check "no sudo: apt-get never ran" test ! -e "$work/marks/called"
  check "everything installed: setup has nothing to do" \
    test "$(setup 'g++ cmake make libncurses-dev libsdl2-dev libpng-dev zlib1g-dev console-data')" == 0
fi
as_user=()
check "a wrong option: the usage, status 2" test "$(setup '' --nonsense)" == 2

# A plain configure without GoogleTest: the rest built, one line to say so.
check "no GoogleTest: cmake -S . -B build configures without the tests" \
  bash -c "cmake -S '$checkout' -B '$work/build' -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON > '$work/out' 2>&1"
check "no GoogleTest: one line names libgtest-dev and -DTAZU_BUILD_TESTS=OFF" \
  bash -c "[[ \$(grep -c 'libgtest-dev.*-DTAZU_BUILD_TESTS=OFF' '$work/out') == 1 ]]"
check "no GoogleTest: the build has no tests" bash -c "! grep -q 'tazu_tests' '$work/build/Makefile'"

exit $failed
