// Figures of the browser build in headless Chromium (software WebGL):
//   node bench/web/WebFigures.cjs [build-web] [seconds per run] [what]
// download sizes (raw and gzip -9), page load to first frame (median of 3),
// how long a tap on the start screen's Play takes to open the garage, and
// frames per second of a level-1 race at two phone screens (390x844 at
// density 3, 360x640 at density 2) and at 540x960 (density 1): at "auto",
// at each fixed quality, and at a few render scales. `what` picks a part:
// sizes, load, tap, fps (default all).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');

const BUILD = path.resolve(process.argv[2] || 'build-web');
const SECONDS = Number(process.argv[3] || 8);
const WHAT = process.argv[4] || 'all';
const CACHE = process.env.KESTROVA_WEB_CACHE ||
  path.join(process.env.XDG_CACHE_HOME || path.join(require('os').homedir(), '.cache'), 'kestrova-web');
const {chromium} = require(path.join(CACHE, 'node', 'node_modules', 'playwright-core'));
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png'};

const SCREENS = [
  {name: '390x844 @3', viewport: {width: 390, height: 844}, deviceScaleFactor: 3},
  {name: '360x640 @2', viewport: {width: 360, height: 640}, deviceScaleFactor: 2},
  {name: '540x960 @1', viewport: {width: 540, height: 960}, deviceScaleFactor: 1},
];
// [label, quality (-1 auto), render scale]
const RUNS = [['auto', -1, 1], ['q0', 0, 1], ['q1', 1, 1], ['q2', 2, 1], ['q3', 3, 1], ['q4', 4, 1], ['q5', 5, 1],
              ['q4 x0.7', 4, 0.7], ['q4 x0.5', 4, 0.5]];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
const wants = (part) => WHAT === 'all' || WHAT === part;

async function main() {
  if (wants('sizes')) {
    for (const f of ['kestrova.wasm', 'kestrova.js', 'kestrova.data']) {
      const raw = fs.readFileSync(path.join(BUILD, f));
      console.log(`${f}: ${mb(raw.length)}, gzip -9 ${mb(zlib.gzipSync(raw, {level: 9}).length)}`);
    }
  }
  const server = http.createServer((req, res) => {
    const file = path.join(BUILD, new URL(req.url, 'http://x').pathname);
    if (!file.startsWith(BUILD + path.sep) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const base = `http://127.0.0.1:${server.address().port}/index.html?sw=0`;
  const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-quic', '--no-first-run', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const executablePath = execFileSync('which', ['chromium'], {encoding: 'utf8'}).trim();
  const browser = await chromium.launch({executablePath, args});
  const open = async (screen, query) => {
    const context = await browser.newContext({...screen, hasTouch: true});
    const page = await context.newPage();
    await page.goto(base + query);
    await page.waitForFunction(() => window.kestrova && window.kestrova.firstFrameMs !== null, null, {timeout: 90000});
    return {context, page};
  };

  if (wants('load')) {
    const loads = [];
    for (let i = 0; i < 3; i++) {
      const {context, page} = await open(SCREENS[2], '&level=1&seed=1');
      loads.push(await page.evaluate(() => window.kestrova.firstFrameMs));
      await context.close();
    }
    console.log(`page load to first frame: median ${(median(loads) / 1000).toFixed(2)} s (${loads.map((x) => (x / 1000).toFixed(2)).join(', ')})`);
  }

  if (wants('tap')) {
    for (const screen of SCREENS.slice(0, 2)) {
      const {context, page} = await open(screen, '&events=/dev/stdout');
      const scenes = () => window.kestrova.output.filter((l) => l.includes('"event":"scene"')).length;
      const before = await page.evaluate(scenes);
      const start = Date.now();
      await page.touchscreen.tap(screen.viewport.width / 2, Math.round(screen.viewport.height * 0.79));
      await page.waitForFunction((n) => window.kestrova.output.filter((l) => l.includes('"event":"scene"')).length > n,
                                 before, {timeout: 60000, polling: 20});
      console.log(`${screen.name}: a tap on Play at the first frame opens the garage in ${((Date.now() - start) / 1000).toFixed(2)} s`);
      await context.close();
    }
  }

  if (wants('fps')) {
    console.log(`level-1 race, frames per second (mean over ${SECONDS} s after 3 s; p95 frame ms; auto: where it ended)`);
    for (const screen of SCREENS) {
      const cells = [];
      for (const [label, quality, scale] of RUNS) {
        const {context, page} = await open(screen, '&level=1&seed=1');
        const got = await page.evaluate(async ([q, s, seconds]) => {
          // The page's own hooks: -1 is "auto" (older builds know only a level).
          const pin = () => {
            if (q >= 0) Module._kestrova_set_quality(q);
            if (Module._kestrova_set_render_scale && q >= 0) Module._kestrova_set_render_scale(s);
          };
          pin();
          const pinner = q >= 0 ? setInterval(pin, 250) : null;
          await new Promise((r) => setTimeout(r, 3000));
          const times = [];
          let last = performance.now();
          const count = (now) => { times.push(now - last); last = now; requestAnimationFrame(count); };
          requestAnimationFrame((now) => { last = now; requestAnimationFrame(count); });
          const start = performance.now();
          await new Promise((r) => setTimeout(r, seconds * 1000));
          if (pinner) clearInterval(pinner);
          const fps = times.length / ((performance.now() - start) / 1000);
          const sorted = times.sort((a, b) => a - b);
          const lines = window.kestrova.output.filter((l) => l.includes('auto quality'));
          return {fps, p95: sorted[Math.floor(sorted.length * 0.95)] || 0, auto: lines.length ? lines[lines.length - 1] : '',
                  canvas: `${Module.canvas.width}x${Module.canvas.height}`};
        }, [quality, scale, SECONDS]);
        const note = label === 'auto' && got.auto ? ` [${got.auto.replace(/^.*auto quality: /, '').replace(/ \(.*$/, '')}]` : '';
        cells.push(`${label} ${got.fps.toFixed(1)} (${got.p95.toFixed(0)} ms)${note}`);
        await context.close();
      }
      console.log(`${screen.name}: ${cells.join(', ')}`);
    }
  }
  await browser.close();
  server.close();
}
main().catch((e) => { console.error(e); process.exit(1); });
