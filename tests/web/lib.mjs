// What the browser tests share: the site served on 127.0.0.1, Debian's
// Chromium started headless, a reader that turns the canvas back into text
// with the site's own font, a tap on the page's sound, keys, drops and
// downloads for MOX, the native tazudemo for traces and pictures
// (trace_picture for traces no run makes), and a PNG reader.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = new URL('.', import.meta.url).pathname;
export const siteDir = process.env.TAZU_SITE ?? join(here, '../../build-web/site');
export const tazudemo = process.env.TAZUDEMO ?? join(here, '../../build/tazudemo');
const tracePictureTool = process.env.TRACE_PICTURE ?? join(here, '../../build/tests/trace_picture');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.jsonl': 'application/x-ndjson',
};

// Serves `dir` on a free port of 127.0.0.1, and `extra` (name: contents) beside it;
// `omit` lists files to answer 404; `streams` (name: function of the
// response) answers as the function writes, with no length said.
export async function serve(dir, { omit = [], extra = {}, streams = {} } = {}) {
  const server = createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).slice(1) || 'index.html';
    if (Object.prototype.hasOwnProperty.call(streams, name)) {
      streams[name](res);
      return;
    }
    let body = extra[name];
    if (body === undefined && !omit.includes(name) && /^[\w.-]+$/.test(name)) {
      try {
        body = readFileSync(join(dir, name));
      } catch {}
    }
    if (body === undefined) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'content-type': types[extname(name)] ?? 'application/octet-stream' });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    // A connection the browser opened and never used would hold close() up.
    close: () => new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); }),
  };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return '/usr/bin/chromium';
  }
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'tazu-chromium-'));
  const args = [
    '--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The font's 256 glyphs (an 8x16 PSF 1, ASCII at its own places).
function glyphTable(psf) {
  if (psf[0] !== 0x36 || psf[1] !== 0x04 || psf[3] !== 16) throw new Error('not an 8x16 PSF 1 font');
  return Array.from({ length: 256 }, (_, c) => Array.from(psf.subarray(4 + c * 16, 4 + c * 16 + 16)));
}

// Installed in the page before it loads. __readScreen turns the canvas back
// into 25 rows: a one-colour cell is a blank, a printable ASCII glyph is
// itself, anything else '?'. __pixels gives the canvas's RGBA bytes. The
// first picture holding `titleText` is timed into __titleAt.
function installReader(glyphs, titleText) {
  const byBits = new Map();
  glyphs.forEach((g, c) => { if (c > 0x20 && c < 0x7f) byBits.set(g.join(','), c); });
  const textOf = (data) => {
    const rows = [];
    for (let row = 0; row < 25; row++) {
      let text = '';
      for (let col = 0; col < 80; col++) {
        const at = (x, y) => {
          const i = ((row * 16 + y) * 720 + col * 9 + x) * 4;
          return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        };
        const colours = new Set();
        for (let y = 0; y < 16; y++) for (let x = 0; x < 9; x++) colours.add(at(x, y));
        let code = colours.size === 1 ? 0x20 : -1;
        for (const fg of colours.size === 2 ? colours : []) {
          const bits = [];
          for (let y = 0; y < 16; y++) {
            let b = 0;
            for (let x = 0; x < 8; x++) if (at(x, y) === fg) b |= 0x80 >> x;
            bits.push(b);
          }
          code = byBits.get(bits.join(',')) ?? code;
        }
        text += code >= 0x20 ? String.fromCharCode(code) : '?';
      }
      rows.push(text);
    }
    return rows;
  };
  // A copy of our own, so reading often costs the page's canvas nothing.
  window.__pixels = () => {
    const copy = (window.__copy ??= new OffscreenCanvas(720, 400).getContext('2d', { willReadFrequently: true }));
    copy.drawImage(document.querySelector('canvas'), 0, 0);
    return copy.getImageData(0, 0, 720, 400).data;
  };
  window.__readScreen = () => textOf(window.__pixels());
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    if (window.__titleAt === undefined && textOf(image.data).some((r) => r.includes(titleText))) {
      window.__titleAt = performance.now();
    }
    return put.call(this, image, ...rest);
  };
}

// A tap on everything the page sends to the speakers.
function installAudioTap() {
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode && !target.context.__tap) {
      const tap = target.context.createAnalyser();
      tap.fftSize = 32768;
      target.context.__tap = tap;
      window.__audioTap = tap;
      connect.call(this, tap);
    }
    return connect.call(this, target, ...rest);
  };
}

// The last 0.68 s of the page's sound, cut to where it sounds: its pitch by
// the median time between rising zero crossings, placed between samples (a
// glitch of a busy audio thread moves one, not the median), and how long it
// sounded.
export async function tappedTone(page) {
  const { samples, rate } = await page.evaluate(() => {
    const tap = window.__audioTap, data = new Float32Array(tap.fftSize);
    tap.getFloatTimeDomainData(data);
    return { samples: Array.from(data), rate: tap.context.sampleRate };
  });
  const loud = samples.map((s) => Math.abs(s) > 0.02);
  const first = loud.indexOf(true), last = loud.lastIndexOf(true);
  const rises = [];
  for (let i = first + 1; i <= last; i++) {
    if (samples[i - 1] < 0 && samples[i] >= 0) rises.push(i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]));
  }
  const periods = rises.slice(1).map((r, i) => r - rises[i]).sort((a, b) => a - b);
  return { hz: rate / periods[periods.length >> 1], ms: (last - first) / rate * 1000 };
}

// What the program tells the page of its speaker, as (hz, machine ms) in
// __speaker: the module's onSpeaker, wrapped as the page creates it; and
// the module itself, as __module.
function installSpeakerLog() {
  window.__speaker = [];
  let create;
  Object.defineProperty(window, 'createTazu', {
    configurable: true,
    set(f) { create = f; },
    get() {
      return (args) => create({ ...args, onSpeaker: (hz, at) => { window.__speaker.push([hz, at]); args.onSpeaker(hz, at); } })
        .then((m) => (window.__module = m));
    },
  });
}

export const TITLE = 'TAZU Library Screen Generator Demo';

// A fresh page with the reader and the tap installed (and `setUp` run
// before the page's own scripts), and every console error and warning,
// page error and failed request collected in `problems`.
export async function openPage(browser, url, { waitForFrame = true, cache = true, setUp = null } = {}) {
  const page = await browser.newPage();
  await page.setCacheEnabled(cache);
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn') problems.push(`${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`pageerror: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`requestfailed: ${r.url()}`));
  await page.evaluateOnNewDocument(installReader, glyphTable(readFileSync(join(siteDir, 'font.psf'))), TITLE);
  await page.evaluateOnNewDocument(installAudioTap);
  await page.evaluateOnNewDocument(installSpeakerLog);
  if (setUp) await page.evaluateOnNewDocument(setUp);
  await page.goto(url);
  if (waitForFrame) await page.waitForFunction(() => performance.getEntriesByName('tazu-first-frame').length > 0);
  return { page, problems };
}

export const readScreen = (page) => page.evaluate(() => window.__readScreen());
export const lineText = (page) => page.evaluate(() => document.getElementById('line').textContent);

// Waits until `test(rows)` holds for the canvas read as text.
export async function waitForScreen(page, what, test, timeout = 15000) {
  const deadline = Date.now() + timeout;
  let rows;
  while (Date.now() < deadline) {
    rows = await readScreen(page);
    if (test(rows)) return rows;
    await new Promise((r) => setTimeout(r, 20));
  }
  throw new Error(`the screen never showed ${what}; it showed:\n${rows.join('\n')}`);
}

export const waitForText = (page, text, timeout) =>
  waitForScreen(page, `"${text}"`, (rows) => rows.some((r) => r.includes(text)), timeout);

export const waitForStatus = (page, timeout = 15000) =>
  page.waitForFunction(() => document.body.dataset.status !== undefined, { timeout })
    .then(() => page.evaluate(() => ({
      status: document.body.dataset.status,
      line: document.getElementById('line').textContent,
      output: document.getElementById('output').textContent,
    })));

// Rows as the reader sees them, from a trace frame's cells (mode 3): a
// cell whose glyph cannot show (blank codes, foreground = background) is a
// blank; blinking cells, which may be in either phase, are null; any other
// code but printable ASCII is '?', which the reader shows as '?' or, where
// the font draws it empty, a blank.
export function expectedRows(cellsHex) {
  const rows = [];
  for (let row = 0; row < 25; row++) {
    const cells = [];
    for (let col = 0; col < 80; col++) {
      const i = (row * 80 + col) * 4;
      const code = parseInt(cellsHex.substr(i, 2), 16), attr = parseInt(cellsHex.substr(i + 2, 2), 16);
      if (attr & 0x80) cells.push(null);
      else if ((attr & 15) === (attr >> 4) || [0x00, 0x20, 0xff].includes(code)) cells.push(' ');
      else cells.push(code > 0x20 && code < 0x7f ? String.fromCharCode(code) : '?');
    }
    rows.push(cells);
  }
  return rows;
}

export const matches = (rows, expected) =>
  expected.every((cells, r) => cells.every((c, i) => c === null || rows[r][i] === c || (c === '?' && rows[r][i] === ' ')));

// ---- MOX in the page ------------------------------------------------------------------

export const pause = (ms) => new Promise((r) => setTimeout(r, ms));
export async function keys(page, ...names) {
  for (const name of names) {
    await page.keyboard.press(name);
    await pause(40);
  }
}
// A file dropped on the page, as a person drags one from a file manager:
// `size` bytes of `bytes` over and over.
export const drop = (page, name, bytes, size = bytes.length) => page.evaluate((n, b64, length) => {
  const pattern = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)), contents = new Uint8Array(length);
  contents.set(pattern.subarray(0, length));
  for (let n = pattern.length; n < length; n *= 2) contents.copyWithin(n, 0, Math.min(n, length - n));
  const transfer = new DataTransfer();
  transfer.items.add(new File([contents], n));
  dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
}, name, Buffer.from(bytes).toString('base64'), size);
// Downloads land in a folder of their own.
export async function downloadsTo(page, folder) {
  const cdp = await page.createCDPSession();
  await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
}
export async function downloaded(folder, name, timeout = 10000) {
  const deadline = Date.now() + timeout;
  while (Date.now() < deadline) {
    if (readdirSync(folder).includes(name)) return readFileSync(join(folder, name));
    await pause(50);
  }
  throw new Error(`${name} was never downloaded (${readdirSync(folder).join(', ')})`);
}

// ---- the native side ------------------------------------------------------------------

export function native(args) {
  return execFileSync(tazudemo, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

// The native renderer's picture of what a trace shows at `us`.
export function tracePicture(trace, us) {
  const png = `${trace}-${us}.png`;
  execFileSync(tracePictureTool, [trace, String(us), png]);
  return readPng(png);
}

// The native --png of a headless run's last screen at `seconds` of machine
// time, and that moment in microseconds, from its trace (files in `dir`).
export function nativePicture(dir, seconds, args = []) {
  const trace = join(dir, `until-${seconds}.jsonl`), png = join(dir, `until-${seconds}.png`);
  native(['--headless', '--until', String(seconds), '--trace', trace, '--png', png, ...args]);
  return { ...readPng(png), t: readTrace(trace).pop().t };
}

export const readTrace = (path) => readFileSync(path, 'utf8').trim().split('\n').map((l) => JSON.parse(l));

// A PNG of 8-bit RGB or RGBA, or of a palette at 1, 2, 4 or 8 bits a
// pixel, not interlaced, as RGBA bytes.
export function readPng(path) {
  const file = readFileSync(path);
  let width, height, depth, colourType, palette, data = [];
  for (let p = 8; p < file.length;) {
    const length = file.readUInt32BE(p), type = file.toString('latin1', p + 4, p + 8);
    const body = file.subarray(p + 8, p + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colourType = body[9];
      const plain = depth === 8 && (colourType === 2 || colourType === 6);
      const indexed = colourType === 3 && [1, 2, 4, 8].includes(depth);
      if (!(plain || indexed) || body[12] !== 0) throw new Error(`${path}: not a plain RGB(A) or palette PNG`);
    } else if (type === 'PLTE') palette = body;
    else if (type === 'IDAT') data.push(body);
    p += 12 + length;
  }
  if (colourType === 3 && !palette) throw new Error(`${path}: a palette PNG without its palette`);
  const channels = colourType === 6 ? 4 : colourType === 2 ? 3 : 1;
  const raw = inflateSync(Buffer.concat(data)), stride = Math.ceil((width * channels * depth) / 8);
  const step = Math.max(1, (channels * depth) >> 3);  // the bytes the filters look back
  const out = Buffer.alloc(width * height * 4), prev = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= step ? line[x - step] : 0, b = prev[x], c = x >= step ? prev[x - step] : 0;
      const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[x] = (row[x] + predictor) & 0xff;
    }
    for (let x = 0; x < width; x++) {
      const at = (y * width + x) * 4;
      if (colourType === 3) {
        const bit = x * depth, index = (line[bit >> 3] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        palette.copy(out, at, 3 * index, 3 * index + 3);
        out[at + 3] = 255;
        continue;
      }
      for (let k = 0; k < 3; k++) out[at + k] = line[x * channels + k];
      out[at + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    line.copy(prev);
  }
  return { width, height, rgba: out };
}
