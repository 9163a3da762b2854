// The web page measured whole: each program's page's size raw, gzipped and
// in Brotli (what a static host sends where the browser takes it), the time
// from the start of loading to the title on the canvas (fresh pages, no
// cache, a local server), the CPU the page takes while the program
// waits at a prompt, and MOX's memory as it opens the largest files its
// page takes. Goals: under 1 MB raw; gzipped, the demonstration's under
// 110 KiB and MOX's under 230 KiB; the title within 300 ms.
//   cd tests/web && npm run bench          (TAZU_SITE=FOLDER: another build's site)
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { TITLE, drop, launch, openPage, serve, siteDir, waitForText } from '../tests/web/lib.mjs';

const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;

// Each program's page loads the page itself, the font and its own module.
const pageFiles = ['index.html', 'page.js', 'font.psf'];
const sizes = {};
const brotli = (bytes) => brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
const row = (name, [raw, gzip, br]) =>
  `${name.padEnd(16)} ${kb(raw).padStart(10)} ${kb(gzip).padStart(12)} ${kb(br).padStart(12)}`;
console.log('file                 raw        gzip -9    brotli 11');
for (const name of readdirSync(siteDir).sort()) {
  const bytes = readFileSync(join(siteDir, name));
  sizes[name] = [bytes.length, gzipSync(bytes, { level: 9 }).length, brotli(bytes)];
  console.log(row(name, sizes[name]));
}
// MOX's page has its files' side too.
for (const [program, title, own, goal] of [['tazudemo', 'tazudemo', [], 110], ['mox', 'MOX', ['files.js'], 230]]) {
  const files = [...pageFiles, ...own, `${program}.js`, `${program}.wasm`].filter((name) => sizes[name]);
  const whole = files.reduce((sum, name) => sum.map((n, i) => n + sizes[name][i]), [0, 0, 0]);
  console.log(`${row(`${title}'s page`, whole)}  (goals: 1024 KiB raw, ${goal} KiB gzipped)`);
}

const server = await serve(siteDir);
const browser = await launch();

const times = [];
for (let i = 0; i < 10; i++) {
  const { page } = await openPage(browser, server.url, { waitForFrame: false, cache: false });
  await waitForText(page, TITLE);
  times.push(await page.evaluate(() => window.__titleAt));
  await page.close();
}
times.sort((a, b) => a - b);
console.log(`title on the canvas after ${times.map((t) => t.toFixed(0)).join(', ')} ms ` +
  `(median ${times[5].toFixed(0)}, goal 300)`);

// CPU at the first prompt, once its hint is shown: the program blocks in its
// key wait. Chromium's CPU is its processes', this browser's only.
const ticks = (root) => {
  const stats = new Map();
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      stats.set(Number(pid), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {}
  }
  const ours = (pid) => pid === root || (stats.has(pid) && pid > 1 && ours(stats.get(pid).parent));
  let sum = 0;
  for (const [pid, s] of stats) if (ours(pid)) sum += s.ticks;
  return sum;
};
const root = browser.process().pid;
const { page } = await openPage(browser, server.url);
await waitForText(page, 'means to press any key to continue.', 20000);
const before = await page.metrics(), t0 = ticks(root), wall0 = Date.now();
await new Promise((r) => setTimeout(r, 5000));
const after = await page.metrics(), t1 = ticks(root), wall = (Date.now() - wall0) / 1000;
console.log(`at a prompt: the page's main thread busy ${(100 * (after.TaskDuration - before.TaskDuration) / wall).toFixed(2)} %, ` +
  `Chromium ${(100 * (t1 - t0) / 100 / wall).toFixed(1)} % of a core`);

// The same after a click has started the sound and the hint has beeped:
// the audio device rests once the silence has lasted a second.
{
  const { page } = await openPage(browser, server.url);
  await page.mouse.click(5, 5);
  await waitForText(page, 'means to press any key to continue.', 20000);
  await new Promise((r) => setTimeout(r, 2000));
  const t0 = ticks(root), wall0 = Date.now();
  await new Promise((r) => setTimeout(r, 5000));
  const t1 = ticks(root), wall = (Date.now() - wall0) / 1000;
  console.log(`at a prompt after sound started: Chromium ${(100 * (t1 - t0) / 100 / wall).toFixed(1)} % of a core`);
}

// MOX's memory (its WebAssembly memory, and the page's JavaScript heap) at
// the start and after each file is dropped on it, opened or refused.
{
  const { page } = await openPage(browser, `${server.url}?program=mox`);
  await waitForText(page, 'CURSOR 0  0');
  const memory = async (what) => {
    const { wasm, ended } = await page.evaluate(() => ({ wasm: window.__module.HEAPU8.length,
      ended: document.getElementById('output').textContent.trim() }));
    const { JSHeapUsedSize } = await page.metrics();
    console.log(`MOX ${what}: memory ${(wasm / 2 ** 20).toFixed(1)} MiB, the page's heap ` +
      `${(JSHeapUsedSize / 2 ** 20).toFixed(1)} MiB${ended ? ` (${ended})` : ''}`);
  };
  await memory('at the start');
  for (const [name, size] of [['six.bin', 6e6], ['sixteen.ans', 16 << 20]]) {
    await drop(page, name, Buffer.from('A'), size);
    await new Promise((r) => setTimeout(r, 2000));
    await memory(`after ${name} (${(size / 1e6).toFixed(1)} MB)`);
    await page.keyboard.press('Enter');
  }
}
await browser.close();
await server.close();
