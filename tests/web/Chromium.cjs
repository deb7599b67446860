// How the browser tests and the browser figures (bench/web) find and start
// headless Chromium: Playwright from the web cache (scripts/install-web-deps
// puts it there), Chromium from PATH or KESTROVA_CHROMIUM, software WebGL,
// no background traffic (this machine's network is closed), and no sandbox
// only when running as root (Chromium refuses to start as root with one).
'use strict';
const path = require('path');
const {execFileSync} = require('child_process');

const CACHE = process.env.KESTROVA_WEB_CACHE ||
  path.join(process.env.XDG_CACHE_HOME || path.join(require('os').homedir(), '.cache'), 'kestrova-web');
const {chromium} = require(path.join(CACHE, 'node', 'node_modules', 'playwright-core'));

const ARGS = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
              '--disable-sync', '--disable-quic', '--no-first-run', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) ARGS.push('--no-sandbox');

function findChromium() {
  if (process.env.KESTROVA_CHROMIUM) return process.env.KESTROVA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], {encoding: 'utf8'}).trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/install-web-deps installs it; KESTROVA_CHROMIUM names another)');
}

function launch() {
  return chromium.launch({executablePath: findChromium(), args: ARGS});
}

module.exports = {CACHE, ARGS, chromium, findChromium, launch};
