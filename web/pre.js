// Runs inside the game's module before main. The save folder lives in IndexedDB: load it before main,
// and flush it when the game says it wrote there (one flush at a time, and one more if asked meanwhile).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('vs-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Saved progress could not be read from the browser storage:', err);
    removeRunDependency('vs-saves');
  });
});

(function () {
  var flushing = false;
  var again = false;
  function flush() {
    if (flushing) { again = true; return; }
    flushing = true;
    FS.syncfs(false, function (err) {
      flushing = false;
      if (err) console.warn('Saved progress could not be written to the browser storage:', err);
      else if (Module.onSavesFlushed) Module.onSavesFlushed();
      if (again) { again = false; flush(); }
    });
  }
  Module.vsFlushSaves = flush;
  // A hidden tab gets no more animation frames and may be closed without another event: save now.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.calledRun && Module._vs_web_page_hidden) {
      Module._vs_web_page_hidden();
    }
  });
})();
