// The page side of the browser build, run before the program starts.
//  - The preference folder (/libsdl, where SDL_GetPrefPath points) lives in IndexedDB: it is
//    loaded before main() runs and copied back whenever the game asks (after every save).
//  - Hiding the page (visibilitychange, pagehide) sends the game to the background: it saves.
//  - The browser's back (and Android's back button) is the game's back key, through a history
//    entry of our own that is put back after each use.
//  - Audio starts on the first touchend / pointerup / keydown, the gestures browsers accept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/libsdl';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('bp-preferences');
  FS.syncfs(true, function (err) {
    if (err) console.warn('bp: saved settings could not be read from the browser storage:', err);
    removeRunDependency('bp-preferences');
  });

  var syncing = false, again = false;
  Module.bpFlushStorage = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('bp: settings could not be written to the browser storage:', err);
      if (again) { again = false; Module.bpFlushStorage(); }
    });
  };
});

(function () {
  var ready = false;
  var hidden = false;
  function setHidden(h) {
    if (!ready || h === hidden) return;
    hidden = h;
    Module._bp_page_hidden(h ? 1 : 0);
  }
  function onBack(event) {
    if (!ready || !(event.state && event.state.bp === 'root')) return;
    history.pushState({ bp: 'game' }, '');
    Module._bp_back_pressed();
  }
  Module.bpGameReady = function () {
    ready = true;
    if (!(history.state && history.state.bp === 'game')) {
      history.replaceState({ bp: 'root' }, '');
      history.pushState({ bp: 'game' }, '');
    }
    window.addEventListener('popstate', onBack);
    document.addEventListener('visibilitychange', function () { setHidden(document.visibilityState === 'hidden'); });
    window.addEventListener('pagehide', function () { setHidden(true); });
    window.addEventListener('pageshow', function () { setHidden(document.visibilityState === 'hidden'); });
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
    var sdl = Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (!ctx) return;
    if (!audioReported) {
      audioReported = true;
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
