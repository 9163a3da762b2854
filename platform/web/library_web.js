// The page's side of the web front end, linked into the program's
// JavaScript (emcc --js-library): the calls of host.h, and runMain() and
// input() for the page. Everything the page shows or plays goes through
// what the page hands the module (canvas, onSpeaker, onBell, onPointer),
// so the page script owns the page.
mergeInto(LibraryManager.library, {
  $TZ__postset: 'TZ.init();',
  $TZ: {
    input: [],    // [kind, code, key, a, b, c] as host.h's tz_take_input hands them over
    waker: null,  // ends the sleep under way
    font: null,
    context: null,
    shown: false,

    init: function() {
      // The font comes with the program: it is fetched while the
      // WebAssembly compiles, and the program starts once it is here.
      addRunDependency('font.psf');
      fetch(locateFile('font.psf')).then(function(response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(function(bytes) {
        TZ.font = new Uint8Array(bytes);
      }, function() {}).then(function() {
        removeRunDependency('font.psf');
      });

      Module['input'] = function(kind, code, key, a, b, c) {
        if (TZ.input.length >= 64) return;  // a program that reads no keys
        TZ.input.push([kind, code || '', key || '', a | 0, b | 0, c | 0]);
        if (TZ.waker) setTimeout(TZ.waker, 0);
      };
      // runMain: runs main with `args` (argv[0] first); the promise gets its status
      // once it has returned, however many times it slept on the way.
      Module['runMain'] = function(args) {
        var argv = _malloc(4 * (args.length + 1));
        for (var i = 0; i < args.length; i++) HEAP32[(argv >> 2) + i] = allocateUTF8(args[i]);
        HEAP32[(argv >> 2) + args.length] = 0;
        try {
          var status = Module['_main'](args.length, argv);
          return Asyncify.currData ? Asyncify.whenDone() : Promise.resolve(status);
        } catch (e) {
          return Promise.reject(e);
        }
      };
    },
  },

  tz_present__deps: ['$TZ'],
  tz_present: function(rgba) {
    if (!TZ.context) TZ.context = Module['canvas'].getContext('2d', {alpha: false});
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, 720 * 400 * 4);
    TZ.context.putImageData(new ImageData(pixels, 720, 400), 0, 0);
    if (!TZ.shown) {
      TZ.shown = true;
      performance.mark('tazu-first-frame');
    }
  },

  tz_sleep__deps: ['$TZ'],
  tz_sleep: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (TZ.input.length) return wakeUp();
      var timer = 0, woken = false;
      TZ.waker = function() {
        if (woken) return;  // input and the timer may both try
        woken = true;
        clearTimeout(timer);
        TZ.waker = null;
        wakeUp();
      };
      if (ms != Infinity) timer = setTimeout(TZ.waker, ms);
    });
  },

  tz_input_waiting__deps: ['$TZ'],
  tz_input_waiting: function() {
    return TZ.input.length > 0;
  },

  tz_take_input__deps: ['$TZ'],
  tz_take_input: function(code, codeSize, key, keySize, values) {
    var next = TZ.input.shift();
    if (!next) return 0;
    stringToUTF8(next[1], code, codeSize);
    stringToUTF8(next[2], key, keySize);
    HEAP32[values >> 2] = next[3];
    HEAP32[(values >> 2) + 1] = next[4];
    HEAP32[(values >> 2) + 2] = next[5];
    return next[0];
  },

  tz_speaker: function(hz, at) {
    if (Module['onSpeaker']) Module['onSpeaker'](hz, at);
  },

  tz_bell: function() {
    if (Module['onBell']) Module['onBell']();
  },

  tz_pointer: function(shown) {
    if (Module['onPointer']) Module['onPointer'](!!shown);
  },

  tz_font__deps: ['$TZ'],
  tz_font: function(dst, capacity) {
    if (!TZ.font) return 0;
    if (TZ.font.length > capacity) return -1;
    HEAPU8.set(TZ.font, dst);
    return TZ.font.length;
  },
});
