// Lighthouse's mobile audit of the built site (its default throttling: a slow 4G network and a
// CPU four times slower), served by serve.js on 127.0.0.1, in Debian's headless Chromium. Prints
// each category's score, the page's timings and every audit that does not pass; the second part
// replays the start with the same throttling applied for real and prints what the game reports
// (first canvas frame, main menu, longest frame), each run beside the same start of a bare page
// (floor/: a heading, then one WebGL frame), the most any page's first canvas frame can gain here.
// Usage: node audit.js SITE_FOLDER
// BP_AUDIT_RUNS=N replays the start N times (default 1) and prints the min / median / max of the
// longest tasks; BP_AUDIT_LIGHTHOUSE=N runs Lighthouse's audit N times (default 1, 0 skips it) and
// prints the min / median / max of its performance score and Total Blocking Time; BP_AUDIT_VIEWPORT=WxH (CSS px,
// default 390x844) sets the phone's screen; BP_AUDIT_NETWORK=loopback replays the start with the
// CPU throttled only (the site from 127.0.0.1 as it is, no slow 4G).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('../serve.js');

const CHROMIUM = process.env.BP_CHROMIUM || '/usr/lib/chromium/chromium';
const site = process.argv[2];
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`usage: node audit.js SITE_FOLDER (no index.html in ${site})`);
  process.exit(2);
}
const RUNS = Math.max(1, Number(process.env.BP_AUDIT_RUNS || 1));
const LIGHTHOUSE_RUNS = Math.max(0, Number(process.env.BP_AUDIT_LIGHTHOUSE ?? 1));
const [VIEW_W, VIEW_H] = (process.env.BP_AUDIT_VIEWPORT || '390x844').split('x').map(Number);
const LOOPBACK = process.env.BP_AUDIT_NETWORK === 'loopback';
const THROTTLING = LOOPBACK ? '4x CPU (loopback network)' : 'slow 4G and 4x CPU';
const FLAGS = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
  '--disable-dev-shm-usage', '--no-first-run', '--disable-background-networking', '--disable-component-update'];
if (process.getuid?.() === 0) FLAGS.push('--no-sandbox');

async function lighthouseRun(url) {
  const { default: lighthouse } = await import('lighthouse');
  const chromeLauncher = await import('chrome-launcher');
  const chrome = await chromeLauncher.launch({ chromePath: CHROMIUM, chromeFlags: FLAGS });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error', formFactor: 'mobile' });
    return result.lhr;
  } finally {
    await chrome.kill();
  }
}

// Lighthouse's slow 4G and 4x CPU, applied to a real load: what the game logs of its start.
async function throttledStart(url, bare = false) {
  const puppeteer = require(path.join(__dirname, '../test/node_modules/puppeteer-core'));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-audit-'));
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: [...FLAGS.slice(1), `--user-data-dir=${profile}`] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: VIEW_W, height: VIEW_H, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    if (!LOOPBACK) await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 562.5, downloadThroughput: 1474560 / 8, uploadThroughput: 675000 / 8 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.evaluateOnNewDocument(() => {
      // Sorted before or after the menu only at the end: the observer is called some time after
      // a task, possibly after the menu was seen.
      window.bpTasks = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.bpTasks.push({ start: e.startTime, duration: e.duration });
      }).observe({ type: 'longtask', buffered: true });
    });
    const wait = async (re, ms) => {
      const end = Date.now() + ms;
      for (;;) {
        const hit = lines.find((l) => re.test(l));
        if (hit) return hit.match(re);
        if (Date.now() > end) return null;
        await new Promise((r) => setTimeout(r, 50));
      }
    };
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    const first = await wait(/^bp: first-frame-ms=([\d.]+)/, 120000);
    if (bare) return { first: first && first[1] };
    const menu = await wait(/^bp: scene=MainScene at-ms=([\d.]+)/, 120000);
    await new Promise((r) => setTimeout(r, 8000));  // the menu, the reward panel, the deferred screens
    const paints = await page.evaluate(() => performance.getEntriesByType('paint').map((p) => `${p.name}=${p.startTime.toFixed(0)}`));
    const menuAt = menu ? Number(menu[1]) : Infinity;
    const tasks = await page.evaluate(() => window.bpTasks);
    const longest = { before: 0, after: 0, all: tasks.map((t) => `${Math.round(t.duration)}@${Math.round(t.start)}`) };
    for (const t of tasks) {
      const key = t.start > menuAt ? 'after' : 'before';
      longest[key] = Math.max(longest[key], t.duration);
    }
    const steps = lines.filter((l) => l.startsWith('bp: long-step '));
    const frames = lines.filter((l) => l.startsWith('bp: frames=')).map((l) => Number((l.match(/interval-ms avg=[\d.]+ max=([\d.]+)/) || [])[1]));
    return { first: first && first[1], menu: menu && menu[1], paints, longest, frames, steps };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function lighthouseAudit(url) {
  const lhr = await lighthouseRun(url);
  const report = path.join(path.dirname(path.resolve(site)), 'lighthouse.json');
  fs.writeFileSync(report, JSON.stringify(lhr, null, 1));
  console.log(`Lighthouse ${lhr.lighthouseVersion}, mobile, ${lhr.configSettings.throttlingMethod} throttling`);
  for (const c of Object.values(lhr.categories)) console.log(`  ${c.title}: ${c.score === null ? 'not computed' : c.score.toFixed(2)}`);
  for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'speed-index', 'total-blocking-time', 'cumulative-layout-shift', 'interactive', 'max-potential-fid']) {
    const a = lhr.audits[id];
    if (a) console.log(`  ${a.title}: ${a.displayValue || a.numericValue}`);
  }
  const failing = [];
  for (const c of Object.values(lhr.categories)) {
    for (const ref of c.auditRefs) {
      const a = lhr.audits[ref.id];
      if (!a || a.score === null || a.scoreDisplayMode === 'notApplicable' || a.scoreDisplayMode === 'informative' || a.scoreDisplayMode === 'manual') continue;
      if (a.score < 0.9) failing.push(`  [${c.title}] ${a.title} (${a.score}${a.displayValue ? ', ' + a.displayValue : ''})`);
    }
  }
  console.log(failing.length ? `Audits that do not pass:\n${[...new Set(failing)].join('\n')}` : 'Every scored audit passes.');
  const tasks = lhr.audits['long-tasks']?.details?.items || [];
  if (tasks.length) console.log(`Long tasks (simulated): ${tasks.map((t) => `${Math.round(t.duration)} ms at ${Math.round(t.startTime)}`).join(', ')}`);
  console.log(`(the whole report: ${report})`);
  return { performance: lhr.categories.performance?.score, tbt: lhr.audits['total-blocking-time']?.numericValue };
}

// min / median / max of a few figures.
function spread(v, digits = 0, unit = ' ms') {
  const s = [...v].sort((a, b) => a - b);
  const mid = s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
  return `min ${s[0].toFixed(digits)}, median ${mid.toFixed(digits)}, max ${s[s.length - 1].toFixed(digits)}${unit}`;
}

async function main() {
  const server = await new Promise((r) => serve(site, 0, r));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const floorServer = await new Promise((r) => serve(path.join(__dirname, 'floor'), 0, r));
  const floorUrl = `http://127.0.0.1:${floorServer.address().port}/`;
  try {
    const scores = [], tbts = [];
    for (let run = 1; run <= LIGHTHOUSE_RUNS; ++run) {
      const { performance, tbt } = await lighthouseAudit(url);
      scores.push(performance);
      tbts.push(tbt);
    }
    if (LIGHTHOUSE_RUNS > 1) {
      console.log(`Lighthouse over ${LIGHTHOUSE_RUNS} runs: performance ${spread(scores, 2, '')}; Total Blocking Time ${spread(tbts)}`);
    }
    const before = [], after = [], firsts = [], menus = [], floors = [];
    for (let run = 1; run <= RUNS; ++run) {
      const floor = await throttledStart(floorUrl, true);
      floors.push(Number(floor.first));
      const start = await throttledStart(url + '?stats');
      console.log(`Start with ${THROTTLING} applied${RUNS > 1 ? ` (run ${run} of ${RUNS})` : ''}, ${VIEW_W}x${VIEW_H}:`);
      console.log(`  paints: ${start.paints.join(', ')}`);
      console.log(`  first canvas frame: ${start.first} ms, main menu: ${start.menu} ms (a bare page's first WebGL frame: ${floor.first} ms)`);
      console.log(`  longest task before the menu: ${start.longest.before.toFixed(0)} ms, after: ${start.longest.after.toFixed(0)} ms`);
      console.log(`  long tasks (ms@start): ${start.longest.all.join(', ')}`);
      if (start.steps.length) console.log(`  the game's long steps: ${start.steps.map((l) => l.slice('bp: long-step '.length)).join(', ')}`);
      console.log(`  longest frame interval per 60 frames: ${start.frames.join(', ')} ms`);
      before.push(start.longest.before);
      after.push(start.longest.after);
      firsts.push(Number(start.first));
      menus.push(Number(start.menu));
    }
    if (RUNS > 1) {
      console.log(`Over ${RUNS} runs (${THROTTLING}): first canvas frame ${spread(firsts)}; main menu ${spread(menus)}`);
      console.log(`  a bare page's first WebGL frame ${spread(floors)}`);
      console.log(`  longest task before the menu ${spread(before)}; after it ${spread(after)}`);
    }
  } finally {
    server.close();
    floorServer.close();
  }
}

main().catch((e) => { console.error(`web audit: ${e.stack || e}`); process.exit(1); });
