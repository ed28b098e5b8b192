// The page side of the browser build, run before the program starts.
//  - The preference folder (/libsdl, where SDL_GetPrefPath points) lives in IndexedDB: it is
//    loaded before main() runs and copied back whenever the game asks (after every save, at the
//    page's next idle moment); the save made while the page goes away is copied at once and also
//    kept in localStorage (see lastWordsWrite).
//  - Hiding the page (visibilitychange, pagehide) sends the game to the background: it saves.
//  - The browser's back (and Android's back button) is the game's back key, through a history
//    entry of our own that is put back after each use.
//  - Audio opens and starts on the first touchend / pointerup / keydown, the gestures browsers
//    accept: opening it earlier would only cost the start a long task for a context held silent.
//    The browser's audio machinery is brought up beforehand, once the game runs (warmUpAudio).
//  - The safe-area insets (the notch, the rounded corners: CSS env(safe-area-inset-*)) are handed
//    to the game in the canvas's pixels whenever the page's size changes.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/libsdl';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);

  // A page that is going away may be gone before IndexedDB has the last save: while leaving,
  // the folder is also copied to localStorage, which writes at once, and the next start puts
  // that copy back (it is newer than anything IndexedDB can have).
  var lastWordsKey = 'bp-last-words';
  Module.bpLeaving = false;
  function lastWordsTake() {
    var text = null;
    try { text = localStorage.getItem(lastWordsKey); } catch (e) {}
    if (!text) return false;
    try {
      var files = JSON.parse(text);
      Object.keys(files).forEach(function (path) {
        var dir = path.substring(0, path.lastIndexOf('/'));
        var parts = dir.split('/').filter(Boolean), at = '';
        parts.forEach(function (p) { at += '/' + p; try { FS.mkdir(at); } catch (e) {} });
        FS.writeFile(path, files[path]);
      });
    } catch (e) {
      console.warn('bp: the settings saved while leaving are unreadable and were skipped:', e);
    }
    return true;
  }
  function lastWordsWrite() {
    var files = {};
    (function walk(dir) {
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name, mode = FS.stat(path).mode;
        if (FS.isDir(mode)) walk(path);
        else if (FS.isFile(mode)) files[path] = FS.readFile(path, { encoding: 'utf8' });
      });
    })(folder);
    try { localStorage.setItem(lastWordsKey, JSON.stringify(files)); } catch (e) {
      console.warn('bp: settings could not be kept while leaving:', e);
    }
  }

  var syncing = false, again = false;
  function syncNow() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('bp: settings could not be written to the browser storage:', err);
      else if (!Module.bpLeaving && !again) { try { localStorage.removeItem(lastWordsKey); } catch (e) {} }
      if (again) { again = false; syncNow(); }
    });
  }
  // While the page stays, the copy waits for a moment the page has nothing to do (a second at
  // most), so that it never lengthens a frame, and saves that come meanwhile share it; while
  // leaving, the copy starts at once and the last words are written first.
  var copyDue = false;
  var whenIdle = window.requestIdleCallback || function (f) { return setTimeout(f, 0); };
  Module.bpFlushStorage = function () {
    if (Module.bpLeaving) {
      lastWordsWrite();
      syncNow();
      return;
    }
    if (copyDue) return;
    copyDue = true;
    whenIdle(function () {
      copyDue = false;
      syncNow();
    }, { timeout: 1000 });
  };

  addRunDependency('bp-preferences');
  FS.syncfs(true, function (err) {
    if (err) console.warn('bp: saved settings could not be read from the browser storage:', err);
    if (lastWordsTake()) Module.bpFlushStorage();
    removeRunDependency('bp-preferences');
  });
});

(function () {
  var ready = false;
  var hidden = false;
  function setHidden(h) {
    if (!ready || h === hidden) return;
    hidden = h;
    Module.bpLeaving = h;
    Module._bp_page_hidden(h ? 1 : 0);
  }
  function onBack(event) {
    if (!ready || !(event.state && event.state.bp === 'root')) return;
    history.pushState({ bp: 'game' }, '');
    Module._bp_back_pressed();
  }
  // A probe element whose padding is the insets: the only way a script can read env() values.
  var probe = null;
  function sendSafeArea() {
    if (!ready) return;
    var canvas = Module.canvas;
    if (!probe) {
      probe = document.createElement('div');
      probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
      document.body.appendChild(probe);
    }
    var s = getComputedStyle(probe);
    var scale = canvas && canvas.clientWidth ? canvas.width / canvas.clientWidth : (window.devicePixelRatio || 1);
    var px = function (v) { var n = parseFloat(v); return isFinite(n) && n > 0 ? n * scale : 0; };
    Module._bp_safe_area(px(s.paddingLeft), px(s.paddingTop), px(s.paddingRight), px(s.paddingBottom));
  }
  Module.bpSendSafeArea = sendSafeArea;
  // The browser's first audio context waits for the browser's audio machinery to come up (some
  // 70 ms of the page's thread, at any CPU speed), which the first gesture would pay as one long
  // task. Asking for the output devices brings it up without holding the page, so the context
  // made in the gesture finds it up. Only once the start's files are in: until then it would
  // compete with them.
  function warmUpAudio() {
    var devices = navigator.mediaDevices;
    if (!devices || typeof devices.enumerateDevices !== 'function') return;
    devices.enumerateDevices().catch(function () {});
  }
  Module.bpGameReady = function () {
    ready = true;
    warmUpAudio();
    sendSafeArea();
    window.addEventListener('resize', function () { sendSafeArea(); setTimeout(sendSafeArea, 100); });
    if (!(history.state && history.state.bp === 'game')) {
      history.replaceState({ bp: 'root' }, '');
      history.pushState({ bp: 'game' }, '');
    }
    window.addEventListener('popstate', onBack);
    document.addEventListener('visibilitychange', function () { setHidden(document.visibilityState === 'hidden'); });
    window.addEventListener('pagehide', function () { setHidden(true); });
    // Whatever is saved from here on may be cut off by the unload: keep the last words too.
    window.addEventListener('beforeunload', function () { Module.bpLeaving = true; });
    window.addEventListener('pageshow', function () {
      Module.bpLeaving = false;
      setHidden(document.visibilityState === 'hidden');
    });
    if (document.visibilityState === 'hidden') setHidden(true);
  };
  Module.bpLeave = function () {
    ready = false;
    window.removeEventListener('popstate', onBack);
    history.go(-2);
    // Nothing earlier to go back to: the page stays, so the game starts again.
    setTimeout(function () { location.reload(); }, 500);
  };

  var audioReported = false;
  function unlockAudio() {
    // The first gesture opens the game's audio: a context made within it runs at once.
    if (typeof Module._bp_open_audio === 'function' && runtimeInitialized) Module._bp_open_audio();
    var sdl = Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (!ctx) return;
    if (!audioReported) {
      audioReported = true;
      console.log('bp: audio=' + ctx.state);
      ctx.addEventListener('statechange', function () { console.log('bp: audio=' + ctx.state); });
    }
    if (ctx.state !== 'running') ctx.resume();
  }
  ['touchend', 'pointerup', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockAudio, true);
  });

  if (/[?&]stats(=|&|$)/.test(location.search)) {
    window.addEventListener('touchstart', function () {
      console.log('bp: touch-ms=' + performance.now().toFixed(1));
    }, true);
  }
})();
