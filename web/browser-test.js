// The browser build in Debian's Chromium on software WebGL, played with touch: the sound starts at
// the first tap, Accept reaches the main menu, level 4 starts by taps and its truck drives on a
// finger held on the stick, the canvas follows the window and its pixel ratio, a reload keeps the
// consent and the unlocked levels, and the installed page plays offline. No page errors. Run by
// scripts/test-web; exits 1 on the first failed check.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');

const dir = path.resolve(process.argv[2] || 'build/web');
const shotDir = process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), 'craneyard-web-'));
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml'};

function fail(message) {
  console.error('test-web: FAILED: ' + message);
  process.exit(1);
}

function serve() {
  const server = http.createServer((req, res) => {
    let file = path.join(dir, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    if (!file.startsWith(dir)) return res.writeHead(403).end();
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    fs.readFile(file, (error, data) => {
      if (error) return res.writeHead(404).end();
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Resolves with the first console line matching `pattern` from lines[from] on, or fails after
// `seconds`.
function waitForLine(lines, pattern, seconds, from = 0) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => fail(`no console line like ${pattern} within ${seconds} s`), seconds * 1000);
    const check = () => {
      const line = lines.slice(from).find((l) => pattern.test(l));
      if (!line) return setTimeout(check, 100);
      clearTimeout(timer);
      resolve(line);
    };
    check();
  });
}

const sleep = (seconds) => new Promise((r) => setTimeout(r, seconds * 1000));

// A drawn frame has many colours; a blank canvas has one or two.
async function checkDrawn(page, name) {
  const file = path.join(shotDir, name + '.png');
  await page.screenshot({path: file});
  const colours = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = new OffscreenCanvas(image.width, image.height);
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, fs.readFileSync(file).toString('base64'));
  if (colours < 8) fail(`${name}: the screenshot ${file} looks blank (${colours} colours)`);
  console.log(`test-web: ${name} drawn (${colours} colours) in ${file}`);
}

// Saved progress with levels 1 to 4 unlocked, as the game's settings store keeps it (a table of
// integer settings; python3's sqlite3 writes it).
function progressWithFourLevels() {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'craneyard-seed-')), 'settings.db');
  execFileSync('python3', ['-c', `import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute('CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)')
db.execute("INSERT INTO settings VALUES('levelUnlock', 4)")
db.commit()`, file]);
  return fs.readFileSync(file).toString('base64');
}

// The page at 960x540 CSS pixels: the menus' taps below are placed for it.
const screen = {width: 960, height: 540, hasTouch: true, isMobile: true};
const taps = {
  accept: [595, 380],      // "Accept and continue"
  play: [480, 260],        // the main menu's PLAY
  levelFour: [332, 235],   // level 4 in the level grid
  start: [900, 280],       // the level list's Play
  missionOk: [480, 344],   // OK on the level's opening instruction
};
const stick = {x: 110, y: 430, reach: 70};  // the drive stick's centre and radius

async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
}

// The sound's state: SDL2's audio context (null while the game has opened none).
const audioState = (page) => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext || {}).state || null);

// From the main menu to level 4 by taps; resolves once its game play runs.
async function startLevelFour(page, lines) {
  const from = lines.length;
  await waitForLine(lines, /"event":"scene".*"name":"MainMenu"/, 30, from);
  await sleep(1);
  await tap(page, taps.play);
  await sleep(1.5);
  await tap(page, taps.levelFour);
  await sleep(1);
  await tap(page, taps.start);
  await waitForLine(lines, /"event":"scene".*"name":"GamePlay"/, 60, from);
  await waitForLine(lines, /"active":true,"event":"watch".*"path":"Levels\/Level4"/, 10, from);
}

const truckPositions = (lines, from) =>
  lines.slice(from).filter((l) => l.includes('"path":"Levels/Level4/TruckAndTrailer/Truck"') && l.includes('"position"'))
      .map((l) => JSON.parse(l).position);

(async () => {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  // The trace on the console, with the level's root (its active flag) and the truck's pose.
  const traced = base + '?trace&watch=Levels/Level4&watch=Levels/Level4/TruckAndTrailer/Truck';
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'craneyard-chromium-')),
    args,
  });
  const page = await browser.newPage();
  await page.setViewport(screen);
  const lines = [];
  const errors = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => errors.push(e.message));

  // A first visit: a touch screen, the canvas at the page's size, no sound before the first tap.
  const started = Date.now();
  await page.goto(traced, {waitUntil: 'load'});
  await waitForLine(lines, /^scene Consent$/, 60);
  await waitForLine(lines, /^window: 960x540 pixels/, 30);
  console.log(`test-web: first frame after ${Date.now() - started} ms`);
  await waitForLine(lines, /^input: touch screen$/, 5);
  await sleep(1.5);
  await checkDrawn(page, 'consent');
  const before = await audioState(page);
  if (before !== 'suspended') fail(`the sound was "${before}" before the first tap, not suspended`);
  await tap(page, taps.accept);
  await waitForLine(lines, /^scene Splash$/, 30);
  const after = await audioState(page);
  if (after !== 'running') fail(`the sound was "${after}" after the first tap, not running`);
  console.log('test-web: Accept reached the splash; the sound started at the tap');

  // Levels 1 to 4 unlocked, then level 4 from the menu by taps.
  const seeded = await page.evaluate((data) => new Promise((resolve) => {
    FS.writeFile('/save/settings.db', Uint8Array.from(atob(data), (c) => c.charCodeAt(0)));
    FS.syncfs(false, (error) => resolve(error ? String(error) : null));
  }), progressWithFourLevels());
  if (seeded) fail('the saved progress could not be written: ' + seeded);
  let from = lines.length;
  await page.reload({waitUntil: 'load'});
  await waitForLine(lines, /^scene Consent$/, 60, from);
  await sleep(1);
  await tap(page, taps.accept);
  await startLevelFour(page, lines);
  await checkDrawn(page, 'menu-to-level4');
  // The opening instruction takes its OK once the level's first ad wait ("Please wait...") is over.
  await sleep(5);
  await tap(page, taps.missionOk);
  await sleep(1.5);

  // A finger held on the stick, pushed forward, drives the truck.
  from = lines.length;
  await page.touchscreen.touchStart(stick.x, stick.y);
  await page.touchscreen.touchMove(stick.x, stick.y - stick.reach);
  await sleep(3);
  await page.touchscreen.touchEnd();
  await sleep(0.5);
  const path4 = truckPositions(lines, from);
  if (path4.length < 2) fail('the truck reported no movement while the stick was held');
  const [a, b] = [path4[0], path4[path4.length - 1]];
  const moved = Math.hypot(b[0] - a[0], b[2] - a[2]);
  if (moved < 2) fail(`the truck moved ${moved.toFixed(2)} m on a held stick`);
  console.log(`test-web: the truck drove ${moved.toFixed(1)} m on the touch stick`);
  await checkDrawn(page, 'level4-driven');

  // The canvas follows a smaller window at a phone's pixel ratio of 3, capped at 2.
  from = lines.length;
  await page.setViewport({...screen, width: 640, height: 360, deviceScaleFactor: 3});
  await waitForLine(lines, /^window: 1280x720 pixels, 640x360 points$/, 20, from);
  const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
  if (canvas[0] !== 1280 || canvas[1] !== 720) fail(`the canvas has ${canvas.join('x')} pixels, not 1280x720`);
  console.log('test-web: the canvas followed the window at a capped pixel ratio (1280x720)');
  await page.setViewport(screen);

  // A reload keeps the consent (the game passes it by itself) and level 4 unlocked.
  from = lines.length;
  await page.reload({waitUntil: 'load'});
  await waitForLine(lines, /^scene Consent$/, 60, from);
  await waitForLine(lines, /^scene Splash$/, 20, from);
  await startLevelFour(page, lines);
  console.log('test-web: after a reload the consent and level 4 were kept');

  // Installed: the service worker's copy plays without the network.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => null));
  await page.setOfflineMode(true);
  from = lines.length;
  await page.reload({waitUntil: 'load'});
  await waitForLine(lines, /^scene Consent$/, 60, from);
  await waitForLine(lines, /^scene Splash$/, 20, from);
  await page.setOfflineMode(false);
  console.log('test-web: offline, the page loaded from the service worker and played');

  if (errors.length) fail('page errors: ' + errors.join('; '));
  console.log('test-web: passed');
  await browser.close();
  server.close();
})().catch((e) => fail(e.stack || String(e)));
