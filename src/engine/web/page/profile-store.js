// Keeps the game's profile folder in the browser's lasting storage. The
// folder is an IndexedDB-backed mount: it is read in before the game starts,
// and written back as soon as the frame that committed a change has ended
// (the commits of one frame go in one write; one write at a time), and again
// when the page is hidden or closed, so a killed tab loses at most the last
// moments. A browser that refuses the storage (private browsing, no
// quota) leaves the folder in memory: the game plays on and the page says so.
(function () {
  var FOLDER = '/profile';
  var WRITE_BACK_DELAY_MS = 0;  // the next task: after the frame, before the next
  var timer = null;
  var writing = false;
  var writeAgain = false;
  var kept = false;
  var oldestUnwritten = null;  // performance.now() of the first commit not yet written back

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
    var since = oldestUnwritten;
    oldestUnwritten = null;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) refuse(err);
      else if (Module.onProfileWritten) Module.onProfileWritten(since === null ? 0 : performance.now() - since);
      if (writeAgain) { writeAgain = false; writeBack(); }
    });
  }

  // Called by the game after each committed change.
  Module.kestrovaProfileCommitted = function () {
    if (!kept) return;
    if (oldestUnwritten === null) oldestUnwritten = performance.now();
    if (timer === null) timer = setTimeout(writeBack, WRITE_BACK_DELAY_MS);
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
