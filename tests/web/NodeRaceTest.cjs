// The browser build's game under Node races as the desktop build does:
//   node tests/web/NodeRaceTest.cjs [build-web] [build]
// Runs headless races at seed 1 with build-web/kestrova-node.js and compares
// their events files byte for byte with the desktop's: a whole level-1 race
// against build/kestrova's, and the autopilot golden races against
// tests/app/golden/ (the scripted one needs a file the Node build cannot
// read). A difference is floating-point drift between the two builds.
// Prints one line per race and a closing "N passed, N failed".
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');

const WEB_BUILD = path.resolve(process.argv[2] || 'build-web');
const BUILD = path.resolve(process.argv[3] || 'build');
const GOLDEN = path.join(__dirname, '..', 'app', 'golden');
const RACE = ['--headless', '--seed', '1', '--autopilot'];

function nodeEvents(level) {
  return execFileSync('node', ['--no-experimental-fetch', path.join(WEB_BUILD, 'kestrova-node.js'), ...RACE,
    '--level', String(level), '--events', '/dev/stdout'], {stdio: ['ignore', 'pipe', 'ignore'],
    maxBuffer: 64 << 20}).toString();
}

function nativeEvents(level) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrova-node-race-'));
  try {
    const events = path.join(dir, 'events.jsonl');
    execFileSync(path.join(BUILD, 'kestrova'), [...RACE, '--level', String(level), '--profile',
      path.join(dir, 'profile'), '--events', events], {stdio: 'ignore', env: {...process.env, KESTROVA_QUIET: '1'}});
    return fs.readFileSync(events, 'utf8');
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

function firstDifference(expected, actual) {
  const e = expected.split('\n');
  const a = actual.split('\n');
  for (let i = 0; i < Math.max(e.length, a.length); ++i) {
    if (e[i] !== a[i]) return `line ${i + 1}\n    desktop: ${e[i] ?? '<end>'}\n    node:    ${a[i] ?? '<end>'}`;
  }
  return 'no line differs';
}

const races = [
  {name: 'level 1, against build/kestrova', level: 1, expected: () => nativeEvents(1)},
  ...[0, 7, 5].map((level) => ({name: `level ${level}, against its golden file`, level,
    expected: () => fs.readFileSync(path.join(GOLDEN, `level${level}-autopilot.jsonl`), 'utf8')})),
];
let passed = 0;
let failed = 0;
for (const race of races) {
  let line;
  try {
    const expected = race.expected();
    const actual = nodeEvents(race.level);
    if (expected.length > 0 && actual === expected) {
      line = `ok    ${race.name} (${expected.split('\n').length - 1} events)`;
    } else {
      line = `FAIL  ${race.name}: differs at ${firstDifference(expected, actual)}`;
    }
  } catch (e) {
    line = `FAIL  ${race.name}: ${e.message.split('\n')[0]}`;
  }
  if (line.startsWith('ok')) ++passed; else ++failed;
  console.log(line);
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
