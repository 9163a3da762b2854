// The page as a person meets it: served on 127.0.0.1, opened in headless
// Chromium, the canvas read back, keys typed, the sound tapped.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  TITLE, launch, nativePicture, openPage, readScreen, serve, siteDir, tappedTone, tazudemo, waitForStatus,
  waitForText,
} from './lib.mjs';

let server, browser, work;
before(async () => {
  server = await serve(siteDir);
  browser = await launch();
  work = mkdtempSync(join(tmpdir(), 'tazu-web-'));
});
after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

const rgb = (data, i) => `${data[i]},${data[i + 1]},${data[i + 2]}`;
const coloursOf = (data) => {
  const seen = new Set();
  for (let i = 0; i < data.length; i += 4) seen.add(rgb(data, i));
  return [...seen].sort();
};
const pixels = async (page) => Buffer.from(await page.evaluate(() => Array.from(window.__pixels())));

test('the title comes first, drawn as the native renderer draws it', async () => {
  const { page, problems } = await openPage(browser, server.url);
  await waitForText(page, TITLE);
  const look = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    return { pixels: [c.width, c.height], sound: document.getElementById('sound').textContent };
  });
  // Yellow on black, as the title screen's attribute 0Eh gives it.
  const shown = await pixels(page);
  assert.deepEqual(coloursOf(shown), ['0,0,0', '255,255,85']);
  // Pixel for pixel what the native renderer draws of the title.
  assert.ok(nativePicture(work, 1).rgba.equals(shown), 'the canvas differs from the native picture of the title');
  assert.deepEqual(look.pixels, [720, 400]);  // the renderer's own, however large it is shown
  assert.equal(look.sound, 'Press a key or click to turn the sound on.');
  assert.deepEqual(problems, []);
  await page.close();
});

// Where the picture is in a window of that size, and the buttons below it.
async function layout(page, viewport) {
  await page.setViewport(viewport);
  // The resize, then what the lines' new widths change, a frame later.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return page.evaluate(() => {
    const c = document.querySelector('canvas').getBoundingClientRect();
    const shown = [...document.body.children].filter((e) => e.getClientRects().length > 0 && e.tagName !== 'SCRIPT');
    const bottom = Math.max(...shown.map((e) => e.getBoundingClientRect().bottom + parseFloat(getComputedStyle(e).marginBottom)));
    const view = document.documentElement;
    return {
      canvas: { left: c.left, top: c.top, right: c.right, width: c.width, height: c.height },
      buttons: document.getElementById('power').getBoundingClientRect().bottom, bottom,
      view: [view.clientWidth, view.clientHeight], dpr: devicePixelRatio,
      rendering: getComputedStyle(document.querySelector('canvas')).imageRendering,
    };
  });
}

// The demonstration's page, and MOX's with its buttons for files where the site has it.
const pages = ['', ...(existsSync(join(siteDir, 'mox.wasm')) ? ['?program=mox'] : [])];
for (const query of pages) test(`the picture fills the window it is in, in a monitor's 4:3 shape, with the buttons in view${query ? ' (MOX)' : ''}`, async () => {
  const { page, problems } = await openPage(browser, server.url + query);
  if (!query) await waitForText(page, TITLE);
  const sizes = [
    { width: 360, height: 640 },  // a phone upright
    { width: 400, height: 700 },
    { width: 800, height: 600 },
    { width: 1920, height: 1080 },
    { width: 1000, height: 1200 },  // room below the picture: the width says its size
    { width: 1280, height: 1024, deviceScaleFactor: 2 },
    { width: 600, height: 400 },
  ];
  for (const viewport of sizes) {
    const at = query + JSON.stringify(viewport);
    const { canvas, buttons, bottom, view: [width, height], dpr, rendering } = await layout(page, viewport);
    assert.equal(canvas.width * 3, canvas.height * 4, `${at}: ${canvas.width}x${canvas.height} is not 4:3`);
    assert.equal(Number.isInteger(canvas.width * dpr / 4), true, `${at}: not whole device pixels`);
    assert.ok(canvas.left >= 0 && canvas.right <= width, `${at}: the picture is cut off (${canvas.left}..${canvas.right})`);
    assert.ok(canvas.top >= 0 && buttons <= height, `${at}: the buttons are out of view (${buttons} > ${height})`);
    // The largest: another step of four device pixels across would not fit.
    const across = width - canvas.width, down = height - (bottom - canvas.top);
    assert.ok(across < 4 / dpr + 0.5 || down < 3 / dpr + 0.5, `${at}: ${across} px across and ${down} down are left`);
    assert.equal(rendering, canvas.width * dpr >= 720 ? 'pixelated' : 'auto', `${at}: ${rendering}`);
    if ([360, 800, 1920].includes(viewport.width))
      await page.screenshot({ path: join(process.env.TAZU_SHOTS ?? work,
        `${query ? 'mox' : 'title'}-page-${viewport.width}x${viewport.height}.png`) });
  }
  // Narrower than 320 pixels, the picture stays 320 wide, and can be scrolled to whole.
  const narrow = await layout(page, { width: 280, height: 500 });
  assert.equal(narrow.canvas.width, 320);
  assert.equal(narrow.canvas.left, 0);
  assert.deepEqual(problems, []);
  await page.close();
});

describe('options in the address', () => {
  // The command line says what is wrong with a value; the page says the same.
  const errors = [
    ['?adapter=pdp11', ['--adapter=pdp11']],
    ['?clock=25:00:00.00', ['--clock=25:00:00.00']],
    ['?adapter=', ['--adapter=']],
    ['?mouse=yes', ['--mouse=yes']],
    ['?args=--until%205', ['--until', '5']],
  ];
  for (const [query, args] of errors) {
    test(`${query} is refused as tazudemo ${args.join(' ')} refuses it`, async () => {
      const cli = spawnSync(tazudemo, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
      assert.equal(cli.status, 2);
      const { page, problems } = await openPage(browser, server.url + query, { waitForFrame: false });
      const end = await waitForStatus(page);
      assert.deepEqual(end, { status: '2', line: 'The program ended with status 2.', output: cli.stderr });
      assert.deepEqual(problems, []);
      await page.close();
    });
  }

  // What only a page refuses.
  const refused = [
    ['?colour=1', 'tazudemo: unknown option ?colour in the address (adapter, args, clock, mouse, program, trace)', ''],
    ['?program=doom', 'doom: not a program of this page (tazudemo, mox)', ''],
    ['?args=--trace%20run.jsonl', 'The program ended with status 2.', 'tazudemo: --trace: a page has no files\n'],
    ['?args=--headless%20--wav%20run.wav', 'The program ended with status 2.', 'tazudemo: --wav: a page has no files\n'],
    ['?args=--font%20x.psf', 'The program ended with status 2.', 'tazudemo: --font: a page has no files\n'],
  ];
  for (const [query, line, output] of refused) {
    test(`${query} is refused in one line`, async () => {
      const { page, problems } = await openPage(browser, server.url + query, { waitForFrame: false });
      assert.deepEqual(await waitForStatus(page), { status: '2', line, output });
      assert.deepEqual(problems, []);
      await page.close();
    });
  }

  test('?adapter=mda shows the title in the monochrome colours', async () => {
    const { page, problems } = await openPage(browser, `${server.url}?adapter=mda&clock=08:30:00.00&args=/S`);
    await waitForText(page, TITLE);
    const colours = coloursOf(await pixels(page));
    assert.ok(colours.every((c) => ['0,0,0', '170,170,170', '255,255,255'].includes(c)), colours.join(' '));
    assert.equal(await page.evaluate(() => document.getElementById('output').textContent), '');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('?mouse=1 loads the mouse driver, whose pointer is hidden until the program shows it', async () => {
    const { page, problems } = await openPage(browser, `${server.url}?mouse=1`);
    await waitForText(page, TITLE);
    assert.equal(await page.evaluate(() => document.querySelector('canvas').style.cursor), 'none');
    await page.mouse.move(300, 200);
    await page.mouse.down();
    await page.mouse.up();
    await waitForText(page, "TAZU's Screen Generator is a full screen Extended", 10000);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

test('keys the browser would act on go to the PC instead (F5, Ctrl-R, Ctrl-S)', async () => {
  const { page, problems } = await openPage(browser, server.url);
  await page.evaluate(() => {
    window.__prevented = [];
    addEventListener('keydown', (e) => window.__prevented.push([e.code, e.defaultPrevented]));
  });
  await page.keyboard.press('F5');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyR');
  await page.keyboard.press('KeyS');
  await page.keyboard.up('Control');
  const seen = await page.evaluate(() => window.__prevented.filter(([c]) => !c.startsWith('Control')));
  assert.deepEqual(seen, [['F5', true], ['KeyR', true], ['KeyS', true]]);
  assert.deepEqual(problems, []);
  await page.close();
});

describe('the end of the run', () => {
  const cases = [
    ['Ctrl-F9', (page) => page.keyboard.down('Control').then(() => page.keyboard.press('F9'))],
    ['the power button', (page) => page.click('#power')],
  ];
  for (const [name, press] of cases) {
    test(`${name} powers the machine off: status 130, and keys change nothing after`, async () => {
      const { page, problems } = await openPage(browser, server.url);
      await waitForText(page, TITLE);
      await press(page);
      assert.deepEqual(await waitForStatus(page), { status: '130', line: 'The program ended with status 130.', output: '' });
      assert.equal(await page.evaluate(() => document.getElementById('power').disabled), true);
      const last = await readScreen(page);
      await page.keyboard.up('Control');
      await page.keyboard.press('Enter');
      await new Promise((r) => setTimeout(r, 200));
      assert.deepEqual(await readScreen(page), last);
      assert.deepEqual(problems, []);
      await page.close();
    });
  }

  test('without its font the program ends at once with the one-line error, status 2', async () => {
    const bare = await serve(siteDir, { omit: ['font.psf'] });
    const { page, problems } = await openPage(browser, bare.url, { waitForFrame: false });
    assert.deepEqual(await waitForStatus(page),
      { status: '2', line: 'The program ended with status 2.', output: 'tazudemo: font.psf: could not be loaded\n' });
    assert.deepEqual(problems.filter((p) => !p.includes('font.psf') && !p.includes('404')), []);
    await page.close();
    await bare.close();
  });
});

test('a click turns the sound on, and the hint beeps 800 Hz for a tenth of a second', async () => {
  const { page, problems } = await openPage(browser, server.url);
  await waitForText(page, TITLE);
  await page.mouse.click(5, 5);  // not a key: the program must not see it
  await page.waitForFunction(() => document.getElementById('sound').textContent === '', { timeout: 5000 });
  await waitForText(page, 'means to press any key to continue.', 15000);
  await new Promise((r) => setTimeout(r, 200));  // the audio clock runs a little behind
  const beep = await tappedTone(page);
  // The tone of divisor 1491 (1,193,182 Hz / 1491), as long as the program
  // held it: ten ticks of the DOS clock, which it may start anywhere in the
  // first of (and later, on a busy machine).
  // The gate opens before the divisor is set: a moment of the old divisor first.
  const told = await page.evaluate(() => window.__speaker);
  assert.deepEqual(told.map(([hz]) => hz), [1193182 / 65536, 1193182 / 1491, 0]);
  const on = told[0][1], off = told[2][1];
  assert.ok(off - on >= 89, `held ${off - on} ms`);
  assert.ok(Math.abs(beep.hz - 1193182 / 1491) < 2, `${beep.hz} Hz`);
  assert.ok(Math.abs(beep.ms - (off - on)) < 3, `sounded ${beep.ms} ms, held ${off - on} ms`);
  assert.deepEqual(problems, []);
  await page.close();
});

test('opened as a file, the page says it must be served and how', async () => {
  const page = await browser.newPage();
  await page.goto(`file://${join(siteDir, 'index.html')}`);
  await page.waitForFunction(() => document.getElementById('line').textContent !== '', { timeout: 10000 });
  assert.equal(await page.evaluate(() => document.getElementById('line').textContent),
    'This page must be served, not opened as a file: in its folder, run ' +
    'python3 -m http.server --bind 127.0.0.1 and open http://127.0.0.1:8000/.');
  await page.close();
});
