#!/usr/bin/env bash
# A CUPS scheduler of the tests' own: its configuration, spool, logs and
# backend in DIR, listening only on the local socket DIR/cups.sock (what
# CUPS_SERVER is to name), with raw queues whose backend keeps each job as
# DIR/jobs/ID.data (the document's bytes) and DIR/jobs/ID.args (job id,
# user, title, copies and options, a line each, written last).
#   private_cups.sh start DIR QUEUE...   QUEUE: NAME, NAME* (the default) or
#                                        NAME! (one that accepts no job)
#   private_cups.sh stop DIR
# Runs as root (the jobs run as lp, the backend as root) or as any user.
set -euo pipefail

start() {
    local dir=$1
    shift
    mkdir -p "$dir"/{conf,spool,tmp,cache,state,log,jobs,bin/backend}
    # cupsd runs its helpers from ServerBin: the system's, beside our backend.
    ln -sfn /usr/lib/cups/daemon "$dir/bin/daemon"
    # As root cupsd wants its jobs' group apart from the administrators'.
    local user group admins
    if [ "$(id -u)" -eq 0 ]; then
        user=lp group=lp admins=root
    else
        user=$(id -un) group=$(id -gn) admins=$(id -gn)
    fi
    # A backend without group or other permissions runs as cupsd's own user.
    cat >"$dir/bin/backend/keep" <<BACKEND
#!/bin/sh
[ \$# -eq 0 ] && { echo 'direct keep "Unknown" "Keeps each job as files"'; exit 0; }
if [ -n "\${6:-}" ]; then cat "\$6"; else cat; fi >"$dir/jobs/\$1.data"
printf '%s\n' "\$1" "\$2" "\$3" "\$4" "\$5" >"$dir/jobs/\$1.args.part"
mv "$dir/jobs/\$1.args.part" "$dir/jobs/\$1.args"
BACKEND
    chmod 700 "$dir/bin/backend/keep"
    cat >"$dir/conf/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel debug
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$dir/conf/cups-files.conf" <<CONF
User $user
Group $group
SystemGroup $admins
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin $dir/bin
DataDir /usr/share/cups
DocumentRoot $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/state/printcap
FileDevice No
CONF
    local queue name tag accepting
    : >"$dir/conf/printers.conf"
    for queue in "$@"; do
        name=${queue%[*!]} tag=Printer accepting=Yes
        [ "$queue" = "$name*" ] && tag=DefaultPrinter
        [ "$queue" = "$name!" ] && accepting=No
        printf '<%s %s>\nInfo %s queue\nDeviceURI keep:/\nState Idle\nAccepting %s\nShared No\n</%s>\n' \
            "$tag" "$name" "$name" "$accepting" "$tag" >>"$dir/conf/printers.conf"
    done
    cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" \
        >"$dir/log/cupsd.out" 2>&1 </dev/null &
    echo $! >"$dir/pid"
    local _
    for _ in $(seq 100); do
        if CUPS_SERVER=$dir/cups.sock lpstat -r 2>/dev/null | grep -q 'is running'; then return 0; fi
        kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
        sleep 0.1
    done
    echo "the private cupsd did not start:" >&2
    cat "$dir/log/cupsd.out" >&2
    grep '^E' "$dir/log/error_log" >&2 2>/dev/null || true
    stop "$dir"
    return 1
}

stop() {
    local dir=$1 pid _
    [ -f "$dir/pid" ] || return 0
    pid=$(cat "$dir/pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$dir/pid"
}

case "${1:-}" in
start | stop) "$@" ;;
*)
    echo "usage: $0 start DIR QUEUE... | stop DIR" >&2
    exit 2
    ;;
esac
