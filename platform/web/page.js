// The page around the program: its picture on the canvas, its keys, mouse
// and sound, the machine options from the address, and the replay of a
// trace; for a program with files (MOX, ?program=mox), files.js beside it
// for the page's side of them. What comes from a trace, a file or the
// address is data: it reaches the page as text (textContent) and is never
// run.
'use strict';
(() => {
  const PROGRAMS = ['tazudemo', 'mox'];
  const PROGRAM = new URLSearchParams(location.search).get('program') ?? 'tazudemo';
  const SOUND_HINT = 'Press a key or click to turn the sound on.';
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const say = (text) => { $('line').textContent = text; };
  // One line of text, whatever a name or a message holds.
  // Controls, and the marks that would turn the text's direction around
  // (U+202E and its kin), are shown as '?': a message is what it says.
  const BIDI = /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/g;
  const oneLine = (text) => String(text).replace(/[\u0000-\u001f\u007f-\u009f]/g, '?').replace(BIDI, '?');
  // A browser lets a page opened as a file load neither its WebAssembly nor its font.
  const SERVE_ME = 'This page must be served, not opened as a file: in its folder, run ' +
    'python3 -m http.server --bind 127.0.0.1 and open http://127.0.0.1:8000/.';

  // ---- the picture in a monitor's 4:3 shape: the largest the window has
  // room for beside the lines and buttons around it, and no narrower than
  // 320 pixels. The canvas keeps the renderer's 720x400 pixels: shown 720
  // device pixels wide or more, each is drawn as whole device pixels
  // (image-rendering: pixelated), crisp, where smoothing would blur;
  // smaller, they are smoothed, which keeps every stroke where dropping
  // pixels would lose some. ----
  // What is shown above or below it (a dialog over it takes no room).
  const around = () => [...document.body.children].filter((e) => e !== canvas && e.getClientRects().length > 0 &&
    !['absolute', 'fixed'].includes(getComputedStyle(e).position));
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const view = document.documentElement;
    const taken = around().reduce((sum, e) => {
      const style = getComputedStyle(e);
      return sum + e.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
    }, 0);
    // A quarter of the width, a third of the height, in device pixels.
    const unit = Math.max(Math.ceil(80 * dpr),
      Math.floor(Math.min(view.clientWidth * dpr / 4, (view.clientHeight - taken) * dpr / 3)));
    canvas.style.width = `${4 * unit / dpr}px`;
    canvas.style.height = `${3 * unit / dpr}px`;
    canvas.style.imageRendering = 4 * unit >= canvas.width ? 'pixelated' : 'auto';
  }
  fit();
  addEventListener('resize', fit);
  // A line that wraps or a bar that shows changes the room left, as does
  // what the page adds later (MOX's files).
  const watch = new ResizeObserver(fit);
  const watchAll = () => { for (const e of document.body.children) if (e !== canvas) watch.observe(e); };
  watchAll();
  new MutationObserver(watchAll).observe(document.body, { childList: true });

  // ---- the address as a command line ----------------------------------------------
  // ?adapter=mda&clock=08:00:00.00&mouse=1&args=/S is tazudemo --adapter=mda
  // --clock=08:00:00.00 --mouse /S, and the start-up judges the values.
  // ?program=mox runs MOX, an editor, which has the mouse unless ?mouse=0.
  function commandLine(search) {
    if (!PROGRAMS.includes(PROGRAM)) return { error: `${oneLine(PROGRAM).slice(0, 40)}: not a program of this page (${PROGRAMS.join(', ')})` };
    const args = [PROGRAM];
    let trace = null, mouse = PROGRAM === 'mox' ? '' : '0';
    for (const [name, value] of new URLSearchParams(search)) {
      if (name === 'adapter' || name === 'clock') args.push(`--${name}=${value}`);
      else if (name === 'mouse') mouse = value;
      else if (name === 'args') args.push(...value.split(/\s+/).filter(Boolean));
      else if (name === 'trace') trace = value;
      else if (name !== 'program') return { error: `${PROGRAM}: unknown option ?${oneLine(name)} in the address (adapter, args, clock, mouse, program, trace)` };
    }
    if (mouse !== '0') args.splice(1, 0, mouse === '1' || mouse === '' ? '--mouse' : `--mouse=${mouse}`);
    return { args, trace };
  }

  // ---- the speaker: one square wave, changes played a fixed lead later on the
  // audio clock, so a tone lasts exactly as long as the program held it --------------
  const LEAD = 0.03, DRIFT = 0.25, RAMP = 0.002, VOLUME = 0.2;
  // After this long silent the audio device rests (its threads stop
  // working); the next tone wakes it, LEAD after it is asked for.
  const REST = 1.0;
  const BELL_HZ = 880, BELL_SECONDS = 0.1;

  class Speaker {
    constructor() {
      this.audio = null;
      this.hz = 0;          // what the program asks for, kept until there is sound
      this.sounding = false;
      this.offset = null;   // audio time minus the caller's time, in seconds
      this.last = 0;
      this.resting = false; // suspended by us after a silence, not by the browser
      this.restTimer = 0;
    }

    // Web Audio may start only from a person's gesture: a key or a click.
    start() {
      if (this.audio) {
        if (this.audio.context.state === 'suspended') this.audio.context.resume();
        return;
      }
      if (!this.resting) this.open();
    }

    open() {
      const context = new AudioContext({ latencyHint: 'interactive' });
      const oscillator = context.createOscillator(), gain = context.createGain();
      oscillator.type = 'square';
      gain.gain.value = 0;
      oscillator.connect(gain);
      gain.connect(context.destination);
      oscillator.start();
      this.audio = { context, oscillator, gain };
      this.sounding = false;
      this.last = 0;
      context.onstatechange = showSound;
      showSound();
      if (this.hz) this.schedule(this.hz, context.currentTime + LEAD);
      else this.restAfter(context.currentTime);
    }

    get on() { return this.resting || (this.audio !== null && this.audio.context.state === 'running'); }

    // Rests once the silence from audio time `t` has lasted REST: the
    // device is let go (its threads stop), and opened again for the next
    // tone, which the page may do once a person has started the sound.
    restAfter(t) {
      clearTimeout(this.restTimer);
      const { context } = this.audio;
      this.restTimer = setTimeout(() => {
        if (this.sounding || this.audio?.context !== context || context.state !== 'running') return;
        this.resting = true;
        this.offset = null;
        this.audio = null;
        context.close();
      }, Math.max(0, (t - context.currentTime + REST) * 1000));
    }

    wake() {
      if (!this.resting) return;
      this.resting = false;
      this.open();
    }

    // The speaker sounds `hz` (0: silent) from `at` milliseconds on the
    // caller's clock.
    set(hz, at) {
      this.hz = hz;
      if (hz > 0) this.wake();
      if (!this.audio) return;
      const now = this.audio.context.currentTime;
      let t = this.offset === null ? -1 : at / 1000 + this.offset;
      if (t < now || t > now + DRIFT) {  // the first change, or the clocks drifted apart
        this.offset = now + LEAD - at / 1000;
        t = now + LEAD;
      }
      this.schedule(hz, t);
    }

    schedule(hz, t) {
      const { oscillator, gain } = this.audio;
      t = Math.max(t, this.last + RAMP);
      const on = hz > 0;
      if (on) oscillator.frequency.setValueAtTime(hz, t);
      if (on !== this.sounding) {
        gain.gain.setValueAtTime(on ? 0 : VOLUME, t);
        gain.gain.linearRampToValueAtTime(on ? VOLUME : 0, t + RAMP);
      }
      this.sounding = on;
      this.last = t;
      if (!on) this.restAfter(t);
    }

    // The BIOS's beep, unless the program is sounding the speaker itself.
    bell() {
      this.wake();
      if (!this.audio || this.sounding) return;
      const t = this.audio.context.currentTime + LEAD;
      this.schedule(BELL_HZ, t);
      this.schedule(0, t + BELL_SECONDS);
    }

    // Silent at once, and no offset kept (a replay paused or moved).
    stop() {
      this.hz = 0;
      this.offset = null;
      if (!this.audio) return;
      const now = this.audio.context.currentTime, gain = this.audio.gain.gain;
      gain.cancelScheduledValues(now);
      this.audio.oscillator.frequency.cancelScheduledValues(now);
      gain.setValueAtTime(0, now);
      this.sounding = false;
      this.last = now;
      this.restAfter(now);
    }
  }

  const speaker = new Speaker();
  function showSound() { $('sound').textContent = (running || replay) && !speaker.on ? SOUND_HINT : ''; }
  addEventListener('pointerdown', () => speaker.start());

  // ---- traces: JSON Lines, read strictly ----------------------------------------------
  const TRACE_LIMIT = 64 << 20;  // bytes; a whole demonstration is under 2 MiB
  const LINE_LIMIT = 16 << 10;   // a frame line is about 8 KiB
  // Each record's fields and what each must be.
  const hex = (digits) => {
    const pattern = new RegExp(`^[0-9A-F]{${digits}}$`);
    return (v) => typeof v === 'string' && pattern.test(v);
  };
  const time = (v) => Number.isSafeInteger(v) && v >= 0;  // microseconds
  const byte = (v) => Number.isInteger(v) && v >= 0 && v <= 255;
  const clock = (v) => {
    const m = typeof v === 'string' && /^(\d\d):(\d\d):(\d\d)\.(\d\d)$/.exec(v);
    return !!m && m[1] < 24 && m[2] < 60 && m[3] < 60;
  };
  const FIELDS = {
    start: { adapter: (v) => ['mda', 'cga', 'ega', 'vga'].includes(v), mode: byte, clock,
      args: (v) => Array.isArray(v) && v.length <= 256 && v.every((a) => typeof a === 'string') },
    frame: { t: time, mode: byte, cursor: hex(4), cells: hex(8000) },
    out: { t: time, port: (v) => ['42', '43', '61'].includes(v), value: hex(2) },
    key: { t: time, code: hex(4) },
    end: { t: time, status: (v) => Number.isInteger(v) && Math.abs(v) < 2 ** 31 },
  };
  // Written only where they differ from power-on: the cursor's place (row,
  // then column) and bright backgrounds instead of blink.
  const OPTIONAL = { frame: { pos: hex(4), blink: (v) => v === false } };
  class TraceError extends Error {}

  function parseTrace(text) {
    const lines = text.split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    const trace = { start: null, frames: [], outs: [], end: null };
    let last = 0;
    lines.forEach((source, i) => {
      const fail = (what) => { throw new TraceError(`line ${i + 1}: ${what}`); };
      if (source.length > LINE_LIMIT) fail('longer than any trace line');
      let r;
      try {
        r = JSON.parse(source);
      } catch {
        fail('not a JSON object');
      }
      if (typeof r !== 'object' || r === null || Array.isArray(r)) fail('not a JSON object');
      if (typeof r.type !== 'string') fail('not a record of a trace (start, frame, out, key, end)');
      const fields = Object.prototype.hasOwnProperty.call(FIELDS, r.type) ? FIELDS[r.type] : null;
      if (!fields) fail('not a record of a trace (start, frame, out, key, end)');
      const optional = OPTIONAL[r.type] || {};
      const names = Object.keys(r).filter((k) => k !== 'type');
      const record = `${/^[aeiou]/.test(r.type) ? 'an' : 'a'} ${r.type} record`;
      for (const name of names) {
        const known = Object.prototype.hasOwnProperty.call(fields, name) ? fields
          : Object.prototype.hasOwnProperty.call(optional, name) ? optional : null;
        if (!known) fail(`"${oneLine(name).slice(0, 20)}" in ${record}`);
        if (known === optional && !optional[name](r[name])) fail(`a bad "${name}" in ${record}`);
      }
      for (const name of Object.keys(fields)) {
        if (!names.includes(name)) fail(`no "${name}" in ${record}`);
        if (!fields[name](r[name])) fail(`a bad "${name}" in ${record}`);
      }
      if ((r.type === 'start') !== (i === 0)) fail(i === 0 ? 'a trace begins with its start' : 'a second start');
      if (trace.end) fail('records after the end');
      if (r.type !== 'start') {
        if (r.t < last) fail('goes back in time');
        last = r.t;
      }
      if (r.type === 'start') trace.start = r;
      else if (r.type === 'frame') {
        trace.frames.push({ t: r.t, mode: r.mode, cursor: parseInt(r.cursor, 16), pos: parseInt(r.pos || '0000', 16),
          blink: r.blink !== false, cells: hexBytes(r.cells) });
      }
      else if (r.type === 'out') trace.outs.push({ t: r.t, port: parseInt(r.port, 16), value: parseInt(r.value, 16) });
      else if (r.type === 'end') trace.end = r;
    });
    if (!trace.start) throw new TraceError('empty');
    if (!trace.end) throw new TraceError('cut short: there is no end');
    if (!trace.frames.length) throw new TraceError('no screen in it');
    return trace;
  }

  function hexBytes(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return bytes;
  }

  // ---- the replay: the trace's screens through the program's own renderer ----------
  const FRAMES_PER_SECOND = 70;

  class Replay {
    constructor(module, trace) {
      this.m = module;
      this.trace = trace;
      this.position = 0;  // microseconds of machine time
      this.playing = false;
      this.shown = '';
      this.tick = this.tick.bind(this);
      const slider = $('position');
      slider.max = String(trace.end.t);
      slider.value = '0';
      const start = trace.start;
      say(`Replay of ${oneLine(start.args.join(' '))} on ${start.adapter}, which ended with status ${trace.end.status}.`);
    }

    // The last frame written at or before `t`.
    frameAt(t) {
      const frames = this.trace.frames;
      let lo = 0, hi = frames.length - 1;
      while (lo < hi) {
        const mid = (lo + hi + 1) >> 1;
        if (frames[mid].t <= t) lo = mid; else hi = mid - 1;
      }
      return lo;
    }

    draw(t) {
      const i = this.frameAt(t);
      // The blink turns every 8 frames of 70 Hz (cursor) or 16 (text).
      const turn = Math.floor(Math.floor(t * FRAMES_PER_SECOND / 1e6) / 8);
      if (this.shown === `${i}/${turn}`) return;
      const frame = this.trace.frames[i];
      this.m.HEAPU8.set(frame.cells, this.m._tz_replay_cells());
      if (!this.m._tz_replay_draw(frame.mode, frame.cursor, frame.pos, frame.blink ? 1 : 0, t)) {
        this.stop();
        say('font.psf: could not be loaded');
        return;
      }
      this.shown = `${i}/${turn}`;
    }

    show() {
      const t = this.position, seconds = (us) => (us / 1e6).toFixed(3);
      this.draw(t);
      $('position').value = String(t);
      const [h, m, s, c] = this.trace.start.clock.split(/[:.]/).map(Number);
      const day = (((h * 60 + m) * 60 + s) * 100 + c + Math.floor(t / 10000)) % 8640000;
      const two = (n) => String(Math.floor(n)).padStart(2, '0');
      $('time').textContent = `${seconds(t)} s of ${seconds(this.trace.end.t)} s · clock ` +
        `${two(day / 360000)}:${two(day / 6000 % 60)}:${two(day / 100 % 60)}.${two(day % 100)}`;
      $('play').textContent = this.playing ? 'Pause' : 'Play';
    }

    // The speaker as the `out` records up to `t` left it.
    speakerAt(t) {
      this.m._tz_replay_speaker_reset();
      let hz = 0, i = 0;
      const outs = this.trace.outs;
      for (; i < outs.length && outs[i].t <= t; i++) hz = this.m._tz_replay_out(outs[i].port, outs[i].value);
      this.nextOut = i;
      this.hz = hz;
      return hz;
    }

    play() {
      if (this.position >= this.trace.end.t) this.position = 0;
      this.playing = true;
      this.from = { wall: performance.now(), t: this.position };
      speaker.stop();
      speaker.set(this.speakerAt(this.position), this.from.wall);
      this.show();
      requestAnimationFrame(this.tick);
    }

    pause() {
      this.playing = false;
      speaker.stop();
      this.show();
    }

    seek(t) {
      this.position = Math.max(0, Math.min(this.trace.end.t, t));
      if (this.playing) this.play();
      else this.show();
    }

    tick() {
      if (!this.playing) return;
      const { wall, t: t0 } = this.from;
      const t = Math.min(this.trace.end.t, t0 + Math.round((performance.now() - wall) * 1000));
      const outs = this.trace.outs;
      while (this.nextOut < outs.length && outs[this.nextOut].t <= t) {
        const out = outs[this.nextOut++];
        const hz = this.m._tz_replay_out(out.port, out.value);
        if (hz !== this.hz) speaker.set(hz, wall + (out.t - t0) / 1000);
        this.hz = hz;
      }
      this.position = t;
      if (t >= this.trace.end.t) this.pause();
      else {
        this.show();
        requestAnimationFrame(this.tick);
      }
    }

    stop() {
      this.playing = false;
      speaker.stop();
    }
  }

  // ---- the program ----------------------------------------------------------------------
  const KEY_INPUT = 1, MOUSE_INPUT = 2, CTRL = 2;
  // The buttons type what a browser keeps to itself: Ctrl-Break, and the
  // machine's own power key, Ctrl-F9.
  const ctrlBreak = () => module.input(KEY_INPUT, 'Pause', 'Cancel', CTRL);
  const powerOff = () => module.input(KEY_INPUT, 'F9', 'F9', CTRL);
  const command = commandLine(location.search);
  let module = null, replay = null, files = null;
  let running = null;  // the run's promise while the program runs
  let ready;
  const loaded = new Promise((resolve) => { ready = resolve; });

  function write(text) {
    const output = $('output');
    output.textContent = (output.textContent + String(text).replace(BIDI, '?') + '\n').split('\n').slice(-200).join('\n');
  }

  function setRunning(on) {
    $('ctrl-break').disabled = !on;
    $('power').disabled = !on;
  }
  setRunning(false);

  // A page has nowhere for an editor to quit to: MOX that the user ended
  // starts again on a new design.
  const AGAIN = PROGRAM === 'mox';
  let ended = false;  // the line says how the last run ended
  function start(args = command.args) {
    setRunning(true);
    if (ended) say('');
    ended = false;
    running = module.runMain(args).then((status) => {
      say(`The program ended with status ${status}.`);
      document.body.dataset.status = String(status);
      if (AGAIN && status === 0) setTimeout(() => running || start());
    }, (error) => {
      say(`The program stopped: ${oneLine(error && error.message || error)}`);
      document.body.dataset.status = 'stopped';
    }).finally(() => {
      ended = true;
      running = null;
      setRunning(false);
      speaker.stop();
      showSound();
    });
    showSound();
  }

  addEventListener('keydown', (e) => {
    speaker.start();
    // Keys a person means for the browser: Cmd-... on a Mac, full screen.
    if (!running || e.metaKey || e.code === 'F11' || files?.holdsKeys()) return;
    e.preventDefault();
    module.input(KEY_INPUT, e.code, e.key, (e.shiftKey ? 1 : 0) | (e.ctrlKey ? CTRL : 0) | (e.altKey ? 4 : 0));
  });

  // The mouse driver's buttons: left down and up, right down and up.
  if (command.args && command.args.includes('--mouse')) {
    let at = '';
    const send = (e, condition) => {
      if (!running) return;
      const r = canvas.getBoundingClientRect();
      // The half row: the cell's, and its half, for a painter of half blocks.
      const column = Math.floor((e.clientX - r.left) * 80 / r.width), half = Math.floor((e.clientY - r.top) * 50 / r.height);
      if (!condition && at === `${column},${half}`) return;
      at = `${column},${half}`;
      module.input(MOUSE_INPUT, '', '', condition, column, half);
    };
    const buttons = { 0: [2, 4], 2: [8, 16] };
    canvas.addEventListener('pointermove', (e) => send(e, 0));
    canvas.addEventListener('pointerdown', (e) => {
      canvas.setPointerCapture(e.pointerId);  // the button's release counts wherever it is
      if (buttons[e.button]) send(e, buttons[e.button][0]);
    });
    canvas.addEventListener('pointerup', (e) => { if (buttons[e.button]) send(e, buttons[e.button][1]); });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  $('ctrl-break').addEventListener('click', () => running && ctrlBreak());
  $('power').addEventListener('click', () => running && powerOff());

  // ---- opening a trace: the program, if it runs, is powered off first -------------------
  // A body read as it comes, given up as soon as it is larger than `limit`:
  // a server need not say how long it is.
  async function readUpTo(response, limit) {
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read().catch(() => { throw new TraceError('could not be loaded'); });
      if (done) break;
      size += value.byteLength;
      if (size > limit) {
        reader.cancel().catch(() => {});
        throw new TraceError('larger than any trace');
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.byteLength;
    }
    return bytes;
  }

  // A trace the address names plays at once (its sound from the first key
  // or click); one picked or dropped waits for Play.
  async function openTrace(source, name, { play = false } = {}) {
    name = oneLine(name).slice(0, 80);
    let trace;
    try {
      let bytes;
      if (typeof source === 'string') {
        const response = await fetch(source).catch(() => { throw new TraceError('could not be loaded'); });
        if (!response.ok) throw new TraceError(`could not be loaded (HTTP ${response.status})`);
        if (Number(response.headers.get('content-length')) > TRACE_LIMIT) throw new TraceError('larger than any trace');
        bytes = await readUpTo(response, TRACE_LIMIT);
      } else {
        if (source.size > TRACE_LIMIT) throw new TraceError('larger than any trace');
        bytes = await source.arrayBuffer();
      }
      if (bytes.byteLength > TRACE_LIMIT) throw new TraceError('larger than any trace');
      let text;
      try {
        text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
      } catch {
        throw new TraceError('not text');
      }
      trace = parseTrace(text);
    } catch (e) {
      say(`${name}: ${e instanceof TraceError ? e.message : 'cannot be replayed'}`);
      return;
    }
    await loaded;
    if (running) {
      powerOff();
      await running;
    }
    if (replay) replay.stop();
    replay = new Replay(module, trace);
    $('replay').hidden = false;
    if (play) replay.play();
    else replay.show();
    showSound();
  }

  const opened = (file) => (PROGRAM === 'mox' ? files?.open(file) : openTrace(file, file.name));
  $('file').addEventListener('change', (e) => {
    const file = e.target.files[0];
    if (file) opened(file);
    e.target.value = '';
  });
  addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    const file = e.dataTransfer.files[0];
    if (file) opened(file);
  });
  $('play').addEventListener('click', () => replay && (replay.playing ? replay.pause() : replay.play()));
  $('position').addEventListener('input', (e) => replay && replay.seek(Number(e.target.value)));

  // ---- the module, and for a program with files the page's side of them (files.js) --------
  const load = (src) => new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error(src));
    document.body.append(script);
  });
  Promise.all([load(`${PROGRAMS.includes(PROGRAM) ? PROGRAM : 'tazudemo'}.js`), PROGRAM === 'mox' && load('files.js')]).then(() => {
    if (PROGRAM === 'mox') files = tazuFiles({ $, say, oneLine, running: () => running, wake: () => running || command.error || start() });
    return createTazu({
      canvas,
      print: write,
      printErr: write,
      onSpeaker: (hz, at) => speaker.set(hz, at),
      onBell: () => speaker.bell(),
      onPointer: (shown) => { canvas.style.cursor = shown ? 'default' : 'none'; },
      onDownload: files?.onDownload,
      onStorage: files?.onStorage,
    }).then(async (m) => {
      module = m;
      say('');
      if (files) await files.mount(module);
      ready();
      if (command.error) {
        say(command.error);
        document.body.dataset.status = '2';
      } else if (command.trace !== null) {
        openTrace(command.trace, command.trace.split(/[/?#]/).filter(Boolean).pop() || 'trace', { play: true });
      } else {
        start();
      }
    }, (error) => say(location.protocol === 'file:' ? SERVE_ME
      : `The program could not start: ${oneLine(error && error.message || error)}`));
  }, (error) => say(location.protocol === 'file:' ? SERVE_ME : `${error.message} could not be loaded.`));
})();
