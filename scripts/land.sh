#!/usr/bin/env bash
# Lands the branch of the current worktree on main: rebases it on main, runs the test command
# (Debug with AddressSanitizer/UndefinedBehaviorSanitizer and warnings as errors, every test, the
# ThreadSanitizer tests), then fast-forwards main. When main moved meanwhile it goes round again
# (the rebuild is incremental), so main only ever receives a tested tree.
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"

branch=$(git symbolic-ref --short HEAD)
if [ "$branch" = main ]; then echo "land.sh: run it on a branch in its own worktree" >&2; exit 1; fi
if ! git diff --quiet || ! git diff --cached --quiet; then
  echo "land.sh: commit or stash your changes first" >&2; exit 1
fi
main_dir=$(git worktree list --porcelain |
  awk '/^worktree /{w=substr($0, 10)} /^branch refs\/heads\/main$/{print w}')
lock="$(git rev-parse --git-common-dir)/land.lock"
jobs=${LAND_JOBS:-$(nproc)}

verify() {
  ZELQO_JOBS="$jobs" bash test.sh
}

# The first round tests without the lock, so that several branches test at once; a round after
# main moved holds the lock from its rebase to the fast-forward, so that a branch that keeps
# losing the race to faster landings still lands.
exec 9>"$lock"
round=1
while true; do
  if [ "$round" -gt 1 ]; then flock 9; fi
  git rebase main
  verify
  flock 9
  if [ "$(git merge-base main HEAD)" = "$(git rev-parse main)" ]; then
    git -C "$main_dir" merge --ff-only "$branch"
    echo "land.sh: main is at $(git rev-parse --short HEAD)"
    exit 0
  fi
  flock -u 9
  echo "land.sh: main moved while testing; again on the new main, holding the lock"
  round=$((round + 1))
done
