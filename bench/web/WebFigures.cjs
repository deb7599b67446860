// Figures of the browser build in headless Chromium (software WebGL):
//   node bench/web/WebFigures.cjs [build-web] [seconds per run] [what]
// download sizes (raw and gzip -9), page load to first frame (median of 3),
// how long a tap on the start screen's Play takes to open the garage, and
// frames per second of a level-1 race at two phone screens (390x844 at
// density 3, 360x640 at density 2) and at 540x960 (density 1): at "auto",
// at each fixed quality, at a few render scales and with the density capped
// at 2 (auto quality's last rung). `what` picks a part: sizes, load, tap, fps
// (default all). Each fps cell also gives the CPU time of all the browser's
// processes per frame (steadier than the frame rate on a busy machine) and
// the canvas size it ended at.
//   RUNS=auto,q0 SCREENS=0,2   only those runs (labels) and screens (indexes)
//   KESTROVA_CHROMIUM=path     the browser to start (e.g. a script that runs
//                              chromium at a higher priority on a busy machine)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const BUILD = path.resolve(process.argv[2] || 'build-web');
const SECONDS = Number(process.argv[3] || 8);
const WHAT = process.argv[4] || 'all';
const Chromium = require('../../tests/web/Chromium.cjs');
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png'};

const SCREENS = [
  {name: '390x844 @3', viewport: {width: 390, height: 844}, deviceScaleFactor: 3},
  {name: '360x640 @2', viewport: {width: 360, height: 640}, deviceScaleFactor: 2},
  {name: '540x960 @1', viewport: {width: 540, height: 960}, deviceScaleFactor: 1},
];
// [label, quality (-1 auto), render scale, density cap (0 none)]
const ALL_RUNS = [['auto', -1, 1, 0], ['q0', 0, 1, 0], ['q1', 1, 1, 0], ['q2', 2, 1, 0], ['q3', 3, 1, 0],
                  ['q4', 4, 1, 0], ['q5', 5, 1, 0], ['q4 x0.7', 4, 0.7, 0], ['q4 x0.5', 4, 0.5, 0],
                  ['q0 x0.5 d2', 0, 0.5, 2]];
const pick = (all, list, key) => (list ? list.split(',').map((k) => all.find((x, i) => key(x, i) === k)).filter(Boolean) : all);
const RUNS = pick(ALL_RUNS, process.env.RUNS, (r) => r[0]);
const FPS_SCREENS = pick(SCREENS, process.env.SCREENS, (s, i) => String(i));

// CPU time (ms) of a process and all its descendants, from /proc.
function cpuOfTree(root) {
  const children = {};
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      (children[f[1]] = children[f[1]] || []).push([d, Number(f[11]) + Number(f[12])]);
    } catch (e) { /* gone meanwhile */ }
  }
  let ticks = 0;
  const walk = (pid) => { for (const [c, t] of children[pid] || []) { ticks += t; walk(c); } };
  walk(String(root));
  return ticks * 10;  // 100 ticks a second
}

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
  const browser = await Chromium.launch();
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
    console.log(`level-1 race, frames per second (mean over ${SECONDS} s after 3 s; p95 frame ms; browser CPU per frame; canvas; auto: where it ended)`);
    for (const screen of FPS_SCREENS) {
      const cells = [];
      for (const [label, quality, scale, cap] of RUNS) {
        const {context, page} = await open(screen, '&level=1&seed=1');
        await page.evaluate(async ([q, s, d]) => {
          // The page's own hooks: -1 is "auto" (older builds know only a level).
          const pin = () => {
            if (q >= 0) Module._kestrova_set_quality(q);
            if (Module._kestrova_set_render_scale && q >= 0) Module._kestrova_set_render_scale(s);
            if (q >= 0 && window.kestrova.setDensityCap) window.kestrova.setDensityCap(d);
          };
          pin();
          window.benchPinner = q >= 0 ? setInterval(pin, 250) : null;
          await new Promise((r) => setTimeout(r, 3000));
        }, [quality, scale, cap]);
        const cpuBefore = cpuOfTree(process.pid);
        const got = await page.evaluate(async (seconds) => {
          const times = [];
          let last = performance.now();
          const count = (now) => { times.push(now - last); last = now; requestAnimationFrame(count); };
          requestAnimationFrame((now) => { last = now; requestAnimationFrame(count); });
          const start = performance.now();
          await new Promise((r) => setTimeout(r, seconds * 1000));
          if (window.benchPinner) clearInterval(window.benchPinner);
          const fps = times.length / ((performance.now() - start) / 1000);
          const sorted = times.sort((a, b) => a - b);
          const lines = window.kestrova.output.filter((l) => l.includes('auto quality'));
          return {frames: times.length, fps, p95: sorted[Math.floor(sorted.length * 0.95)] || 0,
                  auto: lines.length ? lines[lines.length - 1] : '', canvas: `${Module.canvas.width}x${Module.canvas.height}`};
        }, SECONDS);
        const cpu = (cpuOfTree(process.pid) - cpuBefore) / Math.max(got.frames, 1);
        const note = label === 'auto' && got.auto ? ` [${got.auto.replace(/^.*auto quality: /, '').replace(/ \(.*$/, '')}]` : '';
        cells.push(`${label} ${got.fps.toFixed(1)} (${got.p95.toFixed(0)} ms, cpu ${cpu.toFixed(0)} ms/frame, ${got.canvas})${note}`);
        await context.close();
      }
      console.log(`${screen.name}: ${cells.join(', ')}`);
    }
  }
  await browser.close();
  server.close();
}
main().catch((e) => { console.error(e); process.exit(1); });
