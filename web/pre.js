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

// Browsers keep audio suspended until a gesture they count: touchend, pointerup, click and keydown count,
// touchstart does not (emscripten's own resume listens to it once and gives up). Every such gesture asks
// again until the audio runs. A hidden or frozen page is silent, and sounds again when it comes back.
(function () {
  var pausedByPage = false;
  function context() {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext ? sdl.audioContext : null;
  }
  function resume() {
    var ctx = context();
    if (ctx && ctx.state !== 'running' && ctx.state !== 'closed' && document.visibilityState !== 'hidden') {
      ctx.resume().catch(function () {});
    }
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resume, { capture: true, passive: true });
  });
  function pageAway() {
    var ctx = context();
    if (ctx && ctx.state === 'running') {
      pausedByPage = true;
      ctx.suspend().catch(function () {});
    }
  }
  function pageBack() {
    var ctx = context();
    if (ctx && pausedByPage) {
      pausedByPage = false;
      ctx.resume().catch(function () {});
    }
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') pageAway(); else pageBack();
  });
  document.addEventListener('freeze', pageAway);
  document.addEventListener('resume', pageBack);
  window.addEventListener('pagehide', pageAway);
  window.addEventListener('pageshow', pageBack);
  // For tests: the audio's state, read without a gesture.
  Module.vsAudioState = function () {
    var ctx = context();
    return ctx ? ctx.state : 'none';
  };
})();
