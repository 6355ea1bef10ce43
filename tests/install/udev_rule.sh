#!/usr/bin/env bash
# The udev rule gives the seat's user every device of the device table, and
# scripts/install-deps --udev-rule installs exactly that rule. Package tools, sudo and udevadm
# are stand-ins that record what they were asked. Usage: udev_rule.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
rule=$source_dir/data/udev/70-x7-mouse.rules
fail() { echo "$*"; exit 1; }

# Every vid:pid row of the device table has its line.
rows=$(awk -F' *= *' '/^\[/ { if (vid != "" && pid != "") print vid ":" pid; vid = pid = "" }
                      $1 == "vid" { vid = $2 } $1 == "pid" { pid = $2 }
                      END { if (vid != "" && pid != "") print vid ":" pid }' \
       "$source_dir/src/device/DevInfo.ini")
[ "$(wc -l <<<"$rows")" -ge 2 ] || fail "device table rows not found: $rows"
covers() {  # FILE: has a line for each row
  local vid pid
  for row in $rows; do
    vid=${row%:*} pid=${row#*:}
    grep -qxF "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"$vid\", ATTRS{idProduct}==\"$pid\", TAG+=\"uaccess\"" "$1" \
      || fail "$1 has no rule for $vid:$pid"
  done
}
covers "$rule"

stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
mkdir "$stubs/root"
stub() { printf '#!/bin/sh\n%s\n' "$2" >"$stubs/$1"; chmod +x "$stubs/$1"; }
stub dpkg-query 'for a; do case $a in -*) ;; *) echo "$a installed" ;; esac; done'
stub apt-get "echo \"apt-get \$*\" >>'$stubs/called'; exit 1"
stub sudo 'exec "$@"'
stub udevadm "echo \"udevadm \$*\" >>'$stubs/called'"
# install -m MODE SOURCE DEST: the file lands below root/.
stub install "echo \"install \$*\" >>'$stubs/called'; mkdir -p \"\$(dirname '$stubs/root'\"\$4\")\"; cp \"\$3\" '$stubs/root'\"\$4\""

PATH="$stubs:$PATH" "$source_dir/scripts/install-deps" --udev-rule >/dev/null
installed=$stubs/root/etc/udev/rules.d/70-x7-mouse.rules
[ -f "$installed" ] || fail "install-deps installed no rule: $(cat "$stubs/called")"
covers "$installed"
cmp -s "$rule" "$installed" || fail "install-deps installed another rule than data/udev"
grep -qx "install -m 0644 $rule /etc/udev/rules.d/70-x7-mouse.rules" "$stubs/called" \
  || fail "unexpected install: $(cat "$stubs/called")"
grep -qx "udevadm control --reload-rules" "$stubs/called" || fail "rules not reloaded"
! grep -q '^apt-get' "$stubs/called" || fail "a package tool was called"
echo "udev rule: every device of the table, installed as shipped"
