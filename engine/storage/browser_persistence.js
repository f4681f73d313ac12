// The page side of BrowserPersistence (browser_persistence.hpp): the data folder on the browser's
// IndexedDB, and a copy of the preference file in localStorage that is written before a write returns.
mergeInto(LibraryManager.library, {
  $firecrewPersistence: {
    // The folder's copy in IndexedDB is brought up to date one sync at a time; a change meanwhile asks
    // for one more when the running one ends.
    syncing: false,
    again: false,
    reported: {},
    warnOnce: function(what, error) {
      if (firecrewPersistence.reported[what]) return;
      firecrewPersistence.reported[what] = true;
      console.warn('[storage] ' + what + ': ' + error);
    },
    snapshotKey: function(file) {
      return 'firecrew:' + file;
    },
    generationFile: function(file) {
      return file + '.generation';
    },
    readGeneration: function(file) {
      try {
        return parseInt(FS.readFile(firecrewPersistence.generationFile(file), {encoding: 'utf8'}), 10) || 0;
      } catch (e) {
        return 0;
      }
    },
    sync: function() {
      if (firecrewPersistence.syncing) {
        firecrewPersistence.again = true;
        return;
      }
      firecrewPersistence.syncing = true;
      firecrewPersistence.again = false;
      FS.syncfs(false, function(error) {
        firecrewPersistence.syncing = false;
        if (error) firecrewPersistence.warnOnce('saving the data folder to IndexedDB failed', error);
        if (firecrewPersistence.again) firecrewPersistence.sync();
      });
    },
  },

  firecrew_persistence_mount__deps: ['$firecrewPersistence', '$IDBFS', '$FS'],
  firecrew_persistence_mount: function(folder, callback, userData) {
    var path = UTF8ToString(folder);
    var done = function(ok) {
      {{{ makeDynCall('vii', 'callback') }}}(userData, ok ? 1 : 0);
    };
    try {
      FS.mkdirTree(path);
      FS.mount(IDBFS, {}, path);
    } catch (e) {
      firecrewPersistence.warnOnce('the data folder cannot be kept in IndexedDB', e);
      done(false);
      return;
    }
    FS.syncfs(true, function(error) {
      if (error) firecrewPersistence.warnOnce('reading the data folder from IndexedDB failed', error);
      done(!error);
    });
  },

  // Brings back the file's copy from localStorage when it is newer than the one IndexedDB kept, and
  // returns the newest generation of the two.
  firecrew_persistence_restore__deps: ['$firecrewPersistence', '$FS'],
  firecrew_persistence_restore: function(file) {
    var path = UTF8ToString(file);
    var kept = firecrewPersistence.readGeneration(path);
    var snapshot = null;
    try {
      snapshot = JSON.parse(localStorage.getItem(firecrewPersistence.snapshotKey(path)) || 'null');
    } catch (e) {
      firecrewPersistence.warnOnce('the saved copy in localStorage cannot be read', e);
    }
    if (!snapshot || typeof snapshot.generation != 'number' || typeof snapshot.data != 'string') return kept;
    if (snapshot.generation <= kept) return kept;
    try {
      var text = atob(snapshot.data);
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      FS.writeFile(path, bytes);
      // A journal beside an older copy belongs to that copy, never to the one brought back.
      try {
        FS.unlink(path + '-journal');
      } catch (e) {
      }
    } catch (e) {
      firecrewPersistence.warnOnce('the saved copy in localStorage cannot be restored', e);
      return kept;
    }
    return snapshot.generation;
  },

  // Copies the file into localStorage under its generation; returns 1 once the copy is stored.
  firecrew_persistence_snapshot__deps: ['$firecrewPersistence', '$FS'],
  firecrew_persistence_snapshot: function(file, generation) {
    var path = UTF8ToString(file);
    try {
      var bytes = FS.readFile(path);
      var text = '';
      for (var i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      localStorage.setItem(firecrewPersistence.snapshotKey(path),
                           JSON.stringify({generation: generation, data: btoa(text)}));
      return 1;
    } catch (e) {
      firecrewPersistence.warnOnce('the preference file cannot be copied to localStorage', e);
      return 0;
    }
  },

  // Marks the folder with the preference file's generation and brings IndexedDB up to date.
  firecrew_persistence_sync__deps: ['$firecrewPersistence', '$FS'],
  firecrew_persistence_sync: function(file, generation) {
    var path = UTF8ToString(file);
    if (path && generation > 0) {
      try {
        FS.writeFile(firecrewPersistence.generationFile(path), String(generation));
      } catch (e) {
        firecrewPersistence.warnOnce('the data folder cannot be marked', e);
      }
    }
    firecrewPersistence.sync();
  },
});
