#!/usr/bin/env bash
# The bash completion of tamsel-cli offers the commands, the subjects of post, print and report
# and each command's options as the program's usage gives them.
#
# completion-test.sh COMPLETION_FILE TAMSEL_CLI
set -uo pipefail
# The two helpers of the bash-completion package that the completion uses, reduced to what the
# cases need.
_init_completion() {
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
}
_filedir() { COMPREPLY=(FILES); }
# shellcheck source=/dev/null
source "$1"
cli=$2
failures=0
expect() {
    local want=$1
    shift
    COMP_WORDS=("$cli" "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _tamsel_cli
    local got=" ${COMPREPLY[*]} "
    local word
    for word in $want; do
        if [[ $got != *" $word "* ]]; then
            echo "FAILED: tamsel-cli $* <TAB> offers '${COMPREPLY[*]}', not $word"
            failures=$((failures + 1))
        fi
    done
}
expect "init check backup pack import post cheque-run invoice-time print report year-end" ""
expect "post" po
expect "jvs ap-invoices ap-cheques ar-invoices ar-payments" post ""
expect "ap-cheques ar-invoices" print ""
expect "trial-balance" --data books report tr
expect "aged-trial-balance vendors journal-vouchers" report ""
expect "--out --period --filter --sort" report trial-balance --
expect "--bank --first-number --out" print ap-cheques --
expect "--invoice --out" print ar-invoices --
expect "--currency --due --date --period --vendor" cheque-run --
expect "--sample" init --
expect "import match unmatch voucher layout finish reopen" bank ""
expect "--bank --line --entry" bank match --
expect "priority due-date" report jobs --sort ""
expect "net-change" report gl-totals --mode ""
expect "--data --wait --help --version" --
expect "FILES" --data ""
[ "$failures" -eq 0 ] && echo "completion: all cases passed"
exit $((failures > 0))
