// The browser build in a real, headless Chromium driven by Playwright:
//   node tests/web/WebTest.cjs [build-web]
// Serves the build folder on 127.0.0.1 and checks that the page draws its
// first frame, that a held touch swings the car into the oncoming lane and
// a release brings it back, that the picture is not blank, that progress
// survives a reload (and that a browser refusing storage still plays), that
// sound waits for the first touch, and that a second visit starts offline
// after one download. Then what a phone player meets: at 360x640 and 390x844
// every button of the flow is on screen and takes a tap there, the settings
// and the pause panel draw like the desktop's picture of the same frame, a
// browser without WebGL 2 gets a message, a lost graphics context comes back,
// refused storage leaves the Level button tappable, a phone held sideways is
// asked to turn, a garage left alone draws nothing until the pointer moves,
// and the console stays quiet.
// Prints one line per check and a closing "N passed, N failed"; a check that
// fails only for a known reason named in KNOWN prints "KNOWN" and does not
// fail the run.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const {execFileSync} = require('child_process');

const BUILD = path.resolve(process.argv[2] || 'build-web');
const Chromium = require('./Chromium.cjs');
const {chromium, findChromium} = Chromium;
const SCREENSHOT = process.env.KESTROVA_WEB_SCREENSHOT || path.join(BUILD, 'web-test.png');
const FRAME_TIMEOUT_MS = 90000;
const LANE_TIMEOUT_MS = 120000;

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

const served = new Map();  // file name -> requests served in full

function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    served.set(path.basename(name), (served.get(path.basename(name)) || 0) + 1);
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

// Failures with a known cause outside the page (a game panel's layout):
// printed, not counted as failed.
// (none now: the wreck panel, once listed here, fits 360x640).
const KNOWN = [];
class KnownFailure extends Error {}

const PHONES = [
  {name: '360x640', viewport: {width: 360, height: 640}, deviceScaleFactor: 2},
  {name: '390x844', viewport: {width: 390, height: 844}, deviceScaleFactor: 3},
];

// The flow from the start screen to a wrecked car, stopping (a `shot`) at
// each screen; the buttons each stop must show.
const FLOW = [
  ['start', 'waitfor loginBtn 30\nwait 1.5', ['loginBtn']],
  ['missions', 'tap loginBtn\nwaitfor closeBtn 30\nwait 0.6', ['closeBtn', 'adBtn']],
  ['garage', 'tap closeBtn\nwaitfor StartBtn 30\nwait 0.6', ['StartBtn', 'settingBtn', 'missionBtn']],
  ['settings', 'tap settingBtn\nwaitfor SettingPanel 30\nwait 0.8',
   ['qualityAuto', 'qualityLow', 'qualityHigh', 'nameSettingBtn', 'closeBtn']],
  ['race', 'tap closeBtn\nwait 0.5\ntap StartBtn\nwaitfor pauseBtn 60\nwait 2', ['pauseBtn']],
  ['pause', 'tap pauseBtn\nwait 0.8', ['continueBtn', 'PausePanel/Content/restartBtn', 'PausePanel/Content/menuBtn']],
];
// The wreck: a finger held down keeps the car in the oncoming lane until
// the traffic scraps it (some 11 s of racing), then the panel's buttons rise.
FLOW.push(['wreck', 'tap continueBtn\nwait 0.3\npress\nwaitfor FailedPanel/Content/ReviveDial/continueBtn 90\nrelease\nwait 3.5',
           ['FailedPanel/Content/ReviveDial/continueBtn', 'FailedPanel/restartBtn', 'FailedPanel/menuBtn']]);
const flowScript = (dir) => FLOW.map(([stop, steps]) => `${steps}\nshot ${dir}/${stop}.png`).join('\n') + '\nwait 600\n';

// Opens the flow and calls `atStop(stop, buttons)` at each stop with the
// game held still; the stop's picture is then in the page's files.
async function walkFlow(context, atStop, query, until) {
  const page = await context.newPage();
  await page.addInitScript(([f]) => {
    window.kestrovaFiles = f;
    window.kestrovaOnLine = (line) => {
      const m = /screenshot at .*\/(\w+)\.png$/.exec(line);
      if (m) { Module.pauseMainLoop(); window.kestrovaStop = m[1]; }
    };
  }, [{'/tmp/flow.txt': flowScript('/tmp/flow'), '/tmp/flow/.keep': ''}]);
  await page.goto(`${context.base}/index.html?sw=0&seed=1&scene=MainMenu&events=/dev/stdout&script=/tmp/flow.txt&${query || ''}`);
  await page.waitForFunction(() => window.kestrova && window.kestrova.firstFrameMs !== null, null, {timeout: FRAME_TIMEOUT_MS});
  for (const [stop, , buttons] of FLOW) {
    await page.waitForFunction((s) => window.kestrovaStop === s ||
      window.kestrova.output.some((l) => l.includes('"event":"scriptError"')), stop,
    {timeout: stop === 'wreck' ? 120000 : LANE_TIMEOUT_MS, polling: 20})
      .catch(() => {});
    const error = await page.evaluate(() => window.kestrova.output.find((l) => l.includes('"event":"scriptError"')));
    if (await page.evaluate((s) => window.kestrovaStop !== s, stop)) throw new Error(`the flow did not reach "${stop}"`);
    if (error) throw new Error(`the flow stopped before "${stop}": ${JSON.parse(error).reason}`);
    await atStop(page, stop, buttons);
    await page.evaluate(() => { window.kestrovaStop = null; Module.resumeMainLoop(); });
    if (stop === until) break;
  }
  return page;
}

// Where a button is, in CSS pixels, and whether a tap at its centre would
// press it (nothing of the page over it, nothing of the game in front).
async function buttonState(page, name) {
  return page.evaluate((n) => {
    const box = ccall('kestrova_element_box', 'string', ['string'], [n]);
    if (!box) return {name: n, missing: true};
    const [x0, y0, x1, y1] = box.split(' ').slice(0, 4).map(Number);
    const path = box.split(' ').slice(4).join(' ');
    const canvas = Module.canvas;
    const r = canvas.getBoundingClientRect();
    const k = r.width / canvas.width;
    const css = {x0: r.left + x0 * k, y0: r.top + y0 * k, x1: r.left + x1 * k, y1: r.top + y1 * k};
    const onScreen = css.x0 >= -1 && css.y0 >= -1 && css.x1 <= innerWidth + 1 && css.y1 <= innerHeight + 1;
    // The middle of the part that is on screen.
    const cx = (Math.max(x0, 0) + Math.min(x1, canvas.width)) / 2, cy = (Math.max(y0, 0) + Math.min(y1, canvas.height)) / 2;
    const hit = ccall('kestrova_element_at', 'string', ['number', 'number'], [cx, cy]);
    const over = document.elementFromPoint(r.left + cx * k, r.top + cy * k);
    return {name: n, path, css, onScreen, hits: hit === path, hit, coveredBy: over === canvas ? null : (over && (over.id || over.tagName))};
  }, name);
}

function describe(b) {
  if (b.missing) return `${b.name}: not shown`;
  const where = `${b.css.x0.toFixed(0)},${b.css.y0.toFixed(0)}-${b.css.x1.toFixed(0)},${b.css.y1.toFixed(0)}`;
  if (!b.onScreen) return `${b.path}: off screen (${where})`;
  if (b.coveredBy) return `${b.path}: covered by the page's ${b.coveredBy}`;
  if (!b.hits) return `${b.path}: a tap there hits ${b.hit || 'nothing'}`;
  return '';
}

async function readPicture(page, file) {
  return Buffer.from(await page.evaluate((f) => {
    const d = FS.readFile(f);
    let s = '';
    for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
    return btoa(s);
  }, file), 'base64');
}

// The mean luminance difference of two PNGs inside each box (canvas pixels
// of `a`), decoded by the page. A picture drawn at a lower density (auto
// quality caps it on a slow screen) is scaled up to the other's size first;
// `scaled` says so. Pictures of other shapes are not compared.
async function boxDifferences(page, a, b, boxes) {
  return page.evaluate(async ([pa, pb, bx]) => {
    const decode = async (b64) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + b64;
      await image.decode();
      return image;
    };
    const pixels = (image, w, h) => {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(image, 0, 0, w, h);
      return {w, h, d: g.getImageData(0, 0, w, h).data};
    };
    const [ia, ib] = [await decode(pa), await decode(pb)];
    const k = ib.width / ia.width;
    if (Math.abs(ia.height * k - ib.height) > 1) return {sizes: `${ia.width}x${ia.height} and ${ib.width}x${ib.height}`};
    const [A, B] = [pixels(ia, ib.width, ib.height), pixels(ib, ib.width, ib.height)];
    const scaled = k !== 1 ? `${ia.width}x${ia.height}` : null;
    bx = bx.map(([name, ...box]) => [name, ...box.map((v) => v * k)]);
    const y = (d, i) => 0.3 * d[i] + 0.59 * d[i + 1] + 0.11 * d[i + 2];
    return {boxes: bx.map(([name, x0, y0, x1, y1]) => {
      let sum = 0, n = 0;
      for (let yy = Math.max(0, Math.floor(y0)); yy < Math.min(A.h, y1); yy++) {
        for (let xx = Math.max(0, Math.floor(x0)); xx < Math.min(A.w, x1); xx++) {
          const i = (yy * A.w + xx) * 4;
          sum += Math.abs(y(A.d, i) - y(B.d, i));
          n++;
        }
      }
      return [name, n ? sum / n : 0];
    }), scaled};
  }, [a.toString('base64'), b.toString('base64'), boxes]);
}

// The desktop build's pictures of the same flow at the same pixel size.
function desktopPictures(width, height, dir) {
  const exe = path.join(BUILD, '..', 'build', 'kestrova');
  if (!fs.existsSync(exe)) return null;
  fs.mkdirSync(dir, {recursive: true});
  const script = path.join(dir, 'flow.txt');
  fs.writeFileSync(script, flowScript(dir).replace('wait 600', 'end'));
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'kestrova-desk-'));
  try {
    execFileSync('xvfb-run', ['-a', exe, '--size', `${width}x${height}`, '--seed', '1', '--scene', 'MainMenu',
                              '--profile', profile, '--script', script], {stdio: 'ignore', timeout: 240000});
  } catch (e) { /* the pictures taken are what counts */ }
  fs.rmSync(profile, {recursive: true, force: true});
  return dir;
}

// The pictures and button boxes (canvas pixels) of the panels the desktop
// comparison looks at, kept from a walk of the flow: phone -> stop -> {png, boxes}.
const panelShots = {};
const COMPARED = ['settings', 'pause'];

async function keepPanel(page, phone, stop, buttons) {
  const boxes = [];
  for (const name of buttons) {
    const box = await page.evaluate((n) => ccall('kestrova_element_box', 'string', ['string'], [n]), name);
    if (box) boxes.push([name, ...box.split(' ').slice(0, 4).map(Number)]);
  }
  const png = await readPicture(page, `/tmp/flow/${stop}.png`);
  (panelShots[phone.name] = panelShots[phone.name] || {})[stop] = {png, boxes};
  fs.writeFileSync(path.join(BUILD, `web-test-${stop}-${phone.name}.png`), png);
}

for (const phone of PHONES) {
  check(`every button of the flow is on screen and takes a tap there at ${phone.name}`, async (browser) => {
    const context = await newContext(browser, {viewport: phone.viewport, deviceScaleFactor: phone.deviceScaleFactor});
    const problems = [];
    let seen = 0;
    await walkFlow(context, async (p, stop, buttons) => {
      for (const name of buttons) {
        const problem = describe(await buttonState(p, name));
        seen++;
        if (problem) problems.push(`${stop}: ${problem}`);
      }
      if (COMPARED.includes(stop) || stop === 'wreck') await keepPanel(p, phone, stop, buttons);
    });
    await context.close();
    const known = KNOWN.filter((k) => k.where === phone.name);
    const unknown = problems.filter((p) => !known.some((k) => k.what.test(p)));
    if (unknown.length) throw new Error(unknown.join('; '));
    if (problems.length) throw new KnownFailure(`${problems.join('; ')} -- ${known.map((k) => k.why).join('; ')}`);
    return `${seen} buttons at ${FLOW.length} stops`;
  });
}

check('the settings and the pause panel draw like the desktop\'s picture of the same frame', async (browser) => {
  const phone = PHONES[1];
  const w = phone.viewport.width * phone.deviceScaleFactor, h = phone.viewport.height * phone.deviceScaleFactor;
  const dir = desktopPictures(w, h, path.join(BUILD, 'web-test-desktop'));
  if (!dir) throw new Error('no desktop build (build/kestrova) to compare with: run make build');
  const context = await newContext(browser, {viewport: phone.viewport, deviceScaleFactor: phone.deviceScaleFactor});
  if (!panelShots[phone.name]) {
    await walkFlow(context, async (p, stop, buttons) => {
      if (COMPARED.includes(stop)) await keepPanel(p, phone, stop, buttons);
    }, '', 'pause');
  }
  const page = await context.newPage();
  const worst = [];
  const scaled = [];
  for (const stop of COMPARED) {
    const desk = path.join(dir, `${stop}.png`);
    if (!fs.existsSync(desk)) throw new Error(`the desktop run took no picture of ${stop}`);
    const {png, boxes} = panelShots[phone.name][stop];
    const got = await boxDifferences(page, png, fs.readFileSync(desk), boxes);
    if (got.sizes) throw new Error(`pictures of ${stop} differ in shape: ${got.sizes}`);
    if (got.scaled) scaled.push(`${stop} drawn at ${got.scaled}`);
    for (const [name, d] of got.boxes) worst.push([`${stop}/${name}`, d]);
  }
  await context.close();
  worst.sort((a, b) => b[1] - a[1]);
  const bad = worst.filter(([, d]) => d > 20);
  const summary = worst.slice(0, 3).map(([n, d]) => `${n} ${d.toFixed(1)}`).join(', ');
  if (bad.length) throw new Error(`buttons drawn unlike the desktop (mean difference out of 255): ${bad.map(([n, d]) => `${n} ${d.toFixed(0)}`).join(', ')}`);
  const note = scaled.length ? ` (auto quality had capped the density: ${scaled.join(', ')}; scaled up)` : '';
  return `${worst.length} buttons; largest mean differences inside one: ${summary}${note}`;
});

check('a browser without WebGL 2 says what is missing and what to try', async (browser) => {
  const context = await newContext(browser);
  await context.addInitScript(() => {
    const native = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return type === 'webgl2' ? null : native.call(this, type, ...rest);
    };
  });
  const page = await context.newPage();
  await page.goto(`${context.base}/index.html?sw=0`);
  await page.waitForFunction(() => window.kestrova && window.kestrova.problem, null, {timeout: 10000});
  const got = await page.evaluate(() => ({text: document.getElementById('problem').innerText, loaded: window.kestrova.gameScriptLoaded,
                                         shown: getComputedStyle(document.getElementById('problem')).display !== 'none'}));
  await page.screenshot({path: path.join(BUILD, 'web-test-no-webgl2.png')});
  await context.close();
  if (!got.shown || !/WebGL 2/.test(got.text) || !/Try|Update|Turn on/i.test(got.text)) throw new Error(`message: ${got.text}`);
  if (got.loaded) throw new Error('the game was loaded anyway');
  return 'message shown, game not loaded';
});

check('a lost graphics context is asked back and the game draws on when it returns', async (browser) => {
  const context = await newContext(browser, {viewport: {width: 390, height: 844}, deviceScaleFactor: 2});
  const page = await openGame(context, 'level=1&seed=1&sw=0');
  await page.evaluate(() => { window.lose = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context'); window.lose.loseContext(); });
  await page.waitForFunction(() => window.kestrova.problem !== null, null, {timeout: 10000});
  await page.screenshot({path: path.join(BUILD, 'web-test-context-lost.png')});
  await page.evaluate(() => window.lose.restoreContext());
  await page.waitForFunction(() => window.kestrova.contextRestores > 0 || window.kestrova.problem === 'The graphics could not be restarted',
                             null, {timeout: 20000});
  await page.waitForTimeout(1500);
  const png = await page.screenshot();
  fs.writeFileSync(path.join(BUILD, 'web-test-context-restored.png'), png);
  const stats = await pictureStats(page, png);
  const got = await page.evaluate(() => ({problem: window.kestrova.problem, restores: window.kestrova.contextRestores,
                                         why: window.kestrova.output.filter((l) => l.startsWith('[error] ')).pop()}));
  await context.close();
  if (got.problem || got.restores !== 1) throw new Error(`not restored: ${got.problem} (${got.why})`);
  if (stats.colours < 20 || stats.spread < 8) throw new Error(`blank after the restore: ${JSON.stringify(stats)}`);
  return `drawn again: ${stats.colours} colours`;
});

check('refused storage: the notice covers no button, is dismissed, and the Level button takes a tap', async (browser) => {
  const phone = PHONES[0];
  const context = await newContext(browser, {viewport: phone.viewport, deviceScaleFactor: phone.deviceScaleFactor});
  await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', {value: undefined}));
  const problems = [];
  let dismissed = null;
  const page = await walkFlow(context, async (p, stop, buttons) => {
    if (stop !== 'garage') return;
    for (const name of buttons) {
      const problem = describe(await buttonState(p, name));
      if (problem) problems.push(problem);
    }
    await p.click('#notice button');
    dismissed = await p.evaluate(() => getComputedStyle(document.getElementById('notice')).display === 'none');
  }, '', 'garage');
  const why = await page.evaluate(() => window.kestrova.storageRefused);
  await context.close();
  if (!why) throw new Error('no notice that progress will not be kept');
  if (problems.length) throw new Error(problems.join('; '));
  if (!dismissed) throw new Error('the notice stays after OK');
  return `notice (${why}) above the game, dismissed`;
});

check('a phone held sideways is asked to turn upright', async (browser) => {
  const context = await newContext(browser, {viewport: {width: 844, height: 390}, deviceScaleFactor: 2});
  const page = await openGame(context, 'level=1&seed=1&sw=0');
  const shown = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none' &&
                                           document.getElementById('turn').innerText);
  await page.screenshot({path: path.join(BUILD, 'web-test-landscape.png')});
  await page.setViewportSize({width: 390, height: 844});
  await page.waitForTimeout(300);
  const upright = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display === 'none');
  await context.close();
  if (!shown || !/[Tt]urn/.test(shown)) throw new Error('no prompt to turn the phone');
  if (!upright) throw new Error('the prompt stays upright');
  return `"${shown.trim()}"`;
});

check('the console stays quiet: info as info, no warnings of the game\'s own', async (browser) => {
  const context = await newContext(browser);
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push([m.type(), m.text()]));
  await page.goto(`${context.base}/index.html?sw=0&seed=1`);
  await page.waitForFunction(() => window.kestrova && window.kestrova.firstFrameMs !== null, null, {timeout: FRAME_TIMEOUT_MS});
  await page.touchscreen.tap(270, 600);
  await page.waitForTimeout(3000);
  await context.close();
  const infoAsWarning = lines.filter(([t, l]) => t === 'warning' && l.startsWith('[info] '));
  const debug = lines.filter(([, l]) => /SetNextAdTimeSetCD/.test(l));
  const warnings = lines.filter(([t, l]) => t === 'warning' && !l.startsWith('[info] '));
  if (infoAsWarning.length || debug.length) throw new Error(`${infoAsWarning.length} info lines as warnings, ${debug.length} debug lines`);
  return `${lines.filter(([t]) => t === 'info').length} info lines; warnings: ${warnings.map(([, l]) => l.slice(0, 60)).join(' | ') || 'none'}`;
});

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

check('auto quality\'s density cap keeps the canvas full screen and taps on target', async (browser) => {
  // A 3x phone capped at density 2, as the last rung of auto quality does it.
  const context = await newContext(browser, {viewport: {width: 390, height: 844}, deviceScaleFactor: 3});
  const page = await openGame(context, 'sw=0&events=/dev/stdout');
  const scenes = () => page.evaluate(() => window.kestrova.output.filter((l) => l.includes('"event":"scene"')).length);
  await page.evaluate(() => window.kestrova.setDensityCap(2));
  await page.waitForFunction(() => document.getElementById('canvas').width === 780, null, {timeout: 10000});
  await page.waitForTimeout(500);
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return `${c.width}x${c.height} pixels over ${c.clientWidth}x${c.clientHeight}`;
  });
  if (size !== '780x1688 pixels over 390x844') throw new Error(`capped canvas: ${size}`);
  const before = await scenes();
  await page.touchscreen.tap(195, Math.round(844 * 0.79));
  await page.waitForFunction((n) => window.kestrova.output.filter((l) => l.includes('"event":"scene"')).length > n,
                             before, {timeout: LANE_TIMEOUT_MS});
  await page.evaluate(() => window.kestrova.setDensityCap(0));
  await page.waitForFunction(() => document.getElementById('canvas').width === 1170, null, {timeout: 10000});
  await context.close();
  return `${size}; Play tapped; uncapped: 1170 wide again`;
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

check('a garage left alone draws nothing until the player moves', async (browser) => {
  const context = await newContext(browser);
  await context.addInitScript(() => {
    window.kestrovaDraws = 0;
    const gl = WebGL2RenderingContext.prototype;
    for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
      const native = gl[name];
      gl[name] = function (...args) { window.kestrovaDraws++; return native.apply(this, args); };
    }
  });
  // A new profile's garage: the missions window over it, the level button breathing behind.
  const page = await openGame(context, 'scene=Main&seed=1&sw=0');
  await page.evaluate(() => Module._kestrova_set_quality(0));
  const drawsIn = async (ms) => {
    const before = await page.evaluate(() => window.kestrovaDraws);
    await page.waitForTimeout(ms);
    return (await page.evaluate(() => window.kestrovaDraws)) - before;
  };
  await page.waitForTimeout(9000);  // the breath settles 6 s after the last input
  const still = await drawsIn(2000);
  await page.mouse.move(100, 100);
  await page.mouse.move(120, 110);
  const woken = await drawsIn(1000);
  await context.close();
  if (still !== 0) throw new Error(`the still garage drew ${still} times in 2 s`);
  if (woken === 0) throw new Error('moving the pointer did not wake the garage');
  return `0 draw calls in 2 s left alone, ${woken} in the second after the pointer moved`;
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

check('glyph fields made on a first visit are there on the next', async (browser) => {
  const context = await newContext(browser);
  const FILE = '/profile/cache/glyphs.bin';
  const size = (page) => page.evaluate((f) => (FS.analyzePath(f).exists ? FS.stat(f).size : 0), FILE);
  const page = await openGame(context, 'sw=0');
  // Written after a quiet spell of frames, then copied out with the profile folder.
  await page.waitForFunction((f) => FS.analyzePath(f).exists, FILE, {timeout: 20000});
  const written = await size(page);
  // The write-back the file asked for: under way, or (quick) already done.
  const writes = await page.evaluate(() => window.kestrova.profileWrites);
  await page.waitForFunction((n) => window.kestrova.profileWrites > n, writes, {timeout: 3000}).catch(() => {});
  await page.goto(`${context.base}/index.html?sw=0`);
  await page.waitForFunction(() => window.kestrova && window.kestrova.firstFrameMs !== null, null,
                             {timeout: FRAME_TIMEOUT_MS});
  const kept = await size(page);
  await context.close();
  if (!written || kept !== written) throw new Error(`written ${written} bytes, ${kept} after the reload`);
  return `${written} bytes kept`;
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
    // A killed browser's helpers may still be writing there for a moment.
    try {
      fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 200});
    } catch (e) {
      console.log(`note: ${profile} not removed: ${e.message}`);
    }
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

check('a first visit downloads the game once, asks to keep the saves, and a second visit starts offline', async (browser) => {
  served.clear();
  const context = await newContext(browser);
  const page = await openGame(context, 'level=1&seed=1');
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    for (const n of names) if (await (await caches.open(n)).match('kestrova.data')) return !!reg.active;
    return false;
  }, null, {timeout: 60000, polling: 500});
  const twice = ['kestrova.js', 'kestrova.wasm', 'kestrova.data'].filter((f) => (served.get(f) || 0) !== 1);
  await page.waitForFunction(() => window.kestrova.persistAsked !== null, null, {timeout: 20000}).catch(() => {});
  const persist = await page.evaluate(() => window.kestrova.persistAsked);
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.kestrova && window.kestrova.firstFrameMs !== null, null,
                             {timeout: FRAME_TIMEOUT_MS});
  await context.close();
  if (twice.length) throw new Error(`served ${twice.map((f) => `${f} ${served.get(f) || 0} times`).join(', ')} on a first visit`);
  if (persist === null) throw new Error('navigator.storage.persist() was not asked after the first saved progress');
  return `each game file served once; persist() answered ${persist}; started from the cache with the network off`;
});

let base = '';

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
  const child = spawn(findChromium(), [...Chromium.ARGS, `--user-data-dir=${profile}`, `--remote-debugging-port=${port}`,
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
  const browser = await Chromium.launch();
  const only = process.env.KESTROVA_WEB_ONLY;
  let passed = 0, failed = 0, known = 0;
  for (const c of checks) {
    if (only && !c.name.includes(only)) continue;
    const start = Date.now();
    try {
      const note = await c.fn(browser);
      passed++;
      console.log(`ok   ${c.name} (${note}; ${((Date.now() - start) / 1000).toFixed(1)} s)`);
    } catch (e) {
      if (e instanceof KnownFailure) {
        known++;
        console.log(`KNOWN ${c.name}: ${e.message.split('\n')[0]}`);
        continue;
      }
      failed++;
      console.log(`FAIL ${c.name}: ${e.message.split('\n')[0]}`);
    }
  }
  await browser.close();
  server.close();
  console.log(`${passed} passed, ${failed} failed${known ? `, ${known} known failures (not counted)` : ''}`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.log(`web-test: ${e.message}`);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
