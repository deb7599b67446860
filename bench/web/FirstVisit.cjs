// A first visit to the page, for one or more browser builds side by side:
//   node bench/web/FirstVisit.cjs BUILD [BUILD...] [--runs N]
// The download: every file a first visit fetches, raw and gzip -9, as a
// server that compresses sends it (and Brotli 11, for a server that offers it). Then page load to the first drawn frame
// (median of N runs, builds taking turns) on Chromium's network emulation
// (CDP Network.emulateNetworkConditions, the browser cache off, no service
// worker) at DevTools' throttling presets:
//   Slow 4G (DevTools' former "Fast 3G"): 562.5 ms latency, 1.44 Mbit/s down, 675 kbit/s up
//   Fast 4G: 165 ms latency, 8.1 Mbit/s down, 1.35 Mbit/s up
// and without throttling. The server answers gzip-encoded (level 9) as a
// static host set to compress would; "sent" is what crossed the wire.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const RUNS = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 3;
const BUILDS = (args.length ? args : ['build-web']).map((b) => path.resolve(b));
const Chromium = require('../../tests/web/Chromium.cjs');
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
               '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json'};
const FILES = ['index.html', 'page.js', 'kestrova.js', 'kestrova.wasm', 'kestrova.data'];
const PROFILES = [
  {name: 'Slow 4G', latency: 562.5, downloadThroughput: 1.6e6 / 8 * 0.9, uploadThroughput: 750e3 / 8 * 0.9},
  {name: 'Fast 4G', latency: 165, downloadThroughput: 9e6 / 8 * 0.9, uploadThroughput: 1.5e6 / 8 * 0.9},
  {name: 'no throttling', latency: 0, downloadThroughput: -1, uploadThroughput: -1},
];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (n) => (n / 1e6).toFixed(2);

// Serves one build, each file gzip-encoded when the browser accepts it.
async function serve(build) {
  const gzipped = new Map();
  const server = http.createServer((req, res) => {
    const name = new URL(req.url, 'http://x').pathname;
    const file = path.join(build, name);
    if (!file.startsWith(build + path.sep) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    const headers = {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store'};
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(fs.readFileSync(file), {level: 9}));
      res.writeHead(200, {...headers, 'Content-Encoding': 'gzip'});
      res.end(gzipped.get(file));
    } else {
      res.writeHead(200, headers);
      fs.createReadStream(file).pipe(res);
    }
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return {server, base: `http://127.0.0.1:${server.address().port}/index.html?sw=0&level=1&seed=1`};
}

async function firstFrame(browser, base, profile) {
  const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  await cdp.send('Network.emulateNetworkConditions', {offline: false, ...profile});
  let sent = 0;
  cdp.on('Network.loadingFinished', (e) => { sent += e.encodedDataLength; });
  const start = Date.now();
  await page.goto(base, {timeout: 300000});
  await page.waitForFunction(() => window.kestrova && window.kestrova.firstFrameMs !== null, null,
                             {timeout: 300000, polling: 50});
  const wall = Date.now() - start;
  const shown = await page.evaluate(() => window.kestrova.firstFrameMs);
  await context.close();
  return {wall, shown, sent};
}

async function main() {
  const sizes = BUILDS.map((build) => {
    const rows = FILES.map((f) => {
      const raw = fs.readFileSync(path.join(build, f));
      const br = zlib.brotliCompressSync(raw, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
      return {f, raw: raw.length, gz: zlib.gzipSync(raw, {level: 9}).length, br};
    });
    const sum = (k) => rows.reduce((s, r) => s + r[k], 0);
    return {rows, raw: sum('raw'), gz: sum('gz'), br: sum('br')};
  });
  console.log('first-visit download, MB raw / gzip -9 / brotli 11');
  const cell = (r) => `${mb(r.raw)} / ${mb(r.gz)} / ${mb(r.br)}`;
  for (const [i, f] of FILES.entries()) {
    console.log(`  ${f.padEnd(14)} ${BUILDS.map((b, j) => cell(sizes[j].rows[i])).join('   ')}`);
  }
  console.log(`  ${'total'.padEnd(14)} ${BUILDS.map((b, j) => cell(sizes[j])).join('   ')}`);
  console.log(`  (columns: ${BUILDS.map((b) => path.basename(b)).join(', ')})`);

  const servers = await Promise.all(BUILDS.map(serve));
  const browser = await Chromium.launch();
  console.log(`page load to first frame at 390x844 @3, median of ${RUNS} (wall s from navigation; MB sent)`);
  for (const profile of PROFILES) {
    const got = BUILDS.map(() => []);
    for (let run = 0; run < RUNS; run++) {
      for (const [j, s] of servers.entries()) got[j].push(await firstFrame(browser, s.base, profile));
    }
    const cells = got.map((runs, j) => {
      const wall = median(runs.map((r) => r.wall)) / 1000;
      return `${path.basename(BUILDS[j])} ${wall.toFixed(2)} s (${runs.map((r) => (r.wall / 1000).toFixed(2)).join(', ')}; ` +
             `${mb(median(runs.map((r) => r.sent)))} MB)`;
    });
    console.log(`  ${profile.name}: ${cells.join('   ')}`);
  }
  await browser.close();
  for (const s of servers) s.server.close();
}
main().catch((e) => { console.error(e); process.exit(1); });
