# Sourced by the scripts that build. ccache keys objects by the clone's root instead of its
# absolute path, so a clone in any folder reuses what another clone compiled; the cache holds
# the sanitized, ThreadSanitizer and Release builds side by side. zelqo_ccache_report prints
# the hit rate of the compiles since zelqo_ccache_start.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  # The build folder's path would enter the hash through the debug information's compile
  # folder: leave it out (a line table names files relative to the build folder anyway).
  export CCACHE_NOHASHDIR=1
  # CMake's precompiled headers: their defines and timestamps must not stop a hit.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  ccache --max-size="${ZELQO_CCACHE_SIZE:-30G}" >/dev/null
fi

zelqo_ccache_counts() {
  command -v ccache >/dev/null || return 0
  ccache --print-stats | awk '$1 ~ /^(direct_cache_hit|preprocessed_cache_hit)$/ {h += $2}
    $1 == "cache_miss" {m = $2} END {print h + 0, m + 0}'
}

zelqo_ccache_start() { zelqo_ccache_before=$(zelqo_ccache_counts); }

zelqo_ccache_report() {
  command -v ccache >/dev/null || { echo "ccache: not installed"; return 0; }
  read -r h0 m0 <<<"$zelqo_ccache_before"
  read -r h1 m1 <<<"$(zelqo_ccache_counts)"
  local hits=$((h1 - h0)) misses=$((m1 - m0))
  local total=$((hits + misses))
  if ((total == 0)); then echo "ccache ($1): nothing compiled"; return 0; fi
  echo "ccache ($1): $hits of $total compiles from the cache ($((100 * hits / total))%)"
}
