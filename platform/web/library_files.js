// The file system glue of a program with files (linked with it by
// emcc --js-library): its home folder in memory, kept in the browser's
// storage as the program changes it. A change goes to the storage as soon
// as the program yields, that file alone (never a whole folder copied over
// what another tab keeps there); another tab's change is read back into
// this tab's folder as it lands, as another process's save would appear
// on a disk. The records are those IDBFS keeps (a database named after the
// folder, a store of {timestamp, mode, contents} by path), so what an
// earlier page kept is found. What the page is told comes through
// Module.onStorage(kind, paths): 'kept' (this tab's changes are in the
// storage), 'full' or 'refused' (the storage would not take them; they are
// tried again with the next change), 'elsewhere' (another tab changed
// them), 'none' (the browser keeps nothing for the page).
mergeInto(LibraryManager.library, {
  $HOMEFS__deps: ['$FS', '$MEMFS', '$PATH'],
  $HOMEFS__postset: 'HOMEFS.init();',
  $HOMEFS: {
    STORE: 'FILE_DATA',
    folder: '',
    db: null,
    channel: null,
    known: {},  // path: what the storage holds of it, as sigOf says
    timer: 0,

    init: function() {
      Module['keepHome'] = HOMEFS.keepHome;
      Module['keepNow'] = HOMEFS.scan;
      // Whether the storage holds the file as this tab has it.
      Module['inStorage'] = function(path) {
        return !!HOMEFS.db && HOMEFS.known[path] === HOMEFS.sigOf(HOMEFS.nodeAt(path));
      };
    },

    tell: function(kind, paths) {
      if (Module['onStorage']) Module['onStorage'](kind, paths);
    },

    // A file changes its signature with every write, its mode or, renamed
    // over, its node; a folder only with its node and mode.
    sigOf: function(node) {
      if (!node) return undefined;
      if (FS.isDir(node.mode)) return 'd' + node.id + ':' + node.mode;
      return node.id + ':' + node.timestamp + ':' + node.usedBytes + ':' + node.mode;
    },

    // The node at `path` as the folders hold it (never FS's name table,
    // which may still hold what a rename replaced), or null.
    nodeAt: function(path) {
      var node = FS.root;
      var parts = path.split('/').filter(function(p) { return p; });
      for (var i = 0; i < parts.length; i++) {
        if (!FS.isDir(node.mode) || !Object.prototype.hasOwnProperty.call(node.contents, parts[i])) return null;
        node = node.contents[parts[i]];
      }
      return node;
    },

    // Every folder and regular file under the home folder.
    walk: function(each) {
      var visit = function(dir, at) {
        for (var name in dir.contents) {
          var node = dir.contents[name], path = at + '/' + name;
          if (FS.isDir(node.mode)) {
            each(path, node);
            visit(node, path);
          } else if (FS.isFile(node.mode)) {
            each(path, node);
          }
        }
      };
      visit(HOMEFS.nodeAt(HOMEFS.folder), HOMEFS.folder);
    },

    open: function(callback) {
      var request;
      try {
        request = indexedDB.open(HOMEFS.folder, 21);
      } catch (e) {
        return callback(null);
      }
      request.onupgradeneeded = function() {
        var db = request.result;
        var store = db.objectStoreNames.contains(HOMEFS.STORE) ? request.transaction.objectStore(HOMEFS.STORE)
          : db.createObjectStore(HOMEFS.STORE);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = function() { callback(request.result); };
      request.onerror = function(e) {
        e.preventDefault();
        callback(null);
      };
    },

    // A record as this tab's file (a new node renamed over the old, as a
    // save does), or its removal; what the storage holds is then known.
    put: function(path, record) {
      var node = HOMEFS.nodeAt(path);
      if (!record) {
        if (node) FS.isDir(node.mode) ? FS.rmdir(path) : FS.unlink(path);
      } else if (FS.isDir(record.mode)) {
        if (!node) FS.mkdirTree(path, record.mode);
      } else {
        var dir = PATH.dirname(path), temporary = dir + '/.' + PATH.basename(path) + '.from-storage';
        FS.mkdirTree(dir);
        var bytes = record.contents;
        FS.writeFile(temporary, new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength), { canOwn: true });
        FS.chmod(temporary, record.mode);
        FS.utime(temporary, record.timestamp.getTime(), record.timestamp.getTime());
        FS.rename(temporary, path);
      }
      HOMEFS.known[path] = HOMEFS.sigOf(HOMEFS.nodeAt(path));
    },

    // Only a folder or a whole file of this folder is taken from the storage.
    usable: function(path, record) {
      return typeof path === 'string' && path.indexOf(HOMEFS.folder + '/') === 0 &&
        !/\/\.\.?(\/|$)|\/\//.test(path.slice(HOMEFS.folder.length)) &&
        (record === undefined || (record !== null && typeof record === 'object' && typeof record.mode === 'number' &&
          record.timestamp instanceof Date &&
          (FS.isDir(record.mode) || (FS.isFile(record.mode) && ArrayBuffer.isView(record.contents)))));
    },

    // The folder as the storage keeps it, then each change as it comes.
    keepHome: function(folder) {
      HOMEFS.folder = folder;
      FS.mkdirTree(folder);
      return new Promise(function(resolve) {
        HOMEFS.open(function(db) {
          if (!db) {
            HOMEFS.tell('none', []);
            return resolve();
          }
          var loaded = false;
          var finish = function() {
            if (loaded) return;
            loaded = true;
            HOMEFS.db = db;
            HOMEFS.walk(function(path, node) { HOMEFS.known[path] = HOMEFS.sigOf(node); });
            HOMEFS.watch();
            resolve();
          };
          try {
            var cursor = db.transaction(HOMEFS.STORE, 'readonly').objectStore(HOMEFS.STORE).openCursor();
            cursor.onsuccess = function() {
              var c = cursor.result;
              if (!c) return finish();
              // In order of their paths: a folder before what it holds.
              if (HOMEFS.usable(c.key, c.value)) {
                try {
                  HOMEFS.put(c.key, c.value);
                } catch (e) {}
              }
              c.continue();
            };
            cursor.onerror = function(e) {
              e.preventDefault();
              finish();
            };
          } catch (e) {
            finish();
          }
        });
      });
    },

    // Every call that changes a file has the folder looked at once the
    // program yields.
    watch: function() {
      ['write', 'mknod', 'unlink', 'rmdir', 'chmod', 'truncate', 'utime', 'symlink'].forEach(function(name) {
        var call = FS[name];
        FS[name] = function() {
          var result = call.apply(FS, arguments);
          HOMEFS.changed();
          return result;
        };
      });
      var rename = FS.rename;
      FS.rename = function(from, to) {
        var replaced = null;
        try {
          replaced = FS.lookupPath(to).node;
        } catch (e) {}
        rename(from, to);
        // FS leaves the node renamed over in its name table, where it
        // would come back once the new file is removed.
        if (replaced && FS.lookupPath(to).node !== replaced) FS.hashRemoveNode(replaced);
        HOMEFS.changed();
      };
      // Without channels between tabs (an old browser) a tab keeps its files
      // all the same, and hears nothing of the others.
      if (typeof BroadcastChannel !== 'function') return;
      HOMEFS.channel = new BroadcastChannel('tazu-files:' + HOMEFS.folder);
      HOMEFS.channel.onmessage = function(e) {
        if (Array.isArray(e.data)) HOMEFS.fetch(e.data.filter(function(p) { return HOMEFS.usable(p); }));
      };
    },

    changed: function() {
      if (!HOMEFS.timer) HOMEFS.timer = setTimeout(HOMEFS.scan, 0);
    },

    // What this tab changed since the storage last heard from it, in one
    // transaction; the other tabs hear of it once it is in.
    scan: function() {
      clearTimeout(HOMEFS.timer);
      HOMEFS.timer = 0;
      if (!HOMEFS.db) return;
      var seen = {}, puts = [], removes = [];
      HOMEFS.walk(function(path, node) {
        var sig = HOMEFS.sigOf(node);
        seen[path] = sig;
        if (HOMEFS.known[path] !== sig) puts.push({ path: path, node: node, sig: sig, was: HOMEFS.known[path] });
      });
      for (var path in HOMEFS.known) {
        if (!(path in seen)) removes.push({ path: path, sig: undefined, was: HOMEFS.known[path] });
      }
      var changes = puts.concat(removes);
      if (!changes.length) return;
      var paths = changes.map(function(c) { return c.path; });
      changes.forEach(function(c) {
        if (c.sig === undefined) delete HOMEFS.known[c.path];
        else HOMEFS.known[c.path] = c.sig;
      });
      // Refused, each is tried again with the next change (unless the
      // tab has changed it again since).
      var refused = function(error) {
        changes.forEach(function(c) {
          if (HOMEFS.known[c.path] !== c.sig) return;
          if (c.was === undefined) delete HOMEFS.known[c.path];
          else HOMEFS.known[c.path] = c.was;
        });
        HOMEFS.tell(error && error.name === 'QuotaExceededError' ? 'full' : 'refused', paths);
      };
      var transaction;
      try {
        transaction = HOMEFS.db.transaction(HOMEFS.STORE, 'readwrite');
        var store = transaction.objectStore(HOMEFS.STORE);
        puts.forEach(function(c) {
          var record = { timestamp: new Date(c.node.timestamp), mode: c.node.mode };
          if (FS.isFile(c.node.mode)) {
            // A copy of the file's bytes alone: its array may hold more,
            // and be of signed bytes.
            var bytes = MEMFS.getFileDataAsTypedArray(c.node);
            record.contents = new Uint8Array(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
          }
          store.put(record, c.path);
        });
        removes.forEach(function(c) { store.delete(c.path); });
      } catch (e) {
        if (transaction) transaction.abort();
        return refused(e);
      }
      transaction.oncomplete = function() {
        if (HOMEFS.channel) HOMEFS.channel.postMessage(paths);
        HOMEFS.tell('kept', paths);
      };
      transaction.onabort = function() { refused(transaction.error); };
      // Now rather than once this task ends: the page may be going away.
      if (transaction.commit) transaction.commit();
    },

    // Another tab's changes, as the storage holds them now. What this tab
    // has changed since is left as it is: its own write follows.
    fetch: function(paths) {
      var transaction = HOMEFS.db.transaction(HOMEFS.STORE, 'readonly'), done = [];
      paths.forEach(function(path) {
        var request = transaction.objectStore(HOMEFS.STORE).get(path);
        request.onsuccess = function() {
          var record = request.result;
          if (HOMEFS.sigOf(HOMEFS.nodeAt(path)) !== HOMEFS.known[path] || !HOMEFS.usable(path, record)) return;
          try {
            HOMEFS.put(path, record);
            done.push(path);
          } catch (e) {}
        };
      });
      transaction.oncomplete = function() {
        if (done.length) HOMEFS.tell('elsewhere', done);
      };
    },
  },

  // The file is whole in memory, and the storage takes it as soon as the
  // program yields: nothing to wait for (emscripten's own waits on a sync
  // of the whole folder, which never answers when the storage refuses it).
  fd_sync__deps: ['$FS', '$HOMEFS'],
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    return FS.getStream(fd) ? 0 : {{{ cDefine('EBADF') }}};
  },
});
