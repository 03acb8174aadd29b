#!/usr/bin/env bash
# The program's main job: builds Release, starts the local service zelqo-service on a free
# loopback port with the demo data (demo/), and runs the program zelqo against it in the run
# folder build/release/run. Without a display (DISPLAY and WAYLAND_DISPLAY unset) that is
# the unattended reschedule run, whose log (build/release/src/app/zelqo.txt) is printed
# afterwards; with one it is the desktop program ("/clickonce": no install offer, no update
# check), logged in with the stored demo account. The run folder keeps
# the service's database and the settings between runs; delete it to start again from the
# demo data. The benchmarks run from scripts/bench.sh.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
source scripts/ccache-env.sh

build=build/release
zelqo_ccache_start "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELQO_TESTS=OFF >/dev/null
cmake --build "$build" --target zelqo zelqo-service
zelqo_ccache_report "Release build"

run="$build/run"
mkdir -p "$run"
[ -f "$run/Zarn.xml" ] || cp demo/Zarn.xml "$run/Zarn.xml"
zelqo="$PWD/$build/src/app/zelqo"
log="$PWD/$build/src/app/zelqo.txt"

"$build/service/zelqo-service" --port 0 --db "$run/demo.db" --seed demo/seed.xml --seed-from-today >"$run/service.out" 2>&1 &
service_pid=$!
trap 'kill "$service_pid" 2>/dev/null; wait "$service_pid" 2>/dev/null || true' EXIT

port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/^Listening on 127\.0\.0\.1 port \([0-9][0-9]*\)$/\1/p' "$run/service.out")
  [ -n "$port" ] && break
  kill -0 "$service_pid" 2>/dev/null || { cat "$run/service.out"; echo "run.sh: zelqo-service did not start"; exit 1; }
  sleep 0.1
done
[ -n "$port" ] || { cat "$run/service.out"; echo "run.sh: zelqo-service printed no port"; exit 1; }
cat "$run/service.out"

url="http://127.0.0.1:$port/handler.ashx/bin"
status=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the unattended reschedule run against $url"
  (cd "$run" && "$zelqo" /reschedule /service-url "$url") || status=$?
  echo "== $log"
  cat "$log" 2>/dev/null || echo "run.sh: no log was written"
else
  echo "The desktop program against $url"
  (cd "$run" && "$zelqo" /clickonce /service-url "$url") || status=$?
fi
echo "zelqo ended with exit code $status"
exit "$status"
