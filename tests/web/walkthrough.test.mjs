// The whole demonstration in the page, in real time: every prompt the
// native headless run answered is waited for on the canvas and answered
// with Enter, to the closing screen and the end of the run.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { expectedRows, launch, matches, native, openPage, readTrace, serve, siteDir, waitForScreen, waitForStatus } from './lib.mjs';

let server, browser, work;
before(async () => {
  server = await serve(siteDir);
  browser = await launch();
  work = mkdtempSync(join(tmpdir(), 'tazu-walk-'));
});
after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

// The screen a trace showed when each of its keys was typed, and its last.
function prompts(trace) {
  const shown = [];
  let last = null;
  for (const r of trace) {
    if (r.type === 'frame') last = r;
    if (r.type === 'key') shown.push(last);
  }
  return { prompts: shown, closing: last };
}

const rowsOf = (frame) => {
  const rows = expectedRows(frame.cells);
  if (frame.cursor !== '2000') rows[0][0] = null;  // the cursor may be on it
  return rows;
};

test('Enter at every prompt, through to the closing screen and status 0', { timeout: 240000 }, async () => {
  native(['--headless', '--trace', join(work, 'run.jsonl')]);
  const trace = readTrace(join(work, 'run.jsonl'));
  const { prompts: screens, closing } = prompts(trace);
  assert.equal(screens.length, 8);
  const { page, problems } = await openPage(browser, server.url);
  for (const [i, frame] of screens.entries()) {
    const rows = rowsOf(frame);
    await waitForScreen(page, `prompt ${i + 1} (${frame.t} us in the headless run)`, (shown) => matches(shown, rows), 60000);
    // Answered as a person would, a moment after it shows: a WaitKey
    // empties the keyboard first, and a key typed before it has is gone.
    await new Promise((resolve) => setTimeout(resolve, 300));
    await page.keyboard.press('Enter');
  }
  assert.deepEqual(await waitForStatus(page, 20000), { status: '0', line: 'The program ended with status 0.', output: '' });
  const rows = rowsOf(closing);
  await waitForScreen(page, 'the closing screen', (shown) => matches(shown, rows), 1000);
  assert.deepEqual(problems, []);
  await page.close();
});
