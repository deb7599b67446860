// The page around the game: launch options from the address, the loading
// bar, sound after the first touch, a page that neither scrolls nor zooms,
// the offline cache, and the hooks the browser tests read (window.kestrova).
(function () {
  'use strict';
  const state = window.kestrova = {
    output: [],            // every line the game printed (events go here with events=/dev/stdout)
    firstFrameMs: null,    // performance.now() at the first drawn frame
    storageRefused: null,  // why progress cannot be kept, when it cannot
    profileWrites: 0,      // write-backs of the profile folder to the browser's storage
    writeLatencyMs: [],    // of each: from the oldest commit it carried to written
    exitStatus: null,
    audioStates: () => audioContexts.map((c) => c.state),
  };
  const $ = (id) => document.getElementById(id);

  // ?level=3&seed=7&autopilot -> --level 3 --seed 7 --autopilot
  function argumentsFromAddress() {
    const args = [];
    for (const [key, value] of new URLSearchParams(location.search)) {
      if (key === 'sw') continue;  // the page's own: sw=0 skips the offline cache
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return args;
  }

  function showNotice(text) {
    const box = $('notice');
    box.textContent = text;
    box.style.display = 'block';
  }

  // Browsers start sound only after a gesture: every audio context the game
  // makes is resumed on the first touch, click or key, and paused while the
  // page is hidden.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    const Tracked = function (...args) {
      const context = new NativeAudioContext(...args);
      audioContexts.push(context);
      return context;
    };
    Tracked.prototype = NativeAudioContext.prototype;
    window.AudioContext = window.webkitAudioContext = Tracked;
  }
  let gestured = false;
  function resumeAudio() {
    gestured = true;
    if (document.visibilityState !== 'visible') return;
    for (const c of audioContexts) if (c.state === 'suspended') c.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) {
    document.addEventListener(type, resumeAudio, {capture: true, passive: true});
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      for (const c of audioContexts) if (c.state === 'running') c.suspend();
    } else if (gestured) {
      resumeAudio();
    }
  });

  // No scrolling, pinch or double-tap zoom, or long-press menus while playing.
  for (const type of ['touchmove', 'gesturestart', 'gesturechange', 'dblclick']) {
    document.addEventListener(type, (e) => e.preventDefault(), {passive: false});
  }
  document.addEventListener('contextmenu', (e) => e.preventDefault());

  function setProgress(fraction, text) {
    $('bar').firstElementChild.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text !== undefined) $('status').textContent = text;
  }

  window.Module = {
    canvas: $('canvas'),
    arguments: argumentsFromAddress(),
    print(line) {
      state.output.push(line);
      console.log(line);
    },
    printErr(line) {
      state.output.push(line);
      console.warn(line);
    },
    // Emscripten reports downloads as "Downloading data... (done/total)".
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) setProgress(Number(m[1]) / Number(m[2]), 'Loading…');
      else if (text) setProgress(1, 'Starting…');
    },
    preRun: [() => {
      // Test hook: files to place before the game starts (a script, say).
      const files = window.kestrovaFiles || {};
      for (const path of Object.keys(files)) {
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
        FS.writeFile(path, files[path]);
      }
    }],
    onFirstFrame() {
      state.firstFrameMs = performance.now();
      $('loading').style.display = 'none';
      $('canvas').focus();
    },
    onStorageRefused(why) {
      state.storageRefused = why;
      showNotice('This browser is not keeping saved games here (private browsing or no space left): ' +
                 'you can play, but progress will be lost when the page closes.');
    },
    onProfileWritten(latencyMs) {
      state.profileWrites++;
      state.writeLatencyMs.push(latencyMs);
    },
    onExit(status) { state.exitStatus = status; },
    onAbort(what) {
      showNotice('The game stopped: ' + what);
    },
  };

  if ('serviceWorker' in navigator && new URLSearchParams(location.search).get('sw') !== '0') {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }
})();
