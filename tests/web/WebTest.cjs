// The browser build in a real, headless Chromium driven by Playwright:
//   node tests/web/WebTest.cjs [build-web]
// Serves the build folder on 127.0.0.1 and checks that the page draws its
// first frame, that a held touch swings the car into the oncoming lane and
// a release brings it back, that the picture is not blank, that progress
// survives a reload (and that a browser refusing storage still plays), that
// sound waits for the first touch, and that a second visit starts offline.
// Prints one line per check and a closing "N passed, N failed".
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const {execFileSync} = require('child_process');

const BUILD = path.resolve(process.argv[2] || 'build-web');
const CACHE = process.env.KESTROVA_WEB_CACHE ||
  path.join(process.env.XDG_CACHE_HOME || path.join(require('os').homedir(), '.cache'), 'kestrova-web');
const {chromium} = require(path.join(CACHE, 'node', 'node_modules', 'playwright-core'));
const SCREENSHOT = process.env.KESTROVA_WEB_SCREENSHOT || path.join(BUILD, 'web-test.png');
const FRAME_TIMEOUT_MS = 90000;
const LANE_TIMEOUT_MS = 120000;

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.KESTROVA_CHROMIUM) return process.env.KESTROVA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], {encoding: 'utf8'}).trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/install-web-deps installs it; KESTROVA_CHROMIUM names another)');
}

// A script that dumps the race state every quarter second of game time.
const DUMPS = Array.from({length: 800}, () => 'wait 0.25\ndump\n').join('');

async function openGame(context, query, files) {
  const page = await context.newPage();
  await page.addInitScript((f) => { window.kestrovaFiles = f; }, files || {});
  await page.goto(`${context.base}/index.html?${query}`);
  await page.waitForFunction(() => window.kestrova && window.kestrova.firstFrameMs !== null, null,
                             {timeout: FRAME_TIMEOUT_MS});
  // A scripted run steps 1/60 s of game time a frame: the lowest quality
  // keeps software rendering quick enough for the race to move on.
  if (query.includes('script=')) await page.evaluate(() => Module._kestrova_set_quality(0));
  return page;
}

async function states(page) {
  return page.evaluate(() => window.kestrova.output.filter((l) => l.startsWith('{'))
    .map((l) => JSON.parse(l)).filter((e) => e.event === 'state'));
}

async function waitForState(page, after, test, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = (await states(page)).slice(after).find(test);
    if (found) return found;
    if (Date.now() > end) throw new Error('timed out waiting for a race state');
    await page.waitForTimeout(100);
  }
}

// Distinct colours and brightness spread of a PNG, decoded by the page itself.
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + b64;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let sum = 0, sum2 = 0, n = 0;
    for (let i = 0; i < d.length; i += 4 * 7) {
      colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
      const y = 0.3 * d[i] + 0.59 * d[i + 1] + 0.11 * d[i + 2];
      sum += y; sum2 += y * y; n++;
    }
    return {colours: colours.size, spread: Math.sqrt(sum2 / n - (sum / n) ** 2)};
  }, png.toString('base64'));
}

const checks = [];
function check(name, fn) { checks.push({name, fn}); }

check('the page draws its first frame, full screen at the phone\'s pixel density', async (browser) => {
  // A phone-sized screen with two pixels per CSS pixel.
  const context = await newContext(browser, {viewport: {width: 390, height: 844}, deviceScaleFactor: 2});
  const page = await openGame(context, 'level=1&seed=1&sw=0');
  await page.mouse.wheel(0, 400);
  const got = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return {ms: window.kestrova.firstFrameMs, w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight,
            scrolled: window.scrollY, loader: getComputedStyle(document.getElementById('loading')).display};
  });
  await context.close();
  if (got.loader !== 'none') throw new Error('the loading screen is still up');
  if (got.cssW !== 390 || got.cssH !== 844) throw new Error(`canvas ${got.cssW}x${got.cssH} CSS pixels, not the screen`);
  if (got.w !== 780 || got.h !== 1688) throw new Error(`canvas ${got.w}x${got.h} pixels: the density is ignored`);
  if (got.scrolled !== 0) throw new Error('the page scrolls');
  return `first frame ${(got.ms / 1000).toFixed(2)} s after navigation, ${got.w}x${got.h} pixels`;
});

check('a tap on the start screen\'s button lands on it at the phone\'s pixel density', async (browser) => {
  const context = await newContext(browser, {viewport: {width: 390, height: 844}, deviceScaleFactor: 2});
  const page = await openGame(context, 'sw=0&events=/dev/stdout');
  const scenes = () => page.evaluate(() => window.kestrova.output.filter((l) => l.includes('"event":"scene"')).length);
  await page.waitForTimeout(1500);
  const before = await scenes();
  // The Play button sits across the middle, four fifths of the way down.
  await page.touchscreen.tap(195, Math.round(844 * 0.79));
  await page.waitForFunction((n) => window.kestrova.output.filter((l) => l.includes('"event":"scene"')).length > n,
                             before, {timeout: LANE_TIMEOUT_MS});
  const last = await page.evaluate(() => window.kestrova.output.filter((l) => l.includes('"event":"scene"')).pop());
  await context.close();
  return `tapped into ${JSON.parse(last).name}`;
});

check('a held touch swings the car into the oncoming lane and a release brings it back', async (browser) => {
  const context = await newContext(browser);
  const page = await openGame(context, 'level=1&seed=1&sw=0&events=/dev/stdout&script=/tmp/dumps.txt',
                              {'/tmp/dumps.txt': DUMPS});
  // Untouched, the car keeps to its own lane.
  const before = await waitForState(page, 0, (s) => s.speed > 5, LANE_TIMEOUT_MS);
  const untouched = await states(page);
  if (untouched.some((s) => s.lane !== 'Right' || s.x < 0)) throw new Error('the car left its lane untouched');
  const cdp = await context.newCDPSession(page);
  const point = [{x: 270, y: 600}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point});
  const pressedAt = untouched.length;
  const out = await waitForState(page, pressedAt, (s) => s.lane === 'Left' && s.x < 0, LANE_TIMEOUT_MS);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  const releasedAt = (await states(page)).length;
  const back = await waitForState(page, releasedAt, (s) => s.lane === 'Right' && s.x > 1, LANE_TIMEOUT_MS);
  await page.screenshot({path: SCREENSHOT});
  await context.close();
  return `x ${before.x.toFixed(1)} -> ${out.x.toFixed(1)} held -> ${back.x.toFixed(1)} released`;
});

check('the picture is not blank', async (browser) => {
  const context = await newContext(browser);
  const page = await openGame(context, 'level=1&seed=1&sw=0');
  await page.waitForTimeout(1500);
  const png = await page.screenshot();
  fs.writeFileSync(SCREENSHOT.replace(/\.png$/, '-race.png'), png);
  const stats = await pictureStats(page, png);
  await context.close();
  if (stats.colours < 20 || stats.spread < 8) throw new Error(`looks blank: ${JSON.stringify(stats)}`);
  return `${stats.colours} colours, brightness spread ${stats.spread.toFixed(1)}`;
});

check('progress is still there after a reload', async (browser) => {
  const context = await newContext(browser);
  const files = {'/tmp/dumps.txt': DUMPS};
  const levelOf = async (page) => (await waitForState(page, 0, () => true, LANE_TIMEOUT_MS)).level;
  // A fresh profile races the first level.
  const fresh = await openGame(context, 'sw=0&events=/dev/stdout&script=/tmp/dumps.txt', files);
  const first = await levelOf(fresh);
  await fresh.close();
  const page = await openGame(context, 'level=3&sw=0&events=/dev/stdout&script=/tmp/dumps.txt', files);
  const chosen = await levelOf(page);
  if (chosen === first) throw new Error('level 3 races like a fresh profile: the check would prove nothing');
  await page.waitForFunction(() => window.kestrova.profileWrites > 0, null, {timeout: 5000});
  const latency = await page.evaluate(() => Math.max(...window.kestrova.writeLatencyMs));
  await page.goto(`${context.base}/index.html?sw=0&events=/dev/stdout&script=/tmp/dumps.txt`);
  await page.waitForFunction(() => window.kestrova && window.kestrova.firstFrameMs !== null, null,
                             {timeout: FRAME_TIMEOUT_MS});
  const reloaded = await levelOf(page);
  await context.close();
  if (reloaded !== chosen) throw new Error(`after the reload level ${reloaded}, not ${chosen}`);
  return `level ${chosen} kept (a fresh profile races level ${first}); commit to written ${latency.toFixed(0)} ms`;
});

check('progress survives a killed browser', async () => {
  // Chromium of our own with a profile folder on disk, killed outright (no
  // page hide, no clean shutdown), then restarted.
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'kestrova-web-'));
  const files = {'/tmp/dumps.txt': DUMPS};
  try {
    let {browser, child} = await startOwnChromium(profile);
    let page = await openGame(defaultContext(browser), 'level=3&sw=0&events=/dev/stdout&script=/tmp/dumps.txt', files);
    const chosen = (await waitForState(page, 0, () => true, LANE_TIMEOUT_MS)).level;
    // Killed as soon as the page has written the change back: nothing may be lost.
    await page.waitForFunction(() => window.kestrova.profileWrites > 0, null, {timeout: 10000});
    child.kill('SIGKILL');
    await new Promise((r) => child.once('exit', r));
    ({browser, child} = await startOwnChromium(profile));
    page = await openGame(defaultContext(browser), 'sw=0&events=/dev/stdout&script=/tmp/dumps.txt', files);
    const after = (await waitForState(page, 0, () => true, LANE_TIMEOUT_MS)).level;
    child.kill('SIGKILL');
    await new Promise((r) => child.once('exit', r));
    if (after !== chosen) throw new Error(`after the kill level ${after}, not ${chosen}`);
    return `level ${chosen} kept`;
  } finally {
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5});
  }
});

check('a browser that refuses storage plays on and says so', async (browser) => {
  const context = await newContext(browser);
  await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', {value: undefined}));
  const page = await openGame(context, 'level=1&sw=0');
  const why = await page.evaluate(() => window.kestrova.storageRefused);
  const shown = await page.evaluate(() => getComputedStyle(document.getElementById('notice')).display !== 'none');
  await context.close();
  if (!why || !shown) throw new Error('no notice that progress will not be kept');
  return `notice shown (${why})`;
});

check('sound starts with the first touch', async (browser) => {
  const context = await newContext(browser);
  // Headless Chromium plays sound without a gesture; a phone's browser does
  // not: its audio contexts start suspended, as here.
  await context.addInitScript(() => {
    const Native = window.AudioContext;
    window.AudioContext = function (...args) {
      const c = new Native(...args);
      c.suspend();
      return c;
    };
    window.AudioContext.prototype = Native.prototype;
  });
  const page = await openGame(context, 'level=1&seed=1&sw=0');
  await page.waitForTimeout(500);
  const before = await page.evaluate(() => window.kestrova.audioStates());
  await page.touchscreen.tap(270, 600);
  await page.waitForFunction(() => window.kestrova.audioStates().some((s) => s === 'running'), null,
                             {timeout: 5000});
  await context.close();
  if (before.length === 0) throw new Error('the game opened no audio context');
  if (before.some((s) => s === 'running')) throw new Error('audio ran before any gesture');
  return `audio ${before.join(',')} before, running after the tap`;
});

check('a second visit starts offline', async (browser) => {
  const context = await newContext(browser);
  const page = await openGame(context, 'level=1&seed=1');
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    for (const n of names) if (await (await caches.open(n)).match('kestrova.data')) return !!reg.active;
    return false;
  }, null, {timeout: 60000, polling: 500});
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.kestrova && window.kestrova.firstFrameMs !== null, null,
                             {timeout: FRAME_TIMEOUT_MS});
  await context.close();
  return 'started from the cache with the network off';
});

let base = '';
let chromiumArgs = [];

function defaultContext(browser) {
  const context = browser.contexts()[0];
  context.base = base;
  return context;
}

// A Chromium process of our own (Playwright's would not let us kill it
// outright), reached over its debugging port.
async function startOwnChromium(profile) {
  const {spawn} = require('child_process');
  const port = await new Promise((resolve) => {
    const probe = require('net').createServer().listen(0, '127.0.0.1', () => {
      const p = probe.address().port;
      probe.close(() => resolve(p));
    });
  });
  const child = spawn(findChromium(), [...chromiumArgs, `--user-data-dir=${profile}`, `--remote-debugging-port=${port}`,
                                       '--remote-debugging-address=127.0.0.1', '--window-size=540,960', 'about:blank'],
                      {stdio: 'ignore'});
  const end = Date.now() + 30000;
  for (;;) {
    try {
      return {browser: await chromium.connectOverCDP(`http://127.0.0.1:${port}`), child};
    } catch (e) {
      if (Date.now() > end) throw e;
      await new Promise((r) => setTimeout(r, 200));
    }
  }
}
async function newContext(browser, options) {
  const context = await browser.newContext({viewport: {width: 540, height: 960}, hasTouch: true, ...options});
  context.base = base;
  return context;
}

async function main() {
  for (const f of ['index.html', 'kestrova.js', 'kestrova.wasm', 'kestrova.data', 'sw.js']) {
    if (!fs.existsSync(path.join(BUILD, f))) throw new Error(`${BUILD}/${f} is missing: run make web`);
  }
  const server = await serve(BUILD);
  base = `http://127.0.0.1:${server.address().port}`;
  const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-quic', '--no-first-run', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  chromiumArgs = args;
  const browser = await chromium.launch({executablePath: findChromium(), args});
  const only = process.env.KESTROVA_WEB_ONLY;
  let passed = 0, failed = 0;
  for (const c of checks) {
    if (only && !c.name.includes(only)) continue;
    const start = Date.now();
    try {
      const note = await c.fn(browser);
      passed++;
      console.log(`ok   ${c.name} (${note}; ${((Date.now() - start) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed++;
      console.log(`FAIL ${c.name}: ${e.message.split('\n')[0]}`);
    }
  }
  await browser.close();
  server.close();
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.log(`web-test: ${e.message}`);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
