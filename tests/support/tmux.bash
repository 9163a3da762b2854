# Sourced by the tests and benchmarks that run programs in tmux: a server of their own
# (tm, on a socket named NAME-PID), a work folder both go with at the end,
# the terminal type tmux describes best, and check and shows.
#   . tests/support/tmux.bash NAME [TMUX.CONF LINE...]
work=$(mktemp -d)
socket=$1-$$
tm() { tmux -L "$socket" -f "$work/tmux.conf" -u "$@"; }
trap 'tm kill-server 2> /dev/null; rm -rf "$work"' EXIT
terminal_type=tmux-256color
infocmp "$terminal_type" > /dev/null 2>&1 || terminal_type=screen-256color
printf '%s\n' "set -g default-terminal $terminal_type" "set -g status off" "${@:2}" > "$work/tmux.conf"

. "$(dirname "${BASH_SOURCE[0]}")/check.bash"
shows() {  # SESSION TEXT: within 10 s
  local deadline=$((SECONDS + 10))
  until tm capture-pane -p -t "$1" | grep -qF -- "$2"; do
    ((SECONDS < deadline)) || { echo "  $1 never showed '$2':" >&2; tm capture-pane -p -t "$1" | sed 's/^/  | /' >&2; return 1; }
    sleep 0.05
  done
}
