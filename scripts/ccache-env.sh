# Sourced by the scripts that build. ccache keys objects by the clone's root instead of its
# absolute path, so a clone in any folder reuses what another clone compiled; the cache holds
# the sanitized, ThreadSanitizer and Release builds side by side. Between zelqo_ccache_start
# FOLDER and zelqo_ccache_report WHAT, this build's compiles are counted in FOLDER (other
# builds sharing the cache meanwhile are not), and the report prints their hit rate.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  # The build folder's path would enter the hash through the debug information's compile
  # folder: leave it out (a line table names files relative to the build folder anyway).
  export CCACHE_NOHASHDIR=1
  # CMake's precompiled headers: their defines and timestamps must not stop a hit.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  ccache --max-size="${ZELQO_CCACHE_SIZE:-30G}" >/dev/null
fi

zelqo_ccache_start() {
  command -v ccache >/dev/null || return 0
  mkdir -p "${1:?the build folder}"
  export CCACHE_STATSLOG="$PWD/$1/ccache-stats.log"
  : >"$CCACHE_STATSLOG"
}

zelqo_ccache_report() {
  command -v ccache >/dev/null || { echo "ccache: not installed"; return 0; }
  awk -v what="$1" '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" {h++} $1 == "cache_miss" {m++}
    END {t = h + m; if (t == 0) print "ccache (" what "): nothing compiled";
         else printf "ccache (%s): %d of %d compiles from the cache (%d%%)\n", what, h, t, 100 * h / t}' \
    "$CCACHE_STATSLOG"
  unset CCACHE_STATSLOG
}
