// MOX in the page (?program=mox) as a person meets it in headless
// Chromium: a short edit typed (a word, a block marked and boxed), saved by
// download, and its C code generated; a line, a half block painted with a
// click on a cell's lower half and a big letter; a design opened from the file picker; unsaved work kept in the
// browser's storage and offered back after the page is closed.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { downloaded, downloadsTo, keys, launch, openPage, pause, serve, siteDir, waitForText } from './lib.mjs';

let server, browser, work;
before(async () => {
  server = await serve(siteDir);
  browser = await launch();
  work = mkdtempSync(join(tmpdir(), 'mox-web-'));
});
after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

const cell = (bin, row, column) => [bin[(row * 80 + column) * 2], bin[(row * 80 + column) * 2 + 1]];

test('a short edit, saved by download as a .bin with its SAUCE', async () => {
  const folder = mkdtempSync(join(work, 'edit-'));
  const { page, problems } = await openPage(browser, `${server.url}?program=mox`);
  await downloadsTo(page, folder);
  await waitForText(page, 'STATUS BOX');
  await waitForText(page, 'CURSOR 0  0');
  assert.equal(await page.title(), 'MOX');
  await page.keyboard.type('hello', { delay: 40 });
  await keys(page, 'Enter', 'F9', 'ArrowDown', 'ArrowDown', 'ArrowDown', ...Array(10).fill('ArrowRight'), 'Enter');
  await waitForText(page, 'Flip left-right');
  await keys(page, 'b', '0');
  await waitForText(page, 'CURSOR 4  10');
  await page.screenshot({ path: join(folder, 'mox-page.png') });
  if (process.env.TAZU_SHOTS) await page.screenshot({ path: join(process.env.TAZU_SHOTS, 'mox-page.png') });
  // Untitled, Alt-S asks for a name: F10 takes the one offered.
  await page.keyboard.down('Alt');
  await page.keyboard.press('s');
  await page.keyboard.up('Alt');
  await waitForText(page, 'Save as');
  await keys(page, 'F10');
  const bin = await downloaded(folder, 'untitled.bin');
  assert.equal(bin.length, 4000 + 1 + 128);
  assert.equal(bin[4000], 0x1a);
  assert.equal(bin.toString('latin1', 4001, 4008), 'SAUCE00');
  assert.deepEqual(cell(bin, 0, 0), [0x68, 0x07]);
  assert.deepEqual(cell(bin, 1, 0), [0xc9, 0x07]);
  assert.deepEqual(cell(bin, 4, 10), [0xbc, 0x07]);
  // Its code, generated in the page and handed over the same way.
  await keys(page, 'F2');
  await waitForText(page, 'Generate code');
  await keys(page, 'g');
  await waitForText(page, 'Wrote');
  const code = (await downloaded(folder, 'untitled.c')).toString('latin1');
  assert.match(code, /void Draw\w+\(void\)/);
  assert.match(code, /hello/);
  await keys(page, 'Enter', 'Escape');
  await page.waitForFunction(() => document.body.dataset.status === '0');
  assert.deepEqual(problems, []);
  await page.close();
});

const alt = async (page, key) => {
  await page.keyboard.down('Alt');
  await page.keyboard.press(key);
  await page.keyboard.up('Alt');
  await pause(40);
};

test('a line (Alt-L), the lower half of a cell clicked (Alt-H) and a big letter (Alt-T), saved', async () => {
  const folder = mkdtempSync(join(work, 'art-'));
  const { page, problems } = await openPage(browser, `${server.url}?program=mox`);
  await downloadsTo(page, folder);
  await waitForText(page, 'STATUS BOX');
  await alt(page, 'l');
  await waitForText(page, 'LINE');
  await keys(page, 'ArrowRight', 'ArrowRight', 'ArrowRight', 'Escape');
  await alt(page, 'h');
  await waitForText(page, 'HALF');
  // Row 5, column 10, three quarters down the cell.
  const r = await page.evaluate(() => {
    const b = document.querySelector('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  await page.mouse.click(r.left + (10.5 * r.width) / 80, r.top + (5.75 * r.height) / 25);
  await waitForText(page, 'CURSOR 5  10');
  await keys(page, 'Escape', 'ArrowDown', 'ArrowDown');
  await alt(page, 't');
  await waitForText(page, 'MOX SHADE (block, MOX)');
  await keys(page, '3', 'a', 'Enter');
  await waitForText(page, 'Flip left-right');
  await keys(page, 'Escape');
  await alt(page, 's');
  await waitForText(page, 'Save as');
  await keys(page, 'F10');
  const bin = await downloaded(folder, 'untitled.bin');
  assert.deepEqual(cell(bin, 0, 0), [0xc4, 0x07]);
  assert.deepEqual(cell(bin, 0, 3), [0xc4, 0x07]);
  assert.deepEqual(cell(bin, 5, 10), [0xdf, 0x70], 'the lower half painted: ▀ black on grey');
  assert.deepEqual(cell(bin, 7, 11), [0xdb, 0x07], "MOX SHADE's A at the cursor");
  await keys(page, 'Escape');
  await page.waitForFunction(() => document.body.dataset.status === '0');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a design picked with the file picker opens in MOX, and a kept one is offered back', async () => {
  const folder = mkdtempSync(join(work, 'open-'));
  const design = Buffer.alloc(4000);
  for (let i = 0; i < 2000; i++) design.writeUInt16LE(0x1e20, i * 2);
  Buffer.from('PICKED', 'latin1').forEach((c, i) => { design[i * 2] = c; });
  writeFileSync(join(folder, 'picked.bin'), design);
  const url = `${server.url}?program=mox`;
  let { page } = await openPage(browser, url);
  await waitForText(page, 'STATUS BOX');
  const input = await page.$('#file');
  await input.uploadFile(join(folder, 'picked.bin'));
  await waitForText(page, 'PICKED');
  // An edit left unsaved when the page goes away ...
  await keys(page, 'End');
  await page.keyboard.type('z', { delay: 40 });
  await waitForText(page, 'PICKEDz');
  await pause(3500);  // a pause: MOX keeps it aside, the page puts it in the storage
  await page.close();
  // ... is offered back when the design is opened again.
  ({ page } = await openPage(browser, url));
  await waitForText(page, 'STATUS BOX');
  await (await page.$('#file')).uploadFile(join(folder, 'picked.bin'));
  await waitForText(page, 'Unsaved work on picked.bin was kept: take it back? (Y/N)');
  await keys(page, 'y');
  await waitForText(page, 'PICKEDz');
  await page.close();
});
