// The browser build in Debian's Chromium on software WebGL: the consent tap reaches the next
// scene, ?level=4 draws, no page errors, and a reload keeps the player's saved state (the consent). Run by scripts/test-web; exits 1 on the first failed check.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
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

// Resolves with the first console line matching `pattern`, or fails after `seconds`.
function waitForLine(lines, pattern, seconds) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => fail(`no console line like ${pattern} within ${seconds} s`), seconds * 1000);
    const check = () => {
      const line = lines.find((l) => pattern.test(l));
      if (!line) return setTimeout(check, 100);
      clearTimeout(timer);
      resolve(line);
    };
    check();
  });
}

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

(async () => {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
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
  await page.setViewport({width: 960, height: 540, hasTouch: true});
  let lines = [];
  const errors = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => errors.push(e.message));

  const started = Date.now();
  await page.goto(base, {waitUntil: 'load'});
  await waitForLine(lines, /^scene Consent$/, 60);
  await waitForLine(lines, /^window: /, 30);
  console.log(`test-web: first frame after ${Date.now() - started} ms`);
  await new Promise((r) => setTimeout(r, 1500));
  await checkDrawn(page, 'consent');
  await page.touchscreen.tap(595, 380);  // "Accept and continue"
  const menu = await waitForLine(lines, /^scene (?!Consent)/, 30);
  console.log('test-web: after Accept: ' + menu);
  await new Promise((r) => setTimeout(r, 1500));
  await checkDrawn(page, 'menu');

  lines = [];
  await page.goto(base + '?level=4', {waitUntil: 'load'});
  await waitForLine(lines, /^scene GamePlay$/, 60);
  await new Promise((r) => setTimeout(r, 3000));
  await checkDrawn(page, 'level4');

  // The accepted consent is saved progress: after a reload the consent scene passes on by itself.
  lines = [];
  await page.goto(base, {waitUntil: 'load'});
  await waitForLine(lines, /^scene Consent$/, 60);
  await waitForLine(lines, /^scene (?!Consent)/, 20);
  console.log('test-web: after a reload the game went past the consent by itself');

  if (errors.length) fail('page errors: ' + errors.join('; '));
  console.log('test-web: passed');
  await browser.close();
  server.close();
})().catch((e) => fail(e.stack || String(e)));
