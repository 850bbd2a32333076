#!/bin/sh
# stored_file_case.sh [--unprivileged] RUN SCENARIO PATH HOW [EXPECTED]
#   Runs SCENARIO with the substitute host (RUN: the shell words that start it) on a working
#   directory prepared by hand, then holds what is stored at PATH against what must be there,
#   byte for byte. HOW prepares PATH:
#     file:SOURCE     a copy of SOURCE
#     locked:SOURCE   a copy of SOURCE that nobody may read or write (mode 000)
#     fifo            a named pipe
#   After the run PATH must equal EXPECTED (by default the prepared SOURCE, unchanged), or still
#   be a pipe; nothing else (no temporary file) may be left beside it.
#   --unprivileged: a run as root goes through setpriv as the user nobody, because root reads a
#   file whatever its mode. Exits 77 (skipped) when no such user can be used.
set -u

unprivileged=0
if [ "${1:-}" = "--unprivileged" ]; then
  unprivileged=1
  shift
fi
[ $# -ge 4 ] || { echo "usage: stored_file_case.sh [--unprivileged] RUN SCENARIO PATH HOW [EXPECTED]" >&2; exit 2; }
run=$1 scenario=$2 path=$3 how=$4 expected=${5:-}

base=$(mktemp -d) || exit 2
trap 'chmod -R u+rwx "$base" 2>/dev/null; rm -rf "$base"' EXIT
work=$base/work
mkdir -p "$work/$(dirname "$path")"

as_user=""
if [ $unprivileged = 1 ] && [ "$(id -u)" = 0 ]; then
  if ! command -v setpriv >/dev/null || ! uid=$(id -u nobody 2>/dev/null) || ! gid=$(id -g nobody 2>/dev/null); then
    echo "SKIPPED: running as root, and no unprivileged user (setpriv and the user nobody) to run as"
    exit 77
  fi
  as_user="setpriv --reuid=$uid --regid=$gid --clear-groups --"
  chown -R "$uid:$gid" "$base"
  # A build tree below a folder only root may enter (a checkout in /root) keeps the host and its
  # modules from the user nobody: the run then takes a copy of the host, its modules folder and
  # the scenario into the run's own folder, which nobody may use.
  if ! eval "$as_user $run list systems_core" >/dev/null 2>&1; then
    host=$(eval "set -- $run; echo \"\$1\"")
    tree=$base/tree
    mkdir -p "$tree/bin" &&
      cp "$host" "$tree/bin/" &&
      cp -R "$(dirname "$host")/../modules" "$tree/modules" &&
      cp "$scenario" "$base/$(basename "$scenario")" || exit 2
    scenario=$base/$(basename "$scenario")
    run="'$tree/bin/$(basename "$host")'"
    chown -R "$uid:$gid" "$base"
    if ! eval "$as_user $run list systems_core" >/dev/null 2>&1; then
      echo "SKIPPED: the user nobody cannot run the substitute host and its modules"
      exit 77
    fi
  fi
  if ! $as_user sh -c "cd '$work' && test -w . && test -r '$scenario'"; then
    echo "SKIPPED: the user nobody cannot use the scenario or the working directory"
    exit 77
  fi
fi

case $how in
  file:*|locked:*)
    source=${how#*:}
    cp "$source" "$work/$path" || exit 2
    [ -n "$expected" ] || expected=$source
    [ -z "$as_user" ] || chown "$uid:$gid" "$work/$path"
    [ "${how%%:*}" = locked ] && chmod 000 "$work/$path" ;;
  fifo)
    mkfifo "$work/$path" || exit 2
    [ -z "$as_user" ] || chown "$uid:$gid" "$work/$path" ;;
  *)
    echo "stored_file_case.sh: no way '$how' to prepare $path" >&2
    exit 2 ;;
esac

status=0
eval "$as_user $run run --workdir \"\$work\" \"\$scenario\"" || status=1

if [ "$how" = fifo ]; then
  [ -p "$work/$path" ] || { echo "FAILED: $path is no longer the pipe it was"; status=1; }
else
  if [ "${how%%:*}" = locked ]; then
    # Still the locked file, not a new one in its place; then readable again for the compare.
    [ "$(stat -c %a "$work/$path")" = 0 ] || { echo "FAILED: $path is not the locked file it was"; status=1; }
    chmod u+r "$work/$path"
  fi
  cmp "$expected" "$work/$path" || { echo "FAILED: $path does not hold what it must ($expected)"; status=1; }
fi
left=$(ls -A "$work/$(dirname "$path")")
if [ "$left" != "$(basename "$path")" ]; then
  echo "FAILED: beside $path the run left: $(echo "$left" | tr '\n' ' ')"
  status=1
fi
exit $status
