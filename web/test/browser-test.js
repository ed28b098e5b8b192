// Plays the browser build in Debian's headless Chromium, with real touch and key events only (a
// script run in the page would count as a user gesture and hide a sound that never starts).
// Checks: what a phone downloads stays within its budget; a splash paints before the program; the
// main menu shows; a shape dragged onto the board fills cells and scores; every control is thumb
// sized; the back key opens and closes the pause screen and closes the mode panel; a reload
// resumes the same board, and a TIMED game as TIMED; a first visit fetches each file once; the
// page works offline once loaded; with a notch emulated nothing lies in its band; the console has
// no error. Prints the start-up and frame timings it saw.
// Usage: node browser-test.js SITE_FOLDER   (screenshots land in SITE_FOLDER/../test-shots)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../serve.js');
const { decode } = require('./png.js');

const CHROMIUM = process.env.BP_CHROMIUM || '/usr/lib/chromium/chromium';
// The smallest common phone: its controls are the smallest the game draws.
const VIEWPORT = { width: 360, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// A phone with a notch, in CSS px.
const NOTCH_VIEWPORT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const NOTCH = { top: 47, bottom: 34, left: 0, right: 0 };
const BUDGET_GZIP = 500 * 1024;  // what a phone downloads on its first visit
const MIN_CONTROL_CSS = 48;
// The files of the site and the service worker: every one a first visit needs.
const SITE_FILES = ['index.html', 'blockpuzzle.js', 'blockpuzzle.wasm', 'blockpuzzle.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png', 'sw.js'];
const WAIT_MS = 60000;  // for anything the game should do in well under a second
const TOTAL_MS = 300000;

const site = process.argv[2];
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`usage: node browser-test.js SITE_FOLDER (no index.html in ${site})`);
  process.exit(2);
}
if (!fs.existsSync(CHROMIUM)) {
  console.error(`browser test: no Chromium at ${CHROMIUM} (install Debian's chromium package)`);
  process.exit(2);
}
const shots = path.join(path.dirname(path.resolve(site)), 'test-shots');
fs.mkdirSync(shots, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const zlib = require('zlib');
const results = [];
const figures = [];

// --- the page's console, read as it comes ---
class Console {
  constructor(page) {
    this.lines = [];
    this.errors = [];
    page.on('console', (m) => {
      const text = m.text();
      this.lines.push({ at: Date.now(), text });
      if (m.type() === 'error') this.errors.push(`console.error: ${text}`);
    });
    page.on('pageerror', (e) => this.errors.push(`page error: ${e.message}`));
    page.on('requestfailed', (r) => this.errors.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  }
  mark() { return this.lines.length; }
  async waitFor(pattern, since, what) {
    const end = Date.now() + WAIT_MS;
    for (;;) {
      const hit = this.lines.slice(since).find((l) => pattern.test(l.text));
      if (hit) return hit.text.match(pattern);
      if (this.errors.length) throw new Error(`${what}: the page failed first: ${this.errors.join(' | ')}`);
      if (Date.now() > end) throw new Error(`${what}: no console line matching ${pattern} within ${WAIT_MS / 1000} s`);
      await sleep(20);
    }
  }
  since(mark) { return this.lines.slice(mark).map((l) => l.text); }
}

// --- reading the game's picture ---
class Picture {
  constructor(png) { Object.assign(this, decode(png)); }
  at(x, y) {
    const i = (Math.round(y) * this.width + Math.round(x)) * 4;
    return [this.rgba[i], this.rgba[i + 1], this.rgba[i + 2]];
  }
  // An empty cell: white, or the pale blue-grey of every other 3 x 3 area.
  static light([r, g, b]) { return Math.min(r, g, b) > 200 && Math.max(r, g, b) - Math.min(r, g, b) < 45; }
  static colourful([r, g, b]) { return Math.max(r, g, b) - Math.min(r, g, b) > 60; }
  // The board: the rows and columns that are mostly empty cells (or filled cells within).
  board() {
    const rows = [];
    for (let y = 0; y < this.height; y++) {
      let n = 0;
      for (let x = 0; x < this.width; x += 2) n += Picture.light(this.at(x, y));
      if (n * 2 > this.width / 2 * 0.5) rows.push(y);
    }
    if (rows.length < this.height * 0.2) return null;
    const y0 = rows[0], y1 = rows[rows.length - 1];
    let x0 = this.width, x1 = 0;
    for (let x = 0; x < this.width; x++) {
      let n = 0;
      for (let y = y0; y <= y1; y += 2) n += Picture.light(this.at(x, y));
      if (n * 2 > (y1 - y0) * 0.5) { x0 = Math.min(x0, x); x1 = Math.max(x1, x); }
    }
    return { x0, y0, x1, y1, cell: (x1 - x0) / 9, cellY: (y1 - y0) / 9 };
  }
  lightShare(b) {
    let n = 0, all = 0;
    for (let y = b.y0; y <= b.y1; y += 4) for (let x = b.x0; x <= b.x1; x += 4) { n += Picture.light(this.at(x, y)); all++; }
    return n / all;
  }
  // 81 flags, row by row: a cell holds a block when its middle is colourful.
  filled(b) {
    const out = [];
    for (let r = 0; r < 9; r++) for (let c = 0; c < 9; c++) {
      const cx = b.x0 + (c + 0.5) * b.cell, cy = b.y0 + (r + 0.5) * b.cellY;
      let n = 0;
      for (let dy = -3; dy <= 3; dy += 3) for (let dx = -3; dx <= 3; dx += 3) n += Picture.colourful(this.at(cx + dx, cy + dy));
      out.push(n >= 5);
    }
    return out;
  }
  // The centre of the fullest of the three shape containers below the board.
  shapeToDrag(b) {
    const top = b.y1 + b.cellY * 0.5, bottom = Math.min(this.height - 1, b.y1 + (b.y1 - b.y0) * 0.45);
    const thirds = [0, 1, 2].map(() => ({ n: 0, x: 0, y: 0 }));
    for (let y = top; y < bottom; y += 2) for (let x = 0; x < this.width; x += 2) {
      if (!Picture.colourful(this.at(x, y))) continue;
      const t = thirds[Math.min(2, Math.floor(x / this.width * 3))];
      t.n++; t.x += x; t.y += y;
    }
    const best = thirds.reduce((a, t) => (t.n > a.n ? t : a));
    return best.n ? { x: best.x / best.n, y: best.y / best.n } : null;
  }
  // Share of pixels in a box that differ clearly from the same box of another picture.
  changed(other, box) {
    let n = 0, all = 0;
    for (let y = box.y0; y < box.y1; y += 2) for (let x = box.x0; x < box.x1; x += 2) {
      const a = this.at(x, y), o = other.at(x, y);
      n += Math.abs(a[0] - o[0]) + Math.abs(a[1] - o[1]) + Math.abs(a[2] - o[2]) > 90;
      all++;
    }
    return n / all;
  }
}

async function picture(page, name) {
  const png = await page.screenshot({ type: 'png' });
  if (name) fs.writeFileSync(path.join(shots, `${name}.png`), png);
  return new Picture(png);
}

// Takes screenshots until `test` holds for one; returns that picture.
async function until(page, what, test, name, waitMs = WAIT_MS) {
  const end = Date.now() + waitMs;
  let last;
  for (;;) {
    last = await picture(page);
    const ok = test(last);
    if (ok) { if (name) await picture(page, name); return last; }
    if (Date.now() > end) {
      fs.writeFileSync(path.join(shots, 'failure.png'), await page.screenshot({ type: 'png' }));
      throw new Error(`${what}: not seen within ${waitMs / 1000} s (last screenshot: ${path.join(shots, 'failure.png')})`);
    }
    await sleep(100);
  }
}

// The picture once nothing moves any more: two screenshots in a row alike.
async function settled(page) {
  let last = await picture(page);
  const end = Date.now() + WAIT_MS;
  for (;;) {
    await sleep(250);
    const now = await picture(page);
    if (now.changed(last, { x0: 0, y0: 0, x1: now.width, y1: now.height }) < 0.0005) return now;
    if (Date.now() > end) throw new Error(`the picture still changes after ${WAIT_MS / 1000} s`);
    last = now;
  }
}

const onPlayScreen = (p) => { const b = p.board(); return b && p.lightShare(b) > 0.5; };
// The score sits in the middle of the top bar, which stays just above the board on a tall phone.
const scoreBox = (p, b) => ({ x0: Math.round(p.width * 0.3), x1: Math.round(p.width * 0.7), y0: 0, y1: Math.round(b.y0 * 0.95) });

// Where the game draws a point of its canvas (720 x 1280 reference, origin at the centre, y up)
// on a viewport, in CSS px: the canvas fills the safe area and follows its width on tall screens.
function canvasToCss(viewport, insets, x, y) {
  const w = viewport.width - insets.left - insets.right, h = viewport.height - insets.top - insets.bottom;
  const scale = h / w > 1.86 ? w / 720 : h / 1280;
  return { x: insets.left + w / 2 + x * scale, y: insets.top + h / 2 - y * scale, scale, top: (h / 2) / scale };
}
async function tapCanvas(page, viewport, insets, x, y) {
  const at = canvasToCss(viewport, insets, x, y);
  await page.touchscreen.tap(at.x, at.y);
}
const NO_INSETS = { top: 0, bottom: 0, left: 0, right: 0 };

// The buttons' face colour (the menu's and play screen's blue buttons).
const buttonBlue = ([r, g, b]) => Math.abs(r - 58) < 14 && Math.abs(g - 84) < 14 && Math.abs(b - 140) < 14;
// The box of the blue button face that holds the pixel (x, y), in screen pixels.
function faceAround(p, x0, y0) {
  const inFace = (x, y) => x >= 0 && y >= 0 && x < p.width && y < p.height && buttonBlue(p.at(x, y));
  if (!inFace(x0, y0)) return null;
  let left = x0, right = x0, top = y0, bottom = y0;
  while (inFace(left - 1, y0) || inFace(left - 2, y0)) left--;
  while (inFace(right + 1, y0) || inFace(right + 2, y0)) right++;
  while (inFace(x0, top - 1) || inFace(x0, top - 2)) top--;
  while (inFace(x0, bottom + 1) || inFace(x0, bottom + 2)) bottom++;
  return { width: right - left + 1, height: bottom - top + 1 };
}

// The green of the confirming buttons (PLAY, OK), deep enough to keep white text readable.
function confirmGreen(r, g, b) {
  return g > 100 && g > r + 60 && g > b + 20;
}

// The daily reward of a first start: its OK is the only bright green in the middle of the panel's
// lower half (the menu's play button lies dimmed under the panel, the lit day tile sits higher).
async function closeDailyReward(page, log, viewport, name) {
  await log.waitFor(/Daily reward: day 1, \+\d+ coins/, 0, 'the daily reward');
  const shown = await settled(page);
  let n = 0, sx = 0, sy = 0;
  for (let y = shown.height * 0.5; y < shown.height * 0.85; y += 2) for (let x = shown.width * 0.3; x < shown.width * 0.7; x += 2) {
    const [r, g, b] = shown.at(x, y);
    if (confirmGreen(r, g, b)) { n++; sx += x; sy += y; }
  }
  if (n < 50) throw new Error('no OK button found on the daily reward panel');
  if (name) await picture(page, name);
  const dpr = viewport.deviceScaleFactor || 1;
  await page.touchscreen.tap(sx / n / dpr, sy / n / dpr);
}

// The countdown of the timed modes: a bar just under the score and just above the board (the top
// bar stays with the board on a tall phone), where other modes show the backdrop.
function countdownShown(p) {
  const board = p.board();
  if (!board) return false;
  const side = board.x1 - board.x0;
  const y = Math.round(board.y0 - side * 0.04);
  let bright = 0, all = 0;
  for (let x = board.x0 + side * 0.2; x < board.x0 + side * 0.7; x += 2) {
    const [r, g, bl] = p.at(Math.round(x), y);
    bright += Math.max(r, g, bl) > 110;
    all++;
  }
  return bright / all > 0.5;
}

async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`[ PASS ] ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`[ FAIL ] ${name}: ${e.message}`);
    throw e;
  }
}

async function main() {
  // Every answer of the server, with the visit it belongs to.
  const requests = [];
  let visit = 'first';
  const server = await new Promise((r) => serve(site, 0, r, (name, status) => requests.push({ name, status, visit })));
  const url = `http://127.0.0.1:${server.address().port}/?stats`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--no-default-browser-check',
    '--mute-audio', '--disable-dev-shm-usage', `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to run as root otherwise
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, timeout: WAIT_MS, protocolTimeout: WAIT_MS * 2 });
  const stop = async () => {
    await browser.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  const killer = setTimeout(() => { console.log(`[ FAIL ] browser test: over ${TOTAL_MS / 1000} s in all`); process.exit(1); }, TOTAL_MS);
  try {
    await check('what a phone downloads stays within its budget', async () => {
      let total = 0;
      for (const f of SITE_FILES) {
        const gz = zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
        total += gz;
        figures.push(`download: ${f} ${gz} bytes gzipped`);
      }
      figures.push(`download: all ${total} bytes gzipped (${(total / 1024).toFixed(0)} KiB, budget ${BUDGET_GZIP / 1024} KiB)`);
      if (total > BUDGET_GZIP) throw new Error(`the site is ${(total / 1024).toFixed(1)} KiB gzipped, over its ${BUDGET_GZIP / 1024} KiB`);
      // The server sends it compressed, with validators.
      const answer = await new Promise((resolve, reject) => {
        require('http').get({ host: '127.0.0.1', port: server.address().port, path: '/blockpuzzle.wasm', headers: { 'Accept-Encoding': 'gzip' } },
          (res) => { res.resume(); resolve(res); }).on('error', reject);
      });
      if (answer.headers['content-encoding'] !== 'gzip') throw new Error('the server does not compress the program');
      if (!answer.headers.etag || !answer.headers['last-modified']) throw new Error('the server sends no validators');
      requests.length = 0;
    });

    await check('the maskable icon keeps its drawing inside the safe zone', async () => {
      // Launchers may cut everything outside the circle of 0.4 of the icon's size: out there
      // only the backdrop may show (a vertical gradient, so each row matches its left edge).
      const icon = new Picture(fs.readFileSync(path.join(site, 'icon-512.png')));
      const c = icon.width / 2, safe = icon.width * 0.4;
      let outside = 0, reach = 0;
      for (let y = 0; y < icon.height; y++) for (let x = 0; x < icon.width; x++) {
        const [r, g, b] = icon.at(x, y), [r0, g0, b0] = icon.at(0, y);
        if (Math.abs(r - r0) + Math.abs(g - g0) + Math.abs(b - b0) <= 6) continue;
        const d = Math.hypot(x + 0.5 - c, y + 0.5 - c);
        reach = Math.max(reach, d);
        if (d > safe) outside++;
      }
      figures.push(`icon drawing reaches ${reach.toFixed(0)} px from the centre of 512 (safe zone ${safe.toFixed(0)})`);
      if (outside) throw new Error(`${outside} pixels of the icon's drawing lie outside its safe zone`);
    });

    const page = await browser.newPage();
    await page.setViewport(VIEWPORT);
    const log = new Console(page);
    let board, before;

    await check('the main menu shows', async () => {
      const mark = log.mark();
      await page.goto(url, { waitUntil: 'load', timeout: WAIT_MS });
      const first = await log.waitFor(/^bp: first-frame-ms=([\d.]+)/, mark, 'first frame');
      const menu = await log.waitFor(/^bp: scene=MainScene at-ms=([\d.]+)/, mark, 'main scene');
      figures.push(`navigation to first frame: ${first[1]} ms`, `navigation to the main menu's first frame (input taken from then on): ${menu[1]} ms`);
      // The menu's play button is the accent green; the board is not up yet.
      await until(page, 'the main menu', (p) => {
        let green = 0;
        for (let y = p.height * 0.3; y < p.height * 0.8; y += 3) for (let x = p.width * 0.3; x < p.width * 0.7; x += 3) {
          const [r, g, b] = p.at(x, y);
          green += confirmGreen(r, g, b);
        }
        return green > 100 && !onPlayScreen(p);
      }, 'menu');
    });

    await check('a first start shows the daily reward, and OK closes it', async () => {
      await closeDailyReward(page, log, VIEWPORT, 'daily-reward');
    });

    await check('the first game starts by itself', async () => {
      before = await until(page, 'the play screen', onPlayScreen, 'play-start');
      board = before.board();
      const filled = before.filled(board).filter(Boolean).length;
      if (filled !== 0) throw new Error(`a new game's board has ${filled} filled cells`);
    });

    await check(`every control is at least ${MIN_CONTROL_CSS} CSS px on a ${VIEWPORT.width} px phone`, async () => {
      // The canvas as the page really scales it, read off the board's cells (718 canvas units
      // at a scale of 0.92); the game draws no control under 96 units (its layout test holds it
      // to that).
      const cssPerUnit = (board.x1 - board.x0) / VIEWPORT.deviceScaleFactor / (718 * 0.92);
      const expected = canvasToCss(VIEWPORT, NO_INSETS, 0, 0).scale;
      figures.push(`canvas scale: ${cssPerUnit.toFixed(3)} CSS px per unit (layout: ${expected.toFixed(3)})`);
      // Read off a picture, the board's edge is good to a few pixels; a wrong pixel ratio or a
      // canvas scaled to the wrong side would be off by far more.
      if (Math.abs(cssPerUnit / expected - 1) > 0.1) throw new Error(`the canvas is drawn at ${cssPerUnit} CSS px per unit, not ${expected}`);
      const smallest = 96 * expected;
      figures.push(`smallest control: ${smallest.toFixed(1)} CSS px`);
      if (smallest < MIN_CONTROL_CSS - 0.5) throw new Error(`the smallest control is ${smallest.toFixed(1)} CSS px`);
      // The pause button's face, measured on the picture, across its upper half.
      const top = canvasToCss(VIEWPORT, NO_INSETS, 0, 0).top;
      const at = canvasToCss(VIEWPORT, NO_INSETS, -292, top - 76 + 30);
      const face = faceAround(before, at.x * VIEWPORT.deviceScaleFactor, at.y * VIEWPORT.deviceScaleFactor);
      if (face) figures.push(`pause button face: ${(face.width / VIEWPORT.deviceScaleFactor).toFixed(1)} CSS px wide`);
    });

    await check('a shape dragged onto the board fills cells and scores', async () => {
      let dragLines = [], after = null;
      // The game finds the cell under the shape's first block; where that block ends up on a
      // seam between two cells, nothing fits and the shape goes back, as it would for a player.
      // Like a player, the test then tries again half a cell further.
      const nudges = [[0, 0], [0.5, 0.5], [0.5, 0], [0, 0.5]];
      for (let attempt = 1; attempt <= nudges.length && !after; attempt++) {
        before = await settled(page);
        board = before.board();
        const from = before.shapeToDrag(board);
        if (!from) throw new Error('no waiting shape found below the board');
        // The game lifts a dragged shape 165 canvas units above the finger; the board is 702 wide.
        const lift = 165 * (board.x1 - board.x0) / 702;
        const [nx, ny] = nudges[attempt - 1];
        const to = { x: (board.x0 + board.x1) / 2 + nx * board.cell, y: (board.y0 + board.y1) / 2 + lift + ny * board.cellY };
        const dpr = VIEWPORT.deviceScaleFactor;
        const mark = log.mark();
        await page.touchscreen.touchStart(from.x / dpr, from.y / dpr);
        const steps = 90;
        for (let i = 1; i <= steps; i++) {
          const t = i / steps;
          await page.touchscreen.touchMove((from.x + (to.x - from.x) * t) / dpr, (from.y + (to.y - from.y) * t) / dpr);
          await sleep(16);
        }
        // The finger rests on the target for a few frames, however slowly they come.
        for (let i = 0; i < 5; i++) {
          await sleep(100);
          await page.touchscreen.touchMove(to.x / dpr, to.y / dpr);
        }
        dragLines = log.since(mark).filter((l) => l.startsWith('bp: frames='));
        if (process.env.BP_DEBUG_SHOTS) await picture(page, `drag-${attempt}-held`);
        await page.touchscreen.touchEnd();
        // Settled: a shape that did not land slides back over the board first.
        const landed = await settled(page);
        if (landed.filled(board).some(Boolean)) after = landed;
        else console.log(`  drag ${attempt} did not land; trying again`);
      }
      if (!after) throw new Error(`${nudges.length} drags of a waiting shape onto the empty board filled no cell`);
      fs.writeFileSync(path.join(shots, 'play.png'), await page.screenshot({ type: 'png' }));
      const filled = after.filled(board).filter(Boolean).length;
      if (filled < 1 || filled > 9) throw new Error(`${filled} cells filled by one shape`);
      const scored = await until(page, 'a changed score', (p) => p.changed(before, scoreBox(p, board)) > 0.005);
      figures.push(`cells filled by the drop: ${filled}`);
      for (const l of dragLines) figures.push(`while dragging: ${l.slice(4)}`);
      const audio = log.since(0).filter((l) => l.startsWith('bp: audio=')).pop();
      figures.push(`audio after the first touch: ${audio ? audio.slice(10) : 'no audio context'}`);
      // The touches were the page's first gestures: the sound must have started with them.
      if (!audio || audio.slice(10) !== 'running') throw new Error(`audio after the first touches: ${audio || 'never reported'}`);
      const rate = log.since(0).find((l) => l.startsWith('bp: audio-rate='));
      figures.push(`mixer rate (sounds are made at it): ${rate ? rate.slice(15) : '?'} Hz`);
      before = scored;
    });

    await check('the back key opens and closes the pause screen', async () => {
      // The browser's back (Android's back button) first, then the Escape key.
      await page.goBack({ timeout: WAIT_MS }).catch(() => {});
      await until(page, 'the pause screen over the board', (p) => p.lightShare(board) < 0.1, 'pause');
      if (!page.url().startsWith(url.split('?')[0])) throw new Error(`the back key left the game for ${page.url()}`);
      await settled(page);
      await page.keyboard.press('Escape');
      await until(page, 'the board again', (p) => p.lightShare(board) > 0.5);
    });

    await check('a first visit fetches each file once', async () => {
      // By now the service worker has long installed (the page registered it on load).
      const seen = {}, statuses = {};
      for (const r of requests.filter((q) => q.visit === 'first')) {
        seen[r.name] = (seen[r.name] || 0) + 1;
        statuses[r.name] = [...(statuses[r.name] || []), r.status];
      }
      figures.push(`first visit requests: ${Object.entries(statuses).map(([n, c]) => `${n} ${c.join('/')}`).join(', ')}`);
      const twice = Object.entries(seen).filter(([, c]) => c > 1);
      if (twice.length) throw new Error(`fetched more than once: ${twice.map(([n, c]) => `${n} (${c})`).join(', ')}`);
      const missing = SITE_FILES.filter((f) => f !== 'index.html' && !seen['/' + f]);
      if (missing.length) throw new Error(`never fetched on the first visit (no offline copy?): ${missing.join(', ')}`);
      visit = 'later';
    });

    await check('a reload resumes the same board', async () => {
      const saved = await settled(page);
      if (countdownShown(saved)) throw new Error('the CLASSIC game shows a countdown');
      fs.writeFileSync(path.join(shots, 'before-reload.png'), await page.screenshot({ type: 'png' }));
      const cells = saved.filled(board);
      const mark = log.mark();
      await page.reload({ waitUntil: 'load', timeout: WAIT_MS });
      await log.waitFor(/^bp: scene=MainScene/, mark, 'main scene after the reload');
      const resumed = await until(page, 'the resumed game', (p) => onPlayScreen(p) && p.filled(board).some(Boolean), 'resumed');
      const calm = await settled(page);
      fs.writeFileSync(path.join(shots, 'resumed.png'), await page.screenshot({ type: 'png' }));
      const now = calm.filled(board);
      const diff = now.map((f, i) => (f !== cells[i] ? i : -1)).filter((i) => i >= 0);
      if (diff.length) throw new Error(`cells ${diff.join(', ')} differ after the reload`);
      if (calm.changed(saved, scoreBox(calm, board)) > 0.002) throw new Error('the score differs after the reload');
      void resumed;
    });

    await check('back closes the mode panel, and a reload continues a TIMED game as TIMED', async () => {
      // Home through the pause screen, the mode panel, back, the panel again, TIMED.
      await page.keyboard.press('Escape');
      await until(page, 'the pause screen over the board', (p) => p.lightShare(board) < 0.1);
      await settled(page);
      await tapCanvas(page, VIEWPORT, NO_INSETS, 0, 150);  // HOME
      await until(page, 'the main menu', (p) => !onPlayScreen(p) && p.board() === null);
      await sleep(300);
      const calmMenu = await settled(page);
      await tapCanvas(page, VIEWPORT, NO_INSETS, 0, -232);  // MODES
      await until(page, 'the mode panel', (p) => p.changed(calmMenu, { x0: 0, y0: 0, x1: p.width, y1: p.height }) > 0.2, 'mode-panel');
      await settled(page);
      await page.goBack({ timeout: WAIT_MS }).catch(() => {});
      await until(page, 'the menu again after back', (p) => p.changed(calmMenu, { x0: 0, y0: 0, x1: p.width, y1: p.height }) < 0.02);
      await settled(page);
      await sleep(300);
      await tapCanvas(page, VIEWPORT, NO_INSETS, 0, -232);  // MODES
      await until(page, 'the mode panel again', (p) => p.changed(calmMenu, { x0: 0, y0: 0, x1: p.width, y1: p.height }) > 0.2);
      await settled(page);
      await tapCanvas(page, VIEWPORT, NO_INSETS, 0, 147);  // TIMED (the second of six rows)
      await until(page, 'the TIMED game', (p) => onPlayScreen(p) && countdownShown(p), 'timed');
      const mark = log.mark();
      await page.reload({ waitUntil: 'load', timeout: WAIT_MS });
      await log.waitFor(/^bp: scene=MainScene/, mark, 'main scene after the reload');
      await until(page, 'a TIMED game after the reload', (p) => onPlayScreen(p) && countdownShown(p), 'timed-reloaded');
    });

    await check('the page starts offline after its first load', async () => {
      // Reading the page is harmless from here on: sound was started by the touches above.
      await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: WAIT_MS })
        .catch(() => { throw new Error('no service worker controls the page after a reload'); });
      const mark = log.mark();
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: 'load', timeout: WAIT_MS });
      await log.waitFor(/^bp: scene=MainScene/, mark, 'main scene offline');
      await page.setOfflineMode(false);
    });

    await check('the splash gave way to the canvas', async () => {
      // It fades out from the game's first frame on and then leaves the page.
      await page.waitForFunction(() => !document.getElementById('splash'), { timeout: WAIT_MS })
        .catch(() => { throw new Error('the splash is still in the page'); });
    });

    await check('with a notch, nothing lies in its band or under the home indicator', async () => {
      const context = await browser.createBrowserContext();
      try {
        const notched = await context.newPage();
        await notched.setViewport(NOTCH_VIEWPORT);
        const cdp = await notched.createCDPSession();
        await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: NOTCH });
        const nlog = new Console(notched);
        await notched.goto(url, { waitUntil: 'load', timeout: WAIT_MS });
        await closeDailyReward(notched, nlog, NOTCH_VIEWPORT);
        await until(notched, 'the play screen under a notch', onPlayScreen, 'notch-play');
        const calm = await settled(notched);
        const dpr = NOTCH_VIEWPORT.deviceScaleFactor;
        const bands = [[0, NOTCH.top * dpr], [(NOTCH_VIEWPORT.height - NOTCH.bottom) * dpr, NOTCH_VIEWPORT.height * dpr]];
        for (const [y0, y1] of bands) {
          let lit = 0;
          for (let y = y0; y < y1; y += 2) for (let x = 0; x < calm.width; x += 2) lit += Math.max(...calm.at(x, y)) > 100;
          if (lit) throw new Error(`${lit} pixels of controls or text in the band ${y0}..${y1}`);
        }
        // The band shows the backdrop, not a gap.
        const [r, g, b] = calm.at(calm.width / 2, 4);
        if (r + g + b < 30) throw new Error(`the notch band is bare (${r}, ${g}, ${b})`);
        const nb = calm.board();
        if (!nb || nb.y0 < NOTCH.top * dpr) throw new Error('the board reaches into the notch band');
        if (nlog.errors.length) throw new Error(nlog.errors.join(' | '));
      } finally {
        await context.close();
      }
    });

    await check('records written by the desktop build replay in the browser to the same game', async () => {
      // Each record of the desktop build's set, as a share link: the review replays it and says what
      // it reached against what the record says.
      const header = fs.readFileSync(path.join(__dirname, '../../tests/game/records/DesktopRecords.h'), 'utf8');
      const records = header.slice(header.indexOf('R"(') + 3, header.indexOf(')"')).split('\n').filter((l) => l.startsWith('BPR'));
      const recordsFile = path.join(os.tmpdir(), `bp-desktop-records-${process.pid}.txt`);
      fs.writeFileSync(recordsFile, records.join('\n') + '\n');
      const sim = path.join(__dirname, '../../build/blockpuzzle-sim');
      const made = require('child_process').spawnSync(sim, ['--share', recordsFile], { encoding: 'utf8' });
      fs.unlinkSync(recordsFile);
      if (made.status !== 0) throw new Error(`${sim} --share failed: ${made.stderr || made.error}`);
      const codes = made.stdout.split('\n').filter(Boolean);
      if (codes.length !== records.length || !records.length) throw new Error(`${codes.length} codes for ${records.length} records`);
      const differ = [];
      for (let i = 0; i < codes.length; ++i) {
        const mark = log.mark();
        await page.goto('about:blank');
        await page.goto(`${url}#replay=${codes[i]}`, { waitUntil: 'load', timeout: WAIT_MS });
        const [line] = await log.waitFor(/Review: .* (matches|differs)$/, mark, `the review of record ${i + 1}`)
          .catch(async (e) => {
            fs.writeFileSync(path.join(shots, 'failure.png'), await page.screenshot({ type: 'png' }));
            throw new Error(`${e.message}; its console: ${log.since(mark).slice(-6).join(' / ')}`);
          });
        if (line.endsWith('differs')) differ.push(`${records[i].slice(0, 40)}…: ${line}`);
        if (i === 0) {
          await settled(page);
          fs.writeFileSync(path.join(shots, 'review.png'), await page.screenshot({ type: 'png' }));
        }
      }
      figures.push(`desktop records replayed: ${codes.length}, ${codes.length - differ.length} the same game`);
      if (differ.length) throw new Error(differ.join(' | '));
    });

    await check('the console has no error', async () => {
      if (log.errors.length) throw new Error(log.errors.join(' | '));
    });
  } finally {
    clearTimeout(killer);
    await stop();
  }
}

main().catch(() => {}).finally(() => {
  for (const f of figures) console.log(`  ${f}`);
  console.log(`  screenshots: ${shots}`);
  const passed = results.filter((r) => r.ok).length, failed = results.length - passed;
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed || !results.length ? 1 : 0);
});
