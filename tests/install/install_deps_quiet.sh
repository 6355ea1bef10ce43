#!/usr/bin/env bash
# With every package of the build, run and test sets installed, scripts/install-deps must not
# call apt-get or sudo (a listed virtual package would look missing forever and make every
# scripts/run update and install). Usage: install_deps_quiet.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
for tool in apt-get apt sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$tool" "$stubs" >"$stubs/$tool"
  chmod +x "$stubs/$tool"
done

missing=$("$source_dir/scripts/install-deps" --test --list | while read -r p; do
  dpkg-query -W -f='${db:Status-Status}\n' "$p" 2>/dev/null | grep -qx installed || echo "$p"
done)
if [ -n "$missing" ]; then
  echo "not installed (run scripts/install-deps --test): $missing"
  exit 1
fi

PATH="$stubs:$PATH" "$source_dir/scripts/install-deps" --test
if [ -e "$stubs/called" ]; then
  echo "install-deps called a package tool with everything installed:"
  cat "$stubs/called"
  exit 1
fi

# The run set is the build set plus what the program loads, and holds no test or benchmark
# package.
run=$("$source_dir/scripts/install-deps" --list)
for p in $(grep -hv '^#' "$source_dir/scripts/packages/test" "$source_dir/scripts/packages/bench"); do
  case " $(grep -hv '^#' "$source_dir/scripts/packages/build" "$source_dir/scripts/packages/run" \
             "$source_dir/scripts/packages/run-recommended" | tr '\n' ' ') " in
    *" $p "*) continue ;;  # needed by the program too
  esac
  if grep -qxF "$p" <<<"$run"; then
    echo "scripts/run would install the test or benchmark package $p"
    exit 1
  fi
done
echo "install-deps: nothing to install, no package tool called"
