// Plays the ten levels from the bot's recordings (--autoplay, headless) in the desktop program and
// in the browser build under node, and holds the two to the same outcome for every level and the
// same end of the run. Prints the frames of each outcome in both, which may differ by a few where
// the two compilers round the physics differently.
//   node web/autoplay-matches-native.js NATIVE_PROGRAM WEB_BUILD_DIR
// Run by scripts/test-web; exits 1 when an outcome differs.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [native, web] = process.argv.slice(2);
if (!native || !web) {
  console.error('usage: node web/autoplay-matches-native.js NATIVE_PROGRAM WEB_BUILD_DIR');
  process.exit(2);
}

// Each level's outcome in play order, and the run's end, read from a trace.
function outcomes(traceText) {
  const result = {levels: [], end: null};
  let level = null;
  for (const line of traceText.split('\n')) {
    if (!line.startsWith('{')) continue;
    const e = JSON.parse(line);
    const started = e.event === 'log' && /^autoplay: level (\d+) /.exec(e.msg);
    if (started) level = Number(started[1]);
    if (e.event === 'outcome') result.levels.push({level, outcome: e.outcome, frame: e.frame});
    if (e.event === 'end') result.end = {code: e.code, reason: e.reason, frame: e.frame};
  }
  return result;
}

function run(program, args) {
  try {
    return execFileSync(program, args, {encoding: 'utf8', maxBuffer: 1 << 28, stdio: ['ignore', 'pipe', 'pipe']});
  } catch (e) {
    return e.stdout || '';  // a lost level ends the run with code 1; its trace still tells
  }
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'craneyard-autoplay-'));
const nativeTrace = path.join(scratch, 'native.jsonl');
run(native, ['--headless', '--autoplay', '--trace', nativeTrace]);
const desktop = outcomes(fs.readFileSync(nativeTrace, 'utf8'));
// Under node the trace goes to the program's standard output.
const browser = outcomes(run(process.execPath, ['--no-experimental-fetch', path.join(__dirname, 'run-node.js'), web,
                                                '--headless', '--autoplay', '--trace', '/dev/stdout']));

let same = desktop.levels.length === browser.levels.length && desktop.levels.length > 0;
const rows = Math.max(desktop.levels.length, browser.levels.length);
for (let i = 0; i < rows; ++i) {
  const d = desktop.levels[i] || {}, b = browser.levels[i] || {};
  const match = d.level === b.level && d.outcome === b.outcome;
  same = same && match;
  const told = (o) => (o.outcome ? `${o.outcome} at frame ${o.frame}` : 'no outcome');
  console.log(`autoplay: level ${d.level ?? b.level}: desktop ${told(d)}, browser ${told(b)}${match ? '' : '  <- differs'}`);
}
const endsMatch = desktop.end && browser.end && desktop.end.code === browser.end.code &&
                  desktop.end.reason === browser.end.reason;
console.log(`autoplay: end: desktop ${JSON.stringify(desktop.end)}, browser ${JSON.stringify(browser.end)}`);
fs.rmSync(scratch, {recursive: true, force: true});
if (!same || !endsMatch) {
  console.error('autoplay: FAILED: the browser build played the levels to other outcomes than the desktop');
  process.exit(1);
}
console.log('autoplay: the browser build and the desktop agree on every level');
