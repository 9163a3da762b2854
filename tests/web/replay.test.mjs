// The replay view: a trace of the native headless run, played in the page
// through the program's own renderer and speaker; and traces that are
// damaged or hostile, which the page refuses in one line.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  launch, lineText, native, nativePicture, openPage, serve, siteDir, tappedTone, tracePicture, waitForStatus,
} from './lib.mjs';

// Each damaged trace, and the one line the page answers it with.
function damaged() {
  const start = '{"type":"start","adapter":"vga","mode":3,"clock":"12:00:00.00","args":["tazudemo"]}';
  const frame = (t, extra = '') => `{"type":"frame","t":${t},"mode":3,"cursor":"2000","cells":"${'4E41'.repeat(2000)}"${extra}}`;
  const end = (t) => `{"type":"end","t":${t},"status":0}`;
  const files = {};
  cases.forEach(([name, , content]) => {
    files[name] = typeof content === 'function' ? content({ start, frame, end }) : content;
  });
  return files;
}
const jsonl = (...l) => `${l.join('\n')}\n`;
const cases = [
  ['empty.jsonl', 'empty.jsonl: empty', ''],
  ['text.jsonl', 'text.jsonl: line 1: not a JSON object', 'hello\n'],
  ['array.jsonl', 'array.jsonl: line 1: not a JSON object', '[1,2]\n'],
  ['binary.jsonl', 'binary.jsonl: not text', Buffer.from([0x7b, 0xff, 0xfe, 0x7d])],
  ['headless.jsonl', 'headless.jsonl: line 1: a trace begins with its start', ({ frame, end }) => jsonl(frame(0), end(1))],
  ['proto.jsonl', 'proto.jsonl: line 2: not a record of a trace (start, frame, out, key, end)',
    ({ start }) => jsonl(start, '{"type":"__proto__","t":0}')],
  ['script.jsonl', 'script.jsonl: line 2: not a record of a trace (start, frame, out, key, end)',
    ({ start }) => jsonl(start, '{"type":"script","t":0,"code":"alert(1)"}')],
  ['extra.jsonl', 'extra.jsonl: line 2: "onload" in a frame record', ({ start, frame, end }) => jsonl(start, frame(0, ',"onload":"x"'), end(1))],
  ['lower.jsonl', 'lower.jsonl: line 2: a bad "cells" in a frame record',
    ({ start, end }) => jsonl(start, `{"type":"frame","t":0,"mode":3,"cursor":"2000","cells":"${'4e41'.repeat(2000)}"}`, end(1))],
  ['short.jsonl', 'short.jsonl: line 2: a bad "cells" in a frame record',
    ({ start, end }) => jsonl(start, '{"type":"frame","t":0,"mode":3,"cursor":"2000","cells":"4E41"}', end(1))],
  ['mode.jsonl', 'mode.jsonl: line 2: a bad "mode" in a frame record',
    ({ start, end }) => jsonl(start, `{"type":"frame","t":0,"mode":300,"cursor":"2000","cells":"${'4E41'.repeat(2000)}"}`, end(1))],
  ['time.jsonl', 'time.jsonl: line 2: a bad "t" in a frame record',
    ({ start, end }) => jsonl(start, `{"type":"frame","t":"0","mode":3,"cursor":"2000","cells":"${'4E41'.repeat(2000)}"}`, end(1))],
  ['port.jsonl', 'port.jsonl: line 3: a bad "port" in an out record',
    ({ start, frame, end }) => jsonl(start, frame(0), '{"type":"out","t":5,"port":"60","value":"01"}', end(9))],
  ['missing.jsonl', 'missing.jsonl: line 3: no "value" in an out record',
    ({ start, frame, end }) => jsonl(start, frame(0), '{"type":"out","t":5,"port":"61"}', end(9))],
  ['backwards.jsonl', 'backwards.jsonl: line 3: goes back in time', ({ start, frame, end }) => jsonl(start, frame(10), frame(5), end(20))],
  ['twice.jsonl', 'twice.jsonl: line 3: a second start', ({ start, frame, end }) => jsonl(start, frame(0), start, end(1))],
  ['after.jsonl', 'after.jsonl: line 4: records after the end', ({ start, frame, end }) => jsonl(start, frame(0), end(1), frame(2))],
  ['cut.jsonl', 'cut.jsonl: cut short: there is no end', ({ start, frame }) => jsonl(start, frame(0), frame(5))],
  ['blank.jsonl', 'blank.jsonl: no screen in it', ({ start, end }) => jsonl(start, end(1))],
  ['long.jsonl', 'long.jsonl: line 2: longer than any trace line', ({ start, frame, end }) => jsonl(start, frame(0, `,"pad":"${'x'.repeat(20000)}"`), end(1))],
  ['clock.jsonl', 'clock.jsonl: line 1: a bad "clock" in a start record',
    ({ frame, end }) => jsonl('{"type":"start","adapter":"vga","mode":3,"clock":"24:00:00.00","args":[]}', frame(0), end(1))],
  ['absent.jsonl', 'absent.jsonl: could not be loaded (HTTP 404)', undefined],
  ['typed.jsonl', 'typed.jsonl: line 3: not a record of a trace (start, frame, out, key, end)',
    ({ start, frame, end }) => jsonl(start, frame(0), '{"type":["start"],"t":1}', end(2))],
];

// A body of lines of a trace that never ends, sent with no length; how
// much was sent when the reader let go.
const endless = { sent: 0, closed: null };
function sendEndless(res) {
  res.writeHead(200, { 'content-type': 'application/x-ndjson' });
  const chunk = Buffer.from(`{"type":"frame","t":0,"mode":3,"cursor":"2000","cells":"${'4E41'.repeat(2000)}"}\n`.repeat(128));
  endless.closed = new Promise((resolve) => res.on('close', resolve));
  const more = () => {
    while (!res.destroyed && endless.sent < (1 << 30)) {
      endless.sent += chunk.length;
      if (!res.write(chunk)) return res.once('drain', more);
    }
    res.end();
  };
  more();
}

let server, browser, work, full, lines;
before(async () => {
  work = mkdtempSync(join(tmpdir(), 'tazu-replay-'));
  native(['--headless', '--trace', join(work, 'full.jsonl')]);
  full = readFileSync(join(work, 'full.jsonl'));
  lines = full.toString().trim().split('\n');
  server = await serve(siteDir, { extra: { 'full.jsonl': full, ...damaged() }, streams: { 'endless.jsonl': sendEndless } });
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

const canvasPixels = async (page) => Buffer.from(await page.evaluate(() => Array.from(window.__pixels())));
const timeText = (page) => page.evaluate(() => document.getElementById('time').textContent);
const seek = (page, t) => page.evaluate((t) => {
  const slider = document.getElementById('position');
  slider.value = String(t);
  slider.dispatchEvent(new Event('input'));
}, t);
const seconds = (us) => (us / 1e6).toFixed(3);

// A replay the address names plays at once; the tests that move it by hand
// pause it first.
async function openReplay(query, { paused = true } = {}) {
  const { page, problems } = await openPage(browser, server.url + query, { waitForFrame: false });
  await page.waitForFunction(() => !document.getElementById('replay').hidden, { timeout: 10000 });
  if (paused && await page.evaluate(() => document.getElementById('play').textContent === 'Pause')) await page.click('#play');
  return { page, problems };
}

// A trace's text dropped on the page as a file, shown at each of `times`
// (microseconds) and held against the native renderer's picture of it.
async function replayedAsNatively(name, text, times) {
  writeFileSync(join(work, name), text);
  const { page, problems } = await openPage(browser, server.url, { waitForFrame: true });
  await (await page.$('#file')).uploadFile(join(work, name));
  await page.waitForFunction(() => !document.getElementById('replay').hidden, { timeout: 10000 });
  const seen = [];
  for (const us of times) {
    await seek(page, us);
    await page.waitForFunction((s) => document.getElementById('time').textContent.startsWith(`${s} s of `),
      { timeout: 5000 }, seconds(us));
    const shown = await canvasPixels(page);
    assert.ok(shown.equals(tracePicture(join(work, name), us).rgba), `at ${us} us`);
    seen.push(shown);
  }
  assert.deepEqual(problems, []);
  await page.close();
  return seen;
}

test('a native trace replays pixel for pixel as the native renderer draws the same moments', async () => {
  const { page, problems } = await openReplay('?trace=full.jsonl');
  assert.match(await lineText(page), /^Replay of \S*tazudemo on vga, which ended with status 0\.$/);
  const end = JSON.parse(lines[lines.length - 1]).t;
  // The title, the first prompt, the status box, blinking text in both
  // phases, the closing screen, and the last frame with its cursor.
  for (const moment of [1, 5, 20, 44.45, 44.75, 104, 200]) {
    const picture = nativePicture(work, moment);
    await seek(page, picture.t);
    await page.waitForFunction((s) => document.getElementById('time').textContent.startsWith(`${s} s of `),
      { timeout: 5000 }, seconds(picture.t));
    const shown = await canvasPixels(page);
    let differ = 0;
    for (let i = 0; i < shown.length; i += 4) if (shown.compare(picture.rgba, i, i + 3, i, i + 3) !== 0) differ++;
    assert.equal(differ, 0, `at ${picture.t} us, ${differ} pixels differ from the native picture`);
  }
  assert.equal(await timeText(page), `${seconds(end)} s of ${seconds(end)} s · clock 12:01:45.63`);
  assert.equal(await page.evaluate(() => document.body.dataset.status), undefined);  // nothing ran
  assert.deepEqual(problems, []);
  await page.close();
});

test('blinking text and the cursor turn as the native renderer turns them', async () => {
  // Blinking yellow As on black, the cursor an underline at the top left.
  const blinking = [
    '{"type":"start","adapter":"vga","mode":3,"clock":"12:00:00.00","args":["tazudemo"]}',
    `{"type":"frame","t":0,"mode":3,"cursor":"0607","cells":"${'418E'.repeat(2000)}"}`,
    '{"type":"end","t":1000000,"status":0}', ''].join('\n');
  // Frames 3 (both shown), 10 (the cursor off), 21 (the text off).
  const seen = await replayedAsNatively('blink.jsonl', blinking, [50_000, 150_000, 300_000]);
  assert.ok(!seen[0].equals(seen[1]) && !seen[0].equals(seen[2]) && !seen[1].equals(seen[2]));
});

test('the cursor\'s place and bright backgrounds are drawn as the native renderer draws them', async () => {
  // Blinking-attribute As with blink off: bright backgrounds, nothing turns;
  // the cursor at row 12, column 40, then back home with blink on.
  const cells = '41CE'.repeat(2000);
  const trace = [
    '{"type":"start","adapter":"vga","mode":3,"clock":"12:00:00.00","args":["menu-c"]}',
    `{"type":"frame","t":0,"mode":3,"cursor":"0607","pos":"0C28","blink":false,"cells":"${cells}"}`,
    `{"type":"frame","t":500000,"mode":3,"cursor":"0607","cells":"${cells}"}`,
    '{"type":"end","t":1000000,"status":0}', ''].join('\n');
  const seen = await replayedAsNatively('bright.jsonl', trace, [50_000, 300_000, 550_000]);
  // Frame 21 is the text's off phase, the cursor's on: with blink off
  // nothing changed. After it, blink on and the cursor home do.
  assert.ok(seen[0].equals(seen[1]));
  assert.ok(!seen[0].equals(seen[2]));
});

test('a trace the address names plays at once, from its start', async () => {
  const { page, problems } = await openReplay('?trace=full.jsonl', { paused: false });
  assert.equal(await page.evaluate(() => document.getElementById('play').textContent), 'Pause');
  await page.waitForFunction(() => Number(document.getElementById('time').textContent.split(' ')[0]) > 0.2,
    { timeout: 5000 });
  assert.deepEqual(problems, []);
  await page.close();
});

test('play runs at the trace\'s own pace, and its out records sound the tone they set', async () => {
  const { page, problems } = await openReplay('?trace=full.jsonl');
  await seek(page, 6_500_000);
  await page.click('#play');  // a click: the sound may start
  await page.waitForFunction(() => document.getElementById('play').textContent === 'Pause');
  const started = Date.now();
  await new Promise((r) => setTimeout(r, 600));
  await page.click('#play');
  const playedMs = Date.now() - started;
  const at = Number((await timeText(page)).split(' ')[0]) * 1000;
  // Played from 6.5 s for about as long as the page was left to play.
  assert.ok(at - 6500 > playedMs - 150 && at - 6500 < playedMs + 50, `${at - 6500} ms played in ${playedMs} ms`);
  const beep = await tappedTone(page);
  // 61h on at 6.710122 s, off at 6.810002 s; divisor 05D3h.
  assert.ok(Math.abs(beep.hz - 1193182 / 0x5d3) < 2, `${beep.hz} Hz`);
  assert.ok(Math.abs(beep.ms - 99.88) < 3, `sounded ${beep.ms} ms`);
  assert.deepEqual(problems, []);
  await page.close();
});

// Two beeps of 800 Hz a tenth of a second long, two seconds apart: between
// them the audio device is let go, and opened again for the second in time.
test('after a silence the sound device is let go, and the next tone opens it with its pitch and length', async () => {
  const beep = (on) => [`{"type":"out","t":${on - 10},"port":"43","value":"B6"}`,
    `{"type":"out","t":${on - 5},"port":"42","value":"D3"}`, `{"type":"out","t":${on - 4},"port":"42","value":"05"}`,
    `{"type":"out","t":${on},"port":"61","value":"03"}`, `{"type":"out","t":${on + 100000},"port":"61","value":"00"}`];
  const trace = ['{"type":"start","adapter":"vga","mode":3,"clock":"12:00:00.00","args":["tazudemo"]}',
    `{"type":"frame","t":0,"mode":3,"cursor":"2000","cells":"${'0720'.repeat(2000)}"}`,
    ...beep(100000), ...beep(2300000), '{"type":"end","t":2700000,"status":0}', ''].join('\n');
  writeFileSync(join(work, 'rest.jsonl'), trace);
  const { page, problems } = await openPage(browser, server.url, { waitForFrame: true });
  await (await page.$('#file')).uploadFile(join(work, 'rest.jsonl'));
  await page.waitForFunction(() => !document.getElementById('replay').hidden, { timeout: 10000 });
  await page.click('#play');  // a click: the sound may start
  const state = () => page.evaluate(() => [window.__audioTap?.context.state, document.getElementById('sound').textContent]);
  await page.waitForFunction(() => window.__audioTap?.context.state === 'closed', { timeout: 3000 });
  const [resting, hint] = await state();
  assert.equal(resting, 'closed', 'the device let go');
  assert.equal(hint, '', 'resting is not the browser keeping the sound off');
  await page.waitForFunction(() => document.getElementById('play').textContent === 'Play', { timeout: 5000 });
  assert.equal((await state())[0], 'running');
  const second = await tappedTone(page);
  assert.ok(Math.abs(second.hz - 1193182 / 0x5d3) < 2, `${second.hz} Hz`);
  assert.ok(Math.abs(second.ms - 100) < 3, `sounded ${second.ms} ms`);
  assert.deepEqual(problems, []);
  await page.close();
});

describe('a damaged or hostile trace is refused in one line, and nothing runs', () => {
  for (const [name, message] of cases) {
    test(name, async () => {
      const { page, problems } = await openPage(browser, `${server.url}?trace=${name}`, { waitForFrame: false });
      await page.waitForFunction((m) => document.getElementById('line').textContent === m, { timeout: 10000 }, message)
        .catch(async () => assert.equal(await lineText(page), message));
      assert.equal(await page.evaluate(() => document.getElementById('replay').hidden), true);
      assert.equal(await page.evaluate(() => document.body.dataset.status), undefined);
      assert.deepEqual(problems.filter((p) => !(name === 'absent.jsonl' && /404|absent\.jsonl/.test(p))), []);
      await page.close();
    });
  }
});

test('a trace sent with no length is read only up to the limit', async () => {
  const { page, problems } = await openPage(browser, `${server.url}?trace=endless.jsonl`, { waitForFrame: false });
  await page.waitForFunction(() => document.getElementById('line').textContent.startsWith('endless.jsonl'), { timeout: 60000 });
  assert.equal(await lineText(page), 'endless.jsonl: larger than any trace');
  await endless.closed;
  // The page's limit is 64 MiB: it let go soon after, not at the gigabyte.
  assert.ok(endless.sent < 96 << 20, `${endless.sent} bytes sent`);
  assert.deepEqual(problems.filter((p) => !/^requestfailed: .*endless\.jsonl$/.test(p)), []);  // the page let go of it
  await page.close();
});

test('a mark that turns the text around is shown as what it is', async () => {
  const turned = lines.slice();
  turned[0] = turned[0].replace(/"args":\[[^\]]*\]/, '"args":["tazudemo","\u202Eexe.txt"]');
  writeFileSync(join(work, 'turned.jsonl'), turned.join('\n'));
  const { page, problems } = await openPage(browser, server.url, { waitForFrame: true });
  await (await page.$('#file')).uploadFile(join(work, 'turned.jsonl'));
  await page.waitForFunction(() => !document.getElementById('replay').hidden, { timeout: 10000 });
  assert.equal(await lineText(page), 'Replay of tazudemo ?exe.txt on vga, which ended with status 0.');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a trace\'s texts are shown as text, never as markup', async () => {
  const hostile = lines.slice();
  hostile[0] = hostile[0].replace(/"args":\[[^\]]*\]/, '"args":["<img src=x onerror=\\"window.__ran=1\\">","/S"]');
  writeFileSync(join(work, 'hostile.jsonl'), hostile.join('\n'));
  const { page, problems } = await openPage(browser, server.url, { waitForFrame: true });
  const input = await page.$('#file');
  await input.uploadFile(join(work, 'hostile.jsonl'));
  await page.waitForFunction(() => !document.getElementById('replay').hidden, { timeout: 10000 });
  assert.equal(await lineText(page), 'Replay of <img src=x onerror="window.__ran=1"> /S on vga, which ended with status 0.');
  assert.deepEqual(await page.evaluate(() => [document.querySelectorAll('img').length, typeof window.__ran]), [0, 'undefined']);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a trace opened while the program runs powers it off; one dropped on the page replaces it', async () => {
  const { page, problems } = await openPage(browser, server.url);
  await (await page.$('#file')).uploadFile(join(work, 'full.jsonl'));
  assert.equal((await waitForStatus(page)).status, '130');
  await page.waitForFunction(() => !document.getElementById('replay').hidden, { timeout: 10000 });
  assert.match(await lineText(page), /^Replay of /);
  const drop = (text, name) => page.evaluate((text, name) => {
    const data = new DataTransfer();
    data.items.add(new File([text], name));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, text, name);
  await drop('{"type":"start"}\n', 'dropped.jsonl');
  await page.waitForFunction(() => document.getElementById('line').textContent.startsWith('dropped.jsonl: '));
  assert.equal(await lineText(page), 'dropped.jsonl: line 1: no "adapter" in a start record');
  assert.equal(await page.evaluate(() => document.getElementById('replay').hidden), false);  // the last one stays
  await drop(lines.slice(0, 3).concat(['{"type":"end","t":5000000,"status":7}']).join('\n'), 'short.jsonl');
  await page.waitForFunction(() => document.getElementById('line').textContent.endsWith('status 7.'));
  assert.equal(await timeText(page), '0.000 s of 5.000 s · clock 12:00:00.00');
  assert.deepEqual(problems, []);
  await page.close();
});
