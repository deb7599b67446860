// The page around the game: launch options from the address, the loading
// bar, sound after the first touch, a page that neither scrolls nor zooms,
// the offline cache, what a player can do when something fails (no WebGL 2,
// a lost graphics context, refused storage), the prompt to hold the phone
// upright, and the hooks the browser tests read (window.kestrova).
(function () {
  'use strict';
  const state = window.kestrova = {
    output: [],            // every line the game printed (events go here with events=/dev/stdout)
    firstFrameMs: null,    // performance.now() at the first drawn frame
    storageRefused: null,  // why progress cannot be kept, when it cannot
    profileWrites: 0,      // write-backs of the profile folder to the browser's storage
    writeLatencyMs: [],    // of each: from the oldest commit it carried to written
    exitStatus: null,
    problem: null,         // the failure the page shows instead of the game, if any
    contextLosses: 0,      // graphics contexts lost, and given back and drawn with again
    contextRestores: 0,
    persistAsked: null,    // the answer of navigator.storage.persist(), once asked
    gameScriptLoaded: false,
    audioStates: () => audioContexts.map((c) => c.state),
    screenDensity: window.devicePixelRatio || 1,
    // The game's auto quality caps the canvas's density on a slow
    // high-density screen (0: the screen's own). The runtime sizes the canvas
    // from devicePixelRatio on each resize; the browser lets a page replace it.
    setDensityCap(cap) {
      const want = cap > 0 ? Math.min(state.screenDensity, cap) : state.screenDensity;
      if (window.devicePixelRatio === want) return;
      window.devicePixelRatio = want;
      window.dispatchEvent(new Event('resize'));
    },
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

  // The notice sits above the game, never over it, and goes when dismissed.
  // The game is told that its canvas changed size either way.
  function showNotice(text) {
    const box = $('notice');
    box.querySelector('span').textContent = text;
    box.style.display = 'flex';
    window.dispatchEvent(new Event('resize'));
  }
  function hideNotice() {
    $('notice').style.display = 'none';
    window.dispatchEvent(new Event('resize'));
  }
  $('notice').querySelector('button').addEventListener('click', hideNotice);

  // A failure the player can act on, in place of the game: what is wrong,
  // what to try, and a button when one helps.
  function showProblem(title, text, tips, action) {
    state.problem = title;
    const box = $('problem');
    box.querySelector('h2').textContent = title;
    box.querySelector('p').textContent = text;
    box.querySelector('ul').replaceChildren(...tips.map((t) => {
      const li = document.createElement('li');
      li.textContent = t;
      return li;
    }));
    const button = box.querySelector('button');
    button.hidden = !action;
    if (action) {
      button.textContent = action.label;
      button.onclick = action.run;
    }
    $('loading').style.display = 'none';
    box.style.display = 'flex';
  }
  function hideProblem() {
    state.problem = null;
    $('problem').style.display = 'none';
  }

  function hasWebGL2() {
    try {
      const gl = document.createElement('canvas').getContext('webgl2');
      if (!gl) return false;
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();  // the probe's context is not needed any more
      return true;
    } catch (e) {
      return false;
    }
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
      if (window.kestrovaOnLine) window.kestrovaOnLine(line);  // test hook
      console.log(line);
    },
    // The game's log lines carry their level; the rest is the runtime's.
    printErr(line) {
      state.output.push(line);
      if (window.kestrovaOnLine) window.kestrovaOnLine(line);
      if (line.startsWith('[info] ')) console.info(line);
      else if (line.startsWith('[error] ')) console.error(line);
      else console.warn(line);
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
      if (state.profileWrites === 1) askToPersist();
    },
    onExit(status) {
      state.exitStatus = status;
      if (status !== 0) {
        const last = state.output.filter((l) => l.startsWith('[error] ')).pop() || 'exit status ' + status;
        showProblem('The game could not start', last.replace(/^\[error\] /, ''),
                    ['Reload the page; your saved progress is kept.'], {label: 'Reload', run: () => location.reload()});
      }
    },
    onAbort(what) {
      showProblem('The game stopped', String(what), ['Reload the page; your saved progress is kept.'],
                  {label: 'Reload', run: () => location.reload()});
    },
  };

  // Once progress has been saved, ask the browser to keep the saves when it
  // runs short of space (it may say no; nothing changes then).
  function askToPersist() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted()
      .then((already) => already || navigator.storage.persist())
      .then((kept) => { state.persistAsked = kept; })
      .catch(() => { state.persistAsked = false; });
  }

  // A lost graphics context (the GPU was reset, or the browser reclaimed it)
  // is asked back; when it returns the game rebuilds its GPU state and draws
  // on. If that fails, a reload starts it again: progress is already saved.
  function watchContext(canvas) {
    canvas.addEventListener('webglcontextlost', (e) => {
      e.preventDefault();
      state.contextLosses++;
      if (Module.kestrovaWriteProfileNow) Module.kestrovaWriteProfileNow();
      showProblem('The graphics were interrupted',
                  'The browser took the game\'s graphics away (the device may have been busy or short of memory). ' +
                  'Your progress is saved.',
                  ['Wait a moment: the game goes on by itself when the graphics come back.',
                   'Or reload the page.'],
                  {label: 'Reload', run: () => location.reload()});
    });
    canvas.addEventListener('webglcontextrestored', () => {
      if (Module._kestrova_restore_gpu && Module._kestrova_restore_gpu()) {
        state.contextRestores++;
        hideProblem();
      } else {
        showProblem('The graphics could not be restarted', 'Your progress is saved; a reload starts the game again.',
                    [], {label: 'Reload', run: () => location.reload()});
      }
    });
  }
  watchContext($('canvas'));

  // Held sideways on a phone the page asks to turn it (index.html's media
  // query) and the game is paused as if the page had lost the focus.
  const sideways = window.matchMedia('(orientation: landscape) and (max-height: 600px), ' +
                                     '(orientation: landscape) and (pointer: coarse)');
  sideways.addEventListener('change', () => window.dispatchEvent(new Event(sideways.matches ? 'blur' : 'focus')));

  function loadGame() {
    state.gameScriptLoaded = true;
    const script = document.createElement('script');
    script.src = 'kestrova.js';
    script.async = true;
    document.body.appendChild(script);
  }

  // The offline cache. On a first visit the game's files are loaded through
  // the service worker, which keeps what it passes on, so they are
  // downloaded once; later visits are served from its cache.
  function startWithServiceWorker() {
    const worker = navigator.serviceWorker;
    if (worker.controller) {
      worker.register('sw.js').catch(() => {});
      loadGame();
      return;
    }
    let started = false;
    const start = () => {
      if (started) return;
      started = true;
      loadGame();
    };
    worker.addEventListener('controllerchange', start);
    setTimeout(start, 4000);  // a worker that never takes over must not hold the game back
    worker.register('sw.js').catch(start);
  }

  if (!hasWebGL2()) {
    showProblem('This browser cannot show the game',
                'The game draws with WebGL 2, which this browser does not offer or has switched off.',
                ['Update the browser, or open the game in a recent Chrome, Edge, Firefox or Safari.',
                 'Turn on hardware acceleration (graphics acceleration) in the browser\'s settings.',
                 'On an older phone or computer, try another device.']);
    return;
  }
  if ('serviceWorker' in navigator && new URLSearchParams(location.search).get('sw') !== '0') {
    startWithServiceWorker();
  } else {
    loadGame();
  }
})();
