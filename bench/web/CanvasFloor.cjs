// The browser's own share of a frame, without the game: frames per second of
// a full-screen WebGL 2 canvas that is only cleared each frame, in headless
// Chromium (software WebGL) at the phone screens WebFigures.cjs measures the
// game at. What the game reaches below this floor is the game's own cost.
//   node bench/web/CanvasFloor.cjs [seconds]   (KESTROVA_CHROMIUM=path picks the browser)
'use strict';
const http = require('http');

const SECONDS = Number(process.argv[2] || 4);
const Chromium = require('../../tests/web/Chromium.cjs');

const SCREENS = [
  {name: '390x844 @3', viewport: {width: 390, height: 844}, deviceScaleFactor: 3},
  {name: '360x640 @2', viewport: {width: 360, height: 640}, deviceScaleFactor: 2},
  {name: '540x960 @1', viewport: {width: 540, height: 960}, deviceScaleFactor: 1},
];
const PAGE = `<!doctype html><html><head><meta name="viewport" content="width=device-width,initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{width:100vw;height:100vh;display:block}</style></head>
<body><canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.width = Math.round(innerWidth * devicePixelRatio);
c.height = Math.round(innerHeight * devicePixelRatio);
const gl = c.getContext('webgl2');
let t = 0;
(function frame() { t++; gl.clearColor((t % 60) / 60, 0.3, 0.5, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(frame); })();
</script></body></html>`;

async function main() {
  const server = http.createServer((req, res) => { res.writeHead(200, {'content-type': 'text/html'}); res.end(PAGE); });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const browser = await Chromium.launch();
  for (const screen of SCREENS) {
    const context = await browser.newContext(screen);
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForTimeout(1500);
    const got = await page.evaluate(async (seconds) => {
      let frames = 0;
      const start = performance.now();
      await new Promise((done) => {
        const count = () => { frames++; if (performance.now() - start < seconds * 1000) requestAnimationFrame(count); else done(); };
        requestAnimationFrame(count);
      });
      const c = document.getElementById('c');
      return {fps: frames / ((performance.now() - start) / 1000), canvas: `${c.width}x${c.height}`};
    }, SECONDS);
    console.log(`${screen.name}: canvas ${got.canvas}, ${got.fps.toFixed(1)} frames per second (cleared only)`);
    await context.close();
  }
  await browser.close();
  server.close();
}
main().catch((e) => { console.error(e); process.exit(1); });
