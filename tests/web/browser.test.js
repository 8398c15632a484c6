'use strict';
// The browser build played as on a phone held sideways: Debian's chromium through playwright-core, touch
// input at an 844x390 viewport, the page served on 127.0.0.1. VS_WEB_BUILD names the build folder
// (default build-web/); screenshots and measurements go to its test-output/ folder.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test, before, after } = require('node:test');
const { chromium } = require('playwright-core');
const { serve } = require('./serve');

const build = path.resolve(process.env.VS_WEB_BUILD || path.join(__dirname, '..', '..', 'build-web'));
const out = path.join(build, 'test-output');
const PHONE = { width: 844, height: 390 };
// Where the menus put their buttons and the level its slingshot at this viewport (see the screenshots).
const PLAY = { x: 421, y: 172 };
const LEVEL_1 = { x: 268, y: 150 };
const SLING = { x: 240, y: 262 };
// The first throw of the level's winning replay, in pixels: about 1.47 m back and 0.27 m down.
const PULL = { x: -53, y: 10 };

let server;
let url;
let browser;

before(async () => {
  fs.mkdirSync(out, { recursive: true });
  ({ server, url } = await serve(build));
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Software WebGL: CI machines have no GPU.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A page that records the game's log and every page error or console error.
async function openPage(context) {
  const page = await context.newPage();
  const log = [];
  const problems = [];
  page.on('console', (m) => {
    log.push(m.text());
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  return { page, log, problems };
}

async function sceneShown(page, name, timeout = 30000) {
  await page.waitForFunction((n) => document.body.dataset.scene === n, name, { timeout });
}

async function touchDrag(page, from, delta, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (t) => [{ x: from.x + delta.x * t, y: from.y + delta.y * t, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let i = 1; i <= steps; i++) {
    await page.waitForTimeout(16);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i / steps) });
  }
  await page.waitForTimeout(100);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

async function framesPerSecond(page, ms) {
  return page.evaluate(
    (span) =>
      new Promise((resolve) => {
        let frames = 0;
        const start = performance.now();
        const count = () => {
          frames++;
          if (performance.now() - start < span) requestAnimationFrame(count);
          else resolve((frames * 1000) / (performance.now() - start));
        };
        requestAnimationFrame(count);
      }),
    ms,
  );
}

// The save folder: SDL's preference folder under the IndexedDB mount.
function saveFolder(page) {
  return page.evaluate(() => {
    let dir = '/libsdl';
    for (;;) {
      const sub = FS.readdir(dir).filter((n) => n !== '.' && n !== '..' && FS.isDir(FS.stat(`${dir}/${n}`).mode));
      if (sub.length !== 1) return dir;
      dir = `${dir}/${sub[0]}`;
    }
  });
}

function readSave(page) {
  return page.evaluate(() => {
    const find = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const p = `${dir}/${name}`;
        if (FS.isDir(FS.stat(p).mode)) {
          const found = find(p);
          if (found) return found;
        } else if (name === 'save.json') return p;
      }
      return null;
    };
    const file = find('/libsdl');
    return file ? { file, text: FS.readFile(file, { encoding: 'utf8' }) } : null;
  });
}

test('a phone plays the first level by touch and keeps its high score over a reload', { timeout: 180000 }, async () => {
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const { page, log, problems } = await openPage(context);
  const figures = {};

  await page.goto(url);
  await sceneShown(page, 'MainMenu');
  figures.firstFrameMs = Math.round(await page.evaluate(() => window.vsFirstFrameAt));
  assert.equal(await page.locator('#loading').isVisible(), false, 'the loading cover is gone');
  figures.menuFps = Math.round(await framesPerSecond(page, 2000));
  await page.screenshot({ path: path.join(out, 'main-menu.png') });

  await page.touchscreen.tap(PLAY.x, PLAY.y);
  await sceneShown(page, 'GameScene');
  await page.waitForTimeout(500);
  await page.touchscreen.tap(LEVEL_1.x, LEVEL_1.y);
  await sceneShown(page, 'Level 1');
  await page.waitForTimeout(800);

  // The first release brings the tomato to the slingshot; then a drag throws it.
  await page.touchscreen.tap(SLING.x + 200, SLING.y - 150);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(out, 'level-1-ready.png') });
  await touchDrag(page, SLING, PULL);
  await page.waitForTimeout(250);
  await page.screenshot({ path: path.join(out, 'level-1-flight.png') });
  figures.flightFps = Math.round(await framesPerSecond(page, 2000));
  await page.screenshot({ path: path.join(out, 'level-1-hit.png') });
  assert.ok(log.some((l) => l.includes('Yeni kuş fırlatıldı')), `no throw in the log:\n${log.join('\n')}`);

  // Turned upright and back, the canvas follows the screen and the game frames the level anew.
  const canvasSize = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
  await page.waitForTimeout(500);
  assert.deepEqual(await canvasSize(), [PHONE.height, PHONE.width]);
  await page.screenshot({ path: path.join(out, 'level-1-upright.png') });
  await page.setViewportSize(PHONE);
  await page.waitForTimeout(500);
  assert.deepEqual(await canvasSize(), [PHONE.width, PHONE.height]);

  // The hit scores; the high score is saved the moment it is beaten and flushed to IndexedDB.
  let saved = null;
  for (let i = 0; i < 40 && !(saved && /"Level1_HighScore"\s*:\s*[1-9]/.test(saved.text)); i++) {
    await page.waitForTimeout(250);
    saved = await readSave(page);
  }
  assert.ok(saved && /"Level1_HighScore"\s*:\s*[1-9]/.test(saved.text), `no high score saved: ${saved && saved.text}`);
  const highScore = Number(saved.text.match(/"Level1_HighScore"\s*:\s*(\d+)/)[1]);

  // Going to the background saves and flushes at once: a hidden tab runs no more frames.
  await page.evaluate(
    () =>
      new Promise((resolve) => {
        Module.onSavesFlushed = resolve;
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
        delete document.visibilityState;
      }),
  );

  // A reload starts from an empty in-memory file system: what comes back came from IndexedDB.
  await page.reload();
  await sceneShown(page, 'MainMenu');
  const again = await readSave(page);
  assert.ok(again, 'the save file is gone after the reload');
  assert.equal(Number(again.text.match(/"Level1_HighScore"\s*:\s*(\d+)/)?.[1]), highScore, again.text);
  await page.touchscreen.tap(PLAY.x, PLAY.y);
  await sceneShown(page, 'GameScene');
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(out, 'level-selection-after-reload.png') });

  fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify({ ...figures, highScore }, null, 2) + '\n');
  console.log(`browser figures: ${JSON.stringify({ ...figures, highScore })}`);
  assert.deepEqual(problems, []);
  // The game's own error lines too: a sound, sprite or font that fails to load in the browser says so there.
  assert.deepEqual(log.filter((l) => l.startsWith('[error]')), []);
  await context.close();
});

test('a damaged save in the browser storage is kept aside and play starts fresh', { timeout: 120000 }, async () => {
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const { page, log, problems } = await openPage(context);
  await page.goto(url);
  await sceneShown(page, 'MainMenu');
  const dir = await saveFolder(page);
  await page.evaluate(
    (file) =>
      new Promise((resolve) => {
        Browser.mainLoop.pause();  // no save of the game's own may overwrite the damage
        FS.writeFile(file, '{"this is": not a save');
        Module.onSavesFlushed = resolve;
        Module.vsFlushSaves();
      }),
    `${dir}/save.json`,
  );

  await page.reload();
  await sceneShown(page, 'MainMenu');
  assert.ok(log.some((l) => l.includes('is damaged') && l.includes('save.json.broken-1')), log.join('\n'));
  // Moving it aside reached IndexedDB too: it is still there after one more reload.
  await page.waitForTimeout(1000);
  await page.reload();
  await sceneShown(page, 'MainMenu');
  const files = await page.evaluate((d) => FS.readdir(d), dir);
  assert.ok(files.includes('save.json.broken-1'), files.join(', '));
  assert.ok(!files.includes('save.json.broken-2'), files.join(', '));
  assert.equal(log.filter((l) => l.includes('is damaged')).length, 1, 'the damaged file came back from IndexedDB');
  assert.equal(await page.evaluate((f) => FS.readFile(f, { encoding: 'utf8' }), `${dir}/save.json.broken-1`),
    '{"this is": not a save');
  assert.deepEqual(problems, []);
  await context.close();
});
