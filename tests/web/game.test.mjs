// The browser build in headless Chromium: the start screen, PLAY, firing by
// clicks, the bot's summary after ?autoplay=30, and the coins kept across a
// reload (IndexedDB). Run through tests/web/run.sh, which serves the page.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { launch } from './browser.mjs';

const base = process.env.FISH_WEB_URL || 'http://127.0.0.1:8093/';
const outDir = process.env.FISH_WEB_OUT || path.resolve('build-web-shots');
fs.mkdirSync(outDir, { recursive: true });

// The game's console, with a way to wait for a line.
function watchConsole(page) {
  const lines = [];
  const waiters = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    for (const w of [...waiters]) {
      const found = w.re.exec(text);
      if (found) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(found);
      }
    }
  });
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  return {
    lines,
    waitFor(re, ms, what) {
      const hit = lines.map((l) => re.exec(l)).find(Boolean);
      if (hit) return Promise.resolve(hit);
      return new Promise((resolve, reject) => {
        const w = { re, resolve };
        waiters.push(w);
        setTimeout(() => {
          const i = waiters.indexOf(w);
          if (i >= 0) {
            waiters.splice(i, 1);
            reject(new Error(`no "${what}" within ${ms} ms; console tail:\n` +
              lines.slice(-25).join('\n')));
          }
        }, ms);
      });
    },
  };
}

// The summary line's key=value pairs.
function parseSummary(line) {
  const out = {};
  for (const part of line.replace(/^.*summary:\s*/, '').split(/\s+/)) {
    const eq = part.indexOf('=');
    if (eq > 0) out[part.slice(0, eq)] = part.slice(eq + 1);
  }
  return out;
}

// Frames the page drew in `ms` (requestAnimationFrame), per second.
async function measureFps(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const t0 = performance.now();
    const step = () => {
      frames++;
      if (performance.now() - t0 < ms) requestAnimationFrame(step);
      else resolve(frames * 1000 / (performance.now() - t0));
    };
    requestAnimationFrame(step);
  }), ms);
}

// A finger's tap: pressed for a few frames, as a person does.
async function tap(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.waitForTimeout(120);
  await page.mouse.up();
}

async function waitSaved(page) {
  await page.waitForFunction(() => window.Module && Module.fishIdle && Module.fishIdle(),
    null, { timeout: 30000 });
}

test('the game plays in the browser and keeps its coins', { timeout: 600000 }, async () => {
  const { context, close } = await launch(1136, 640);
  try {
    const page = context.pages()[0] || (await context.newPage());
    let log = watchConsole(page);

    // Start screen (the first visit offers the daily bonus on top of it).
    const t0 = Date.now();
    await page.goto(base + '?seed=7');
    await log.waitFor(/LoadLocalData:/, 90000, 'the start screen');
    const loadMs = Date.now() - t0;
    await page.waitForTimeout(4000);
    await tap(page, 418, 488);  // the daily bonus' Collect ...
    await page.waitForTimeout(2500);
    await tap(page, 568, 443);  // ... its OK ...
    await page.waitForTimeout(2000);
    await tap(page, 1037, 90);  // ... and its close button
    await page.waitForTimeout(2000);
    await page.screenshot({ path: path.join(outDir, 'start.png') });

    // PLAY, then fire at the sea by clicking.
    await tap(page, 568, 492);
    await log.waitFor(/curLevel=/, 60000, 'the level');
    await page.waitForTimeout(1500);
    for (let i = 0; i < 12; i++) {
      await tap(page, 300 + 50 * i, 200 + (i % 3) * 60);
      await page.waitForTimeout(100);
    }
    await page.mouse.move(600, 250);
    await page.mouse.down();
    await page.waitForTimeout(2000);
    await page.mouse.up();
    const fps = await measureFps(page, 5000);
    await page.screenshot({ path: path.join(outDir, 'level.png') });
    const sent = log.lines.filter((l) => /pageerror|Aborted/.test(l));
    assert.deepEqual(sent, [], 'the page stopped on an error');

    // The bot plays 30 s and prints its summary. Its first visits of the day
    // spend much of that on chores (the start screen's wheel and shop, the
    // level's menu and unlock list), so a shot and a kill may need more
    // rounds: each next visit goes on playing.
    const autoplay = async (seconds) => {
      log = watchConsole(page);
      await page.goto(base + `?autoplay=${seconds}&seed=7`);
      const [line] = await log.waitFor(/summary: .*/, (seconds + 120) * 1000, 'the summary line');
      console.log('# ' + line);
      await waitSaved(page);
      return [line, parseSummary(line)];
    };
    let [summaryLine, summary] = await autoplay(30);
    let shots = Number(summary.shots);
    let kills = Number(summary.kills);
    for (let round = 0; (shots === 0 || kills === 0) && round < 3; round++) {
      [summaryLine, summary] = await autoplay(30);
      shots += Number(summary.shots);
      kills += Number(summary.kills);
    }
    assert.ok(shots > 0, 'shots > 0: ' + summaryLine);
    assert.ok(kills > 0, 'kills > 0: ' + summaryLine);

    // A reload reads the record back from IndexedDB.
    log = watchConsole(page);
    await page.reload();
    const [, stored] = await log.waitFor(/LoadLocalData:(\d+)\|/, 90000, 'the stored record');
    assert.equal(Number(stored), Number(summary.coins), 'coins kept across the reload');

    const sizes = ['fishgame.wasm', 'fishgame.data', 'fishgame.js'].map(async (f) => {
      const r = await page.request.get(base + f);
      return [f, (await r.body()).length];
    });
    const report = { loadMs, fps: Math.round(fps * 10) / 10, sizes: Object.fromEntries(await Promise.all(sizes)) };
    console.log('# web: ' + JSON.stringify(report));
    fs.writeFileSync(path.join(outDir, 'report.json'), JSON.stringify(report, null, 2) + '\n');
  } finally {
    await close();
  }
});
