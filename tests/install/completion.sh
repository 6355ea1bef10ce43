#!/usr/bin/env bash
# The bash completion of x7ctl reads the commands and their words from x7ctl --help: it must
# keep finding them there. Usage: completion.sh COMPLETION_FILE X7CTL
set -euo pipefail
source "$1"
x7ctl=$2
status=0
expect() {  # expect "WORDS TYPED" "EXPECTED COMPLETIONS"
  read -r -a COMP_WORDS <<<"$x7ctl $1"
  [[ $1 == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _x7ctl
  if [ "${COMPREPLY[*]}" != "$2" ]; then
    echo "x7ctl $1<TAB>: got '${COMPREPLY[*]}', expected '$2'"
    status=1
  fi
}
expect "pa" "paths"
expect "--simulate ec" "echo"
expect "--v" "--version"
expect "profile " "current export import reset show switch"
expect "dpi " "--profile --stage get set"
expect "lighting " "--brightness --profile --speed get set"
expect "macro ex" "export"
expect "query 91 --le" "--length"
exit $status
