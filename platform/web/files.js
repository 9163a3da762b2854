// The page's side of a program's files (MOX's page, ?program=mox): its home
// folder kept in the browser's storage (library_files.js keeps it: each
// change as the program makes it, another tab's as it lands) and listed
// outside the canvas, files picked or dropped handed to it to open, the
// files it hands the page offered as downloads, and its unsaved work kept
// as the page goes. page.js loads it for such a program alone and hands it
// what it needs of the page; names and messages reach the page as text.
'use strict';
window.tazuFiles = ({ $, say, oneLine, running, wake }) => {
  const HOME = '/home/web_user';
  const FILE_LIMIT = 16 << 20;  // what MOX reads at most
  const DESIGN = /\.(bin|ans|xb|txt)$/i;
  let module = null, mounted;
  const home = new Promise((resolve) => { mounted = resolve; });

  document.title = 'MOX';
  $('open').textContent = 'Open a design…';
  $('file').accept = '.bin,.ans,.xb,.txt';

  const shownName = (name) => oneLine(name).slice(0, 80);
  // The user's own files are those of the home folder itself; the rest
  // (kept-aside work, the program's state) lives in its hidden folders.
  const ownFile = (path) => path.startsWith(`${HOME}/`) && /^[^/.][^/]*$/.test(path.slice(HOME.length + 1));
  // A name a design can have in the folder: a plain file name, never a
  // path, a hidden name (the folder's own) or a control character.
  const plainName = (name) => name !== '' && !name.startsWith('.') &&
    !/[/\\\u0000-\u001f\u007f]/.test(name) && new TextEncoder().encode(name).length <= 255;

  // ---- what the storage says ------------------------------------------------------------
  let storageSaid = false;  // the line says the storage refused something
  function stored(kind, paths) {
    const names = paths.filter(ownFile).map((path) => path.slice(HOME.length + 1));
    const what = names.length ? names.map((n) => oneLine(n).slice(0, 60)).join(', ') : 'unsaved work';
    if (kind === 'full' || kind === 'refused' || kind === 'none') {
      say(kind === 'full' ? `the browser's storage is full: ${what} not kept; download it with Alt-S, or delete a kept design to make room.`
        : kind === 'refused' ? `the browser's storage refused ${what}: not kept; download it with Alt-S.`
          : 'This browser keeps no files for the page: a design lasts while the page is open; Alt-S downloads it.');
      storageSaid = true;
    } else if (kind === 'kept' && storageSaid) {
      say('');
      storageSaid = false;
    } else if (kind === 'elsewhere' && names.length) {
      const there = (n) => module.FS.analyzePath(`${HOME}/${n}`).exists;
      say(names.map((n) => `${oneLine(n).slice(0, 60)} was ${there(n) ? 'saved' : 'deleted'} in another tab.`).join(' '));
    }
    if (names.length) showKept();
  }

  // ---- closing the page: asked while MOX has changes not saved, and its
  // unsaved work kept aside at once, which goes to the storage with it --------------------
  addEventListener('beforeunload', (e) => {
    if (running() && module._mox_unsaved && module._mox_unsaved()) {
      e.preventDefault();
      e.returnValue = '';
    }
  });
  function keepAside() {
    if (!module) return;
    if (running() && module._mox_keep_aside) module._mox_keep_aside();
    module.keepNow();
  }
  addEventListener('pagehide', keepAside);
  addEventListener('visibilitychange', () => document.visibilityState === 'hidden' && keepAside());

  // ---- a file for MOX to open as Load opens one (asking first about the
  // design in hand), by the path it reads it from: MOX takes it in its next
  // pause. A file picked or dropped waits outside the home folder, which
  // keeps only what the user saves ----------------------------------------------------------
  const OFFERED = '/offered';
  let offered = '', taken = '';
  function offer(path) {
    offered = path;
    wake();
  }
  async function open(file) {
    const name = file.name;
    if (!plainName(name)) return say(`${shownName(name)}: not a plain file name`);
    if (file.size > FILE_LIMIT) return say(`${shownName(name)}: larger than any design`);
    const bytes = new Uint8Array(await file.arrayBuffer());
    await home;
    const { FS } = module;
    FS.mkdirTree(OFFERED);
    // Those before go, but the one MOX may be asking about.
    for (const n of FS.readdir(OFFERED)) if (!/^\.\.?$/.test(n) && `${OFFERED}/${n}` !== taken) FS.unlink(`${OFFERED}/${n}`);
    FS.writeFile(`${OFFERED}/${name}`, bytes);
    offer(`${OFFERED}/${name}`);
  }
  // A file the program hands the page, as a download.
  function download(name, bytes) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    a.download = oneLine(name);
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
  }

  // ---- what the browser keeps: the home folder's own files, listed outside
  // the canvas, each to open, download or delete (a plain removal of the
  // file, and of its side file, which any listing of the folder sees) -------------------
  const element = (tag, props = {}, ...children) => {
    const e = Object.assign(document.createElement(tag), props);
    e.append(...children);
    return e;
  };
  const button = (label, act) => element('button', { type: 'button', textContent: label, onclick: act });
  const list = element('table', { id: 'kept-list' });
  const none = element('p', { id: 'kept-none', textContent: 'Nothing yet: a design saved with Alt-S is kept here.' });
  const dialog = element('dialog', { id: 'kept' }, element('p', { textContent: 'Kept in this browser' }), list, none,
    Object.assign(button('Close', () => dialog.close()), { id: 'kept-close' }));
  document.head.append(element('style', { textContent: 'dialog { color: #ddd; background: #111; border: 1px solid #555; } dialog td { padding: .1em .6em; }' }));
  document.body.append(dialog);
  $('file').after(Object.assign(button('Kept designs…', () => {
    if (!module) return;
    dialog.showModal();
    showKept();
  }), { id: 'kept-button' }));
  // A design's side file, named as MOX names it.
  const sideOf = (name) => (name.lastIndexOf('.') > 0 ? name.slice(0, name.lastIndexOf('.')) : name) + '.mox';
  function showKept() {
    if (!dialog.open) return;
    const { FS } = module;
    const all = FS.readdir(HOME).filter((n) => ownFile(`${HOME}/${n}`) && FS.isFile(FS.stat(`${HOME}/${n}`).mode));
    const sides = new Set(all.filter((n) => DESIGN.test(n)).map(sideOf));
    const rows = all.filter((n) => !sides.has(n)).sort().map((name) => {
      const path = `${HOME}/${name}`, side = `${HOME}/${sideOf(name)}`, stat = FS.stat(path);
      const withSide = DESIGN.test(name) && FS.analyzePath(side).exists;
      const actions = element('td');
      if (DESIGN.test(name)) {
        actions.append(button('Open', () => {
          dialog.close();
          offer(path);
        }));
      }
      actions.append(button('Download', () => {
        download(name, FS.readFile(path));
        if (withSide) download(sideOf(name), FS.readFile(side));
      }), button('Delete', () => {
        if (!confirm(`Delete ${shownName(name)}${withSide ? ' and its side file' : ''} from this browser?`)) return;
        FS.unlink(path);
        if (withSide) FS.unlink(side);
        showKept();
      }));
      const when = module.inStorage(path) ? stat.mtime.toLocaleString() : 'not kept: the storage refused it';
      return element('tr', {}, element('td', { textContent: shownName(name) }),
        element('td', { textContent: `${(stat.size / 1024).toFixed(1)} KiB` }), element('td', { textContent: when }), actions);
    });
    list.replaceChildren(...rows);
    none.hidden = rows.length > 0;
  }

  return {
    onDownload: download,
    onStorage: stored,
    open,
    // While the list is open, keys are the list's.
    holdsKeys: () => dialog.open,
    // The module's home folder, kept; then MOX takes what the page offers.
    async mount(m) {
      module = m;
      module.takeOffered = () => {
        taken = offered;
        offered = '';
        return taken;
      };
      await module.keepHome(HOME);
      module.FS.chdir(HOME);
      mounted();
    },
  };
};
