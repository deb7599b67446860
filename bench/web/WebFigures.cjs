// Figures of the browser build in headless Chromium (software WebGL):
//   node bench/web/WebFigures.cjs [build-web] [seconds per level]
// download sizes (raw and gzip -9), page load to first frame (median of 3),
// and frames per second of a level-1 race at 540x960 for each quality level.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');

const BUILD = path.resolve(process.argv[2] || 'build-web');
const SECONDS = Number(process.argv[3] || 10);
const CACHE = process.env.KESTROVA_WEB_CACHE ||
  path.join(process.env.XDG_CACHE_HOME || path.join(require('os').homedir(), '.cache'), 'kestrova-web');
const {chromium} = require(path.join(CACHE, 'node', 'node_modules', 'playwright-core'));
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png'};

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

async function main() {
  for (const f of ['kestrova.wasm', 'kestrova.js', 'kestrova.data']) {
    const raw = fs.readFileSync(path.join(BUILD, f));
    console.log(`${f}: ${mb(raw.length)}, gzip -9 ${mb(zlib.gzipSync(raw, {level: 9}).length)}`);
  }
  const server = http.createServer((req, res) => {
    const file = path.join(BUILD, new URL(req.url, 'http://x').pathname);
    if (!file.startsWith(BUILD + path.sep) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const base = `http://127.0.0.1:${server.address().port}/index.html?level=1&seed=1&sw=0`;
  const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-quic', '--no-first-run', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const executablePath = execFileSync('which', ['chromium'], {encoding: 'utf8'}).trim();
  const browser = await chromium.launch({executablePath, args});
  const open = async () => {
    const context = await browser.newContext({viewport: {width: 540, height: 960}});
    const page = await context.newPage();
    await page.goto(base);
    await page.waitForFunction(() => window.kestrova && window.kestrova.firstFrameMs !== null, null, {timeout: 90000});
    return {context, page};
  };
  const loads = [];
  for (let i = 0; i < 3; i++) {
    const {context, page} = await open();
    loads.push(await page.evaluate(() => window.kestrova.firstFrameMs));
    await context.close();
  }
  console.log(`page load to first frame: median ${(median(loads) / 1000).toFixed(2)} s (${loads.map((x) => (x / 1000).toFixed(2)).join(', ')})`);
  for (let q = 0; q <= 5; q++) {
    const {context, page} = await open();
    const fps = await page.evaluate(async ([quality, seconds]) => {
      Module._kestrova_set_quality(quality);
      await new Promise((r) => setTimeout(r, 2000));
      let frames = 0;
      const count = () => { frames++; requestAnimationFrame(count); };
      requestAnimationFrame(count);
      const start = performance.now();
      await new Promise((r) => setTimeout(r, seconds * 1000));
      return frames / ((performance.now() - start) / 1000);
    }, [q, SECONDS]);
    console.log(`quality ${q}: ${fps.toFixed(1)} fps`);
    await context.close();
  }
  await browser.close();
  server.close();
}
main().catch((e) => { console.error(e); process.exit(1); });
