// Pictures of the page at the phone screens, for one build or two side by side:
//   node bench/web/Shots.cjs OUT BUILD [OTHER_BUILD]
// Walks start screen, missions, garage (the cars' cards), settings, the
// level's loading screen, a race and its pause panel (seed 1), holding the
// game still at each stop, at 360x640 @2 and 390x844 @3, and writes
// OUT/<build>-<screen>-<stop>.png. With two builds it prints, per stop, the
// mean difference of the two pictures (0-255 per channel) and the share of
// pixels that differ by more than 24 in a channel: look at the pictures
// where those are not small (a race's traffic may have moved a frame).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const [OUT, ...BUILD_ARGS] = process.argv.slice(2);
if (!OUT || !BUILD_ARGS.length) { console.error('usage: node bench/web/Shots.cjs OUT BUILD [OTHER_BUILD]'); process.exit(2); }
const BUILDS = BUILD_ARGS.map((b) => path.resolve(b));
const Chromium = require('../../tests/web/Chromium.cjs');
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png'};
const SCREENS = [
  {name: '360x640', viewport: {width: 360, height: 640}, deviceScaleFactor: 2},
  {name: '390x844', viewport: {width: 390, height: 844}, deviceScaleFactor: 3},
];
const STOPS = [
  ['start', 'waitfor loginBtn 60\nwait 1.5'],
  ['missions', 'tap loginBtn\nwaitfor closeBtn 30\nwait 0.6'],
  ['garage', 'tap closeBtn\nwaitfor StartBtn 30\nwait 1.0'],
  ['settings', 'tap settingBtn\nwaitfor SettingPanel 30\nwait 0.8'],
  ['loading', 'tap closeBtn\nwait 0.5\ntap StartBtn\nwaitfor LevelFrame 60\nwait 0.2'],
  ['race', 'waitfor pauseBtn 60\nwait 2'],
  ['pause', 'tap pauseBtn\nwait 0.8'],
];
const script = STOPS.map(([stop, steps]) => `${steps}\nshot /tmp/shots/${stop}.png`).join('\n') + '\nwait 600\n';

async function serve(build) {
  const server = http.createServer((req, res) => {
    const file = path.join(build, new URL(req.url, 'http://x').pathname);
    if (!file.startsWith(build + path.sep) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return {server, base: `http://127.0.0.1:${server.address().port}`};
}

async function walk(browser, base, screen, save) {
  const context = await browser.newContext({...screen, hasTouch: true});
  const page = await context.newPage();
  await page.addInitScript(([s]) => {
    window.kestrovaFiles = {'/tmp/shots.txt': s, '/tmp/shots/.keep': ''};
    window.kestrovaOnLine = (line) => {
      const m = /screenshot at .*\/(\w+)\.png$/.exec(line);
      if (m) { Module.pauseMainLoop(); window.kestrovaStop = m[1]; }
    };
  }, [script]);
  await page.goto(`${base}/index.html?sw=0&seed=1&scene=MainMenu&script=/tmp/shots.txt`);
  for (const [stop] of STOPS) {
    await page.waitForFunction((s) => window.kestrovaStop === s, stop, {timeout: 180000, polling: 20});
    await save(stop, await page.screenshot());
    await page.evaluate(() => { window.kestrovaStop = null; Module.resumeMainLoop(); });
  }
  await context.close();
}

// Mean channel difference and the share of pixels off by more than 24, decoded by the browser.
async function difference(page, a, b) {
  return page.evaluate(async ([x, y]) => {
    const pixels = async (b64) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + b64;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width; c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
    const [p, q] = [await pixels(x), await pixels(y)];
    if (p.length !== q.length) return {mean: NaN, off: NaN};
    let sum = 0, off = 0;
    for (let i = 0; i < p.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; c++) { const d = Math.abs(p[i + c] - q[i + c]); sum += d; worst = Math.max(worst, d); }
      if (worst > 24) off++;
    }
    return {mean: sum / (p.length / 4 * 3), off: off / (p.length / 4)};
  }, [a.toString('base64'), b.toString('base64')]);
}

async function main() {
  fs.mkdirSync(OUT, {recursive: true});
  const browser = await Chromium.launch();
  const shots = {};
  for (const build of BUILDS) {
    const {server, base} = await serve(build);
    for (const screen of SCREENS) {
      await walk(browser, base, screen, async (stop, png) => {
        const file = path.join(OUT, `${path.basename(build)}-${screen.name}-${stop}.png`);
        fs.writeFileSync(file, png);
        ((shots[screen.name] = shots[screen.name] || {})[stop] = shots[screen.name][stop] || []).push(png);
      });
    }
    server.close();
  }
  if (BUILDS.length === 2) {
    const page = await (await browser.newContext()).newPage();
    console.log(`${BUILDS.map((b) => path.basename(b)).join(' vs ')}: mean difference per channel, pixels off by > 24`);
    for (const screen of SCREENS) {
      const cells = [];
      for (const [stop] of STOPS) {
        const [a, b] = shots[screen.name][stop];
        const d = await difference(page, a, b);
        cells.push(`${stop} ${d.mean.toFixed(2)} / ${(d.off * 100).toFixed(2)}%`);
      }
      console.log(`  ${screen.name}: ${cells.join(', ')}`);
    }
  }
  await browser.close();
  console.log(`pictures in ${OUT}`);
}
main().catch((e) => { console.error(e); process.exit(1); });
