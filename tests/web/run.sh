#!/usr/bin/env bash
# Runs one file of the browser tests, or exits 77 (skipped) when the site,
# the test packages or Chromium are not there: scripts/build-web, then npm
# ci here.
set -euo pipefail
cd "$(dirname "$0")"
site=${TAZU_SITE:-../../build-web/site}
if [[ ! -f $site/index.html || ! -f $site/tazudemo.wasm ]]; then
  echo "skipped: no site in $site (run scripts/build-web)"
  exit 77
fi
if [[ $* == *mox* && ! -f $site/mox.wasm ]]; then
  echo "skipped: no MOX in $site (run scripts/build-web)"
  exit 77
fi
if [[ ! -d node_modules/puppeteer-core ]]; then
  echo "skipped: no puppeteer-core (run npm ci in tests/web)"
  exit 77
fi
if [[ -z ${CHROMIUM:-} ]] && ! command -v chromium >/dev/null; then
  echo "skipped: no chromium (or set CHROMIUM)"
  exit 77
fi
exec node --test --test-reporter=tap "$@"
