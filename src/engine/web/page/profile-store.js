// Keeps the game's profile folder in the browser's lasting storage. The
// folder is an IndexedDB-backed mount: it is read in before the game starts,
// and written back at most half a second after the store commits a change,
// and at once when the page is hidden or closed, so a killed tab loses at most
// the last second. A browser that refuses the storage (private browsing, no
// quota) leaves the folder in memory: the game plays on and the page says so.
(function () {
  var FOLDER = '/profile';
  var WRITE_BACK_DELAY_MS = 500;
  var timer = null;
  var writing = false;
  var writeAgain = false;
  var kept = false;

  function refuse(why) {
    kept = false;
    if (Module.onStorageRefused) Module.onStorageRefused(String(why && why.message || why || 'refused'));
  }

  function writeBack() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    if (!kept) return;
    if (writing) { writeAgain = true; return; }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) refuse(err);
      else if (Module.onProfileWritten) Module.onProfileWritten();
      if (writeAgain) { writeAgain = false; writeBack(); }
    });
  }

  // Called by the game after each committed change.
  Module.kestrovaProfileCommitted = function () {
    if (kept && timer === null) timer = setTimeout(writeBack, WRITE_BACK_DELAY_MS);
  };
  Module.kestrovaWriteProfileNow = writeBack;

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdir(FOLDER);
    if (typeof indexedDB === 'undefined') { refuse('no IndexedDB'); return; }
    try {
      FS.mount(IDBFS, {}, FOLDER);
    } catch (e) { refuse(e); return; }
    addRunDependency('profile-folder');
    FS.syncfs(true, function (err) {
      if (err) refuse(err);
      else kept = true;
      removeRunDependency('profile-folder');
    });
  });

  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') writeBack();
    });
    window.addEventListener('pagehide', writeBack);
  }
})();
