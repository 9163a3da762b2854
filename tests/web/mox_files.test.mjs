// MOX's files in the page, as a careless user meets them in headless
// Chromium: two tabs on one design, the browser's storage full, large files,
// a file opened while editing, the tab closed after an edit, names that
// look like options, and what the browser keeps.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  downloaded, downloadsTo, drop, keys, launch, lineText, openPage, pause, serve, siteDir, waitForScreen, waitForText,
} from './lib.mjs';

const HOME = '/home/web_user';
let browser, work;
before(async () => {
  browser = await launch();
  work = mkdtempSync(join(tmpdir(), 'mox-files-'));
});
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

// Each test on a site of its own: an origin whose storage no other test
// has touched (and Chromium lowers the quota only of such an origin).
const onSite = (run) => async () => {
  const site = await serve(siteDir);
  try {
    await run(site.url);
  } finally {
    await site.close();
  }
};
// A fresh tab of MOX on a new design.
async function openMox(url) {
  const opened = await openPage(browser, `${url}?program=mox`);
  await waitForText(opened.page, 'CURSOR 0  0');
  return opened;
}
async function alt(page, key) {
  await page.keyboard.down('Alt');
  await page.keyboard.press(key);
  await page.keyboard.up('Alt');
}
const waitForLine = (page, pattern, timeout = 10000) =>
  page.waitForFunction((source) => new RegExp(source).test(document.getElementById('line').textContent),
    { timeout }, pattern.source).catch(async () => {
    throw new Error(`the line never matched ${pattern}; it says "${await lineText(page)}"`);
  });
// The first characters of a design's first row in the tab's own file
// system, or null.
const textIn = (page, name) => page.evaluate((p) => {
  const { FS } = window.__module;
  return FS.analyzePath(p).exists ? String.fromCharCode(...FS.readFile(p).filter((_, i) => i % 2 === 0).slice(0, 5)) : null;
}, `${HOME}/${name}`);
// The same of what the browser's storage holds.
const textKept = (page, name) => page.evaluate((p) => new Promise((resolve, reject) => {
  const open = indexedDB.open('/home/web_user');
  open.onerror = reject;
  open.onsuccess = () => {
    const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(p);
    get.onsuccess = () => resolve(get.result?.contents
      ? String.fromCharCode(...get.result.contents.filter((_, i) => i % 2 === 0).slice(0, 5)) : null);
    get.onerror = reject;
  };
}), `${HOME}/${name}`);
// A design of one row: `text` in grey on black.
const design = (text) => Buffer.from([...text.padEnd(80)].flatMap((c) => [c.charCodeAt(0), 0x07]));
test('two tabs on one design: a save in one reaches the storage and the other tab, which is told, and nothing is put back', onSite(async (url) => {
  const a = await openMox(url), b = await openMox(url);
  // A saves the design; B is told, and opens it too.
  await a.page.keyboard.type('old', { delay: 30 });
  await alt(a.page, 's');
  await waitForText(a.page, 'Save as');
  await keys(a.page, 'F10');
  await waitForText(a.page, 'Saved untitled.bin');
  await waitForLine(b.page, /^untitled\.bin was saved in another tab\.$/);
  await keys(b.page, 'F2', 'l');
  await waitForText(b.page, 'Load');
  await b.page.keyboard.type('untitled.bin', { delay: 20 });
  await keys(b.page, 'Enter');
  await waitForText(b.page, 'old');
  // A saves again and goes away; B, idle with the design open, neither
  // puts the old back nor deletes what A saved.
  await keys(a.page, 'Home');
  await a.page.keyboard.type('zzz', { delay: 30 });
  await alt(a.page, 's');
  await waitForText(a.page, 'Saved untitled.bin');
  await b.page.waitForFunction((p) => String.fromCharCode(...window.__module.FS.readFile(p).slice(0, 5)) === 'z\x07z\x07z',
    {}, `${HOME}/untitled.bin`);
  // B is told as MOX tells an editor whose file another one saved.
  await keys(b.page, 'End');
  await b.page.keyboard.type('b', { delay: 30 });
  await alt(b.page, 's');
  await waitForText(b.page, 'untitled.bin changed since it was opened: overwrite? (Y/N)');
  await keys(b.page, 'n');
  await a.page.close();
  await pause(3500);
  assert.equal(await textKept(b.page, 'untitled.bin'), 'zzz  ');
  const c = await openMox(url);
  assert.equal(await textIn(c.page, 'untitled.bin'), 'zzz  ');
  assert.deepEqual([...a.problems, ...b.problems, ...c.problems], []);
  await b.page.close();
  await c.page.close();
}));

test('with the storage full an edit is said in one line, and MOX goes on: keys taken, a save downloaded, no file left half-made', onSite(async (url) => {
  const folder = mkdtempSync(join(work, 'full-'));
  const { page, problems } = await openMox(url);
  await downloadsTo(page, folder);
  const cdp = await page.createCDPSession();
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: url.replace(/\/$/, ''), quotaSize: 4 << 20 });
  // Filled by another database of the site, to the last 64 bytes (random: nothing to compress).
  await page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('filler');
    open.onupgradeneeded = () => open.result.createObjectStore('s');
    open.onsuccess = () => {
      let n = 0, size = 1 << 16;
      const more = () => {
        const t = open.result.transaction('s', 'readwrite');
        t.objectStore('s').put(new Uint8Array(size).map(() => Math.random() * 256), n++);
        t.oncomplete = more;
        t.onabort = () => ((size >>= 1) >= 64 ? more() : resolve());
      };
      more();
    };
  }));
  await page.keyboard.type('x', { delay: 30 });
  await waitForLine(page, /^the browser's storage is full: unsaved work not kept; download it with Alt-S/);
  await page.keyboard.type('yz', { delay: 30 });
  await waitForText(page, 'xyz');
  await alt(page, 's');
  await waitForText(page, 'Save as');
  await keys(page, 'F10');
  await waitForText(page, 'Saved untitled.bin');
  assert.match((await downloaded(folder, 'untitled.bin')).toString('latin1'), /^x.y.z./);
  await waitForLine(page, /^the browser's storage is full: untitled\.bin not kept/);
  const left = await page.evaluate((home) => window.__module.FS.readdir(home).filter((n) => !/^(\.|\.\.|\.local|untitled\.bin)$/.test(n)), HOME);
  assert.deepEqual(left, []);
  await page.click('#power');
  await page.waitForFunction(() => document.body.dataset.status === '130');
  assert.deepEqual(problems, []);
  await page.close();
}));

test('where the browser keeps nothing for the page, it says so once, and MOX works on', onSite(async (url) => {
  const { page, problems } = await openPage(browser, `${url}?program=mox`, {
    setUp: () => { indexedDB.open = () => { throw new DOMException('no storage here', 'InvalidStateError'); }; },
  });
  await waitForText(page, 'CURSOR 0  0');
  await waitForLine(page, /^This browser keeps no files for the page: a design lasts while the page is open; Alt-S downloads it\.$/);
  await page.keyboard.type('here', { delay: 30 });
  await alt(page, 's');
  await waitForText(page, 'Save as');
  await keys(page, 'F10');
  await waitForText(page, 'Saved untitled.bin');
  assert.deepEqual(problems, []);
  await page.close();
}));

test('files of 6 MB and 16 MB are opened or refused in one line, and MOX lives on', onSite(async (url) => {
  const { page, problems } = await openMox(url);
  for (const [name, size] of [['six.bin', 6e6], ['sixteen.ans', 16 << 20], ['sixteen.txt', 16 << 20]]) {
    await drop(page, name, Buffer.from('A'), size);
    await waitForText(page, `cannot read '${name}'`, 20000);
    assert.doesNotMatch(await page.evaluate(() => document.getElementById('output').textContent), /Aborted|OOM/);
    assert.equal(await page.evaluate(() => document.body.dataset.status ?? null), null);
    await keys(page, 'Enter');
  }
  // Alive: it still takes keys.
  await page.keyboard.type('ok', { delay: 30 });
  await waitForText(page, 'ok');
  assert.deepEqual(problems, []);
  await page.close();
}));

test('a file dropped while editing asks first, as Load does, and nothing is lost', onSite(async (url) => {
  const { page, problems } = await openMox(url);
  const question = (rows) => rows.some((r) => r.includes('Save untitled? (Y/N/Esc)'));
  await page.keyboard.type('mine', { delay: 30 });
  // Asked; Esc keeps the design, and the question goes from the screen.
  await drop(page, 'other.bin', design('OTHER'));
  await waitForText(page, 'Save untitled? (Y/N/Esc)');
  await keys(page, 'Escape');
  await page.keyboard.type('q', { delay: 30 });
  await waitForScreen(page, 'the design, the question gone', (rows) => rows[0].startsWith('mineq') && !question(rows));
  // A file refused after N leaves the design in hand as it was.
  await drop(page, 'junk.xb', Buffer.from('not an xbin'));
  await waitForText(page, 'Save untitled? (Y/N/Esc)');
  await keys(page, 'n');
  await waitForText(page, "cannot read 'junk.xb'");
  await keys(page, 'Enter');
  await waitForText(page, 'mineq');
  // Y saves it first.
  await drop(page, 'other.bin', design('OTHER'));
  await waitForText(page, 'Save untitled? (Y/N/Esc)');
  await keys(page, 'y');
  await waitForText(page, 'Save as');
  await keys(page, 'F10');
  await waitForText(page, 'OTHER');
  await page.waitForFunction(() => window.__module.inStorage('/home/web_user/untitled.bin'));
  assert.equal(await textKept(page, 'untitled.bin'), 'mineq');
  // A kept design opened from the page's list.
  await page.click('#kept-button');
  await page.evaluate(() => [...document.querySelectorAll('#kept-list tr')]
    .find((tr) => tr.cells[0].textContent === 'untitled.bin').querySelector('button').click());
  await waitForText(page, 'mineq');
  // Esc and N: MOX starts again on a new design.
  await page.keyboard.type('z', { delay: 30 });
  await keys(page, 'Escape');
  await waitForText(page, 'Save untitled.bin? (Y/N/Esc)');
  await keys(page, 'n');
  await page.waitForFunction(() => document.body.dataset.status === '0');
  await waitForScreen(page, 'a new design', (rows) => rows[0].trim() === '' && rows.some((r) => r.includes('CURSOR 0  0')));
  await page.keyboard.type('again', { delay: 30 });
  await waitForText(page, 'again');
  assert.deepEqual(problems, []);
  await page.close();
}));

test('a tab closed 300 ms after an edit asks first, and the edit is offered back when MOX is opened again', onSite(async (url) => {
  const { page } = await openMox(url);
  await page.keyboard.type('late', { delay: 30 });
  await waitForText(page, 'late');
  await pause(300);
  const closed = new Promise((resolve) => page.once('close', () => resolve('closed without a question')));
  const asked = new Promise((resolve) => page.on('dialog', (d) => {
    resolve(d.type());
    d.accept();
  }));
  await page.close({ runBeforeUnload: true });
  assert.equal(await Promise.race([asked, closed]), 'beforeunload');
  await closed;
  const again = await openPage(browser, `${url}?program=mox`);
  await waitForText(again.page, 'Unsaved work on untitled was kept: take it back? (Y/N)');
  await keys(again.page, 'y');
  await waitForText(again.page, 'late');
  assert.deepEqual(again.problems, []);
  await again.page.close();
}));

test('names that look like options or paths are opened or refused as file names', onSite(async (url) => {
  const { page, problems } = await openMox(url);
  page.on('dialog', (d) => problems.push(`dialog: ${d.message()}`) && d.dismiss());
  for (const [name, expect] of [
    ['--help', (p) => waitForText(p, "cannot read '--help'")],
    ['--adapter=mda', (p) => waitForText(p, "cannot read '--adapter=mda'")],
    ['..', (p) => waitForLine(p, /^\.\.: not a plain file name$/)],
    ['.local', (p) => waitForLine(p, /^\.local: not a plain file name$/)],
    ['<img src=x onerror=alert(1)>.bin', async (p) => {
      await waitForText(p, 'NAMED');
      await alt(p, 's');
      await waitForText(p, 'Saved <img src=x onerror=alert(1)>.bin');
    }],
  ]) {
    await drop(page, name, design('NAMED'));
    await expect(page);
    await keys(page, 'Enter');
  }
  assert.equal(await page.evaluate(() => document.querySelectorAll('img').length), 0);
  assert.equal(await page.evaluate(() => document.body.dataset.status ?? null), null);
  assert.equal(await page.evaluate(() => document.getElementById('output').textContent), '');
  assert.deepEqual(problems, []);
  await page.close();
}));

test('the browser keeps only what the user saved, and the page lists it: open, download, delete', onSite(async (url) => {
  const folder = mkdtempSync(join(work, 'kept-'));
  const { page, problems } = await openMox(url);
  await downloadsTo(page, folder);
  page.on('dialog', (d) => d.accept());
  const listed = () => page.evaluate(() => [...document.querySelectorAll('#kept-list tr')].map((tr) => tr.cells[0].textContent));
  const showList = async () => {
    await page.click('#kept-button');
    return listed();
  };
  const inList = (name, label) => page.evaluate((n, l) => [...document.querySelectorAll('#kept-list tr')]
    .find((tr) => tr.cells[0].textContent === n).querySelector(`button:nth-of-type(${l})`).click(), name, label);
  // Picked, and refused: neither is kept.
  await drop(page, 'picked.bin', design('PICKED'));
  await waitForText(page, 'PICKED');
  await drop(page, 'junk.xb', Buffer.from('not an xbin'));
  await waitForText(page, "cannot read 'junk.xb'");
  await keys(page, 'Enter');
  await waitForText(page, 'PICKED');
  assert.deepEqual(await showList(), []);
  assert.equal(await page.evaluate(() => document.getElementById('kept-none').hidden), false);
  await page.click('#kept-close');
  assert.equal(await textKept(page, 'picked.bin'), null);
  assert.equal(await textKept(page, 'junk.xb'), null);
  // Saved twice, it is kept and listed; the list downloads it, and deletes it for good.
  await keys(page, 'End');
  await page.keyboard.type('1', { delay: 30 });
  await alt(page, 's');
  await waitForText(page, 'Saved picked.bin');
  await page.keyboard.type('2', { delay: 30 });
  await alt(page, 's');
  await waitForText(page, 'Saved picked.bin');
  await page.waitForFunction(() => document.getElementById('kept-list').rows.length === 0);
  assert.deepEqual(await showList(), ['picked.bin']);
  await inList('picked.bin', 2);
  assert.match((await downloaded(folder, 'picked.bin')).toString('latin1'), /^P.I.C.K.E.D.1.2/);
  await inList('picked.bin', 3);
  assert.deepEqual(await listed(), []);
  await page.click('#kept-close');
  await page.waitForFunction(async () => !(await new Promise((resolve) => {
    const open = indexedDB.open('/home/web_user');
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/home/web_user/picked.bin');
      get.onsuccess = () => resolve(get.result);
    };
  })));
  // Gone for MOX too: loading the name asks for a new design.
  await keys(page, 'F2', 'l');
  await waitForText(page, 'Load');
  await keys(page, 'Enter');
  await waitForText(page, 'picked.bin does not exist: a new design (Y/N)?');
  await keys(page, 'y');
  await waitForText(page, 'A new design');
  assert.deepEqual(problems, []);
  await page.close();
}));
