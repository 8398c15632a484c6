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
// Where the menus put their buttons at this viewport (see the screenshots).
const PLAY = { x: 421, y: 172 };
const LEVEL_1 = { x: 268, y: 150 };
// The slingshot's wait position in every level, and the first throw of Level 1's winning replay (world units).
const WAIT = { x: -5, y: -1.82 };
const FIRST_PULL = JSON.parse(fs.readFileSync(path.join(__dirname, '..', '..', 'assets', 'replays', 'Level 1.json'), 'utf8')).pulls[0];

// A world point on the page, as the game's camera shows it now.
async function locate(page, world) {
  const [x, y] = await page.evaluate(([wx, wy]) => {
    Module._vs_web_locate(wx, wy);
    return window.vsPoint;
  }, [world.x, world.y]);
  return { x, y };
}

let server;
let url;
let browser;

before(async () => {
  fs.mkdirSync(out, { recursive: true });
  ({ server, url } = await serve(build));
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Software WebGL: CI machines have no GPU. Headless chromium lets audio start by itself, a phone's browser
    // does not: the test holds it to a phone's rule, sound only after a gesture.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=document-user-activation-required'],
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
  // A request the test's own reload cut short (the manifest's icons, say) is no fault of the page.
  page.on('requestfailed', (r) => {
    if (r.failure()?.errorText !== 'net::ERR_ABORTED') problems.push(`request failed: ${r.url()}`);
  });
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

// Bytes on the wire of every response the page receives from now on (compressed, headers included).
async function countTransfer(page) {
  const cdp = await page.context().newCDPSession(page);
  const counted = { bytes: 0, responses: 0 };
  cdp.on('Network.loadingFinished', (e) => {
    counted.bytes += e.encodedDataLength;
    counted.responses++;
  });
  await cdp.send('Network.enable');
  return counted;
}

// Reads page state the way a test must when the answer depends on user gestures: through the DevTools
// protocol without one (playwright's own evaluate counts as a gesture).
async function evaluateWithoutGesture(page, expression) {
  const cdp = await page.context().newCDPSession(page);
  const { result } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false });
  await cdp.detach();
  return result.value;
}

async function touchTap(page, at, { end = true } = {}) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  if (end) await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// The same wait as sceneShown, without the gesture that playwright's own polling would give the page (an
// audio context made after any gesture starts running by itself).
async function sceneShownWithoutGesture(page, name, ms = 30000) {
  for (let waited = 0; waited <= ms; waited += 100) {
    if ((await evaluateWithoutGesture(page, 'document.body.dataset.scene || ""')) === name) return;
    await page.waitForTimeout(100);
  }
  throw new Error(`scene ${name} not shown`);
}

async function waitForAudio(page, state, ms = 3000) {
  let now;
  for (let waited = 0; waited <= ms; waited += 100) {
    now = await evaluateWithoutGesture(page, 'Module.vsAudioState()');
    if (now === state) return now;
    await page.waitForTimeout(100);
  }
  return now;
}

test('a phone plays the first level by touch and keeps its high score over a reload', { timeout: 180000 }, async () => {
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const { page, log, problems } = await openPage(context);
  const figures = {};

  const transfer = await countTransfer(page);
  await page.goto(url);
  await sceneShown(page, 'MainMenu');
  figures.firstFrameMs = Math.round(await page.evaluate(() => window.vsFirstFrameAt));
  figures.coldTransferBytes = transfer.bytes;
  assert.equal(await page.locator('#loading').isVisible(), false, 'the loading cover is gone');
  figures.menuFps = Math.round(await framesPerSecond(page, 2000));
  await page.screenshot({ path: path.join(out, 'main-menu.png') });

  await page.touchscreen.tap(PLAY.x, PLAY.y);
  await sceneShown(page, 'GameScene');
  await page.waitForTimeout(500);
  await page.touchscreen.tap(LEVEL_1.x, LEVEL_1.y);
  await sceneShown(page, 'Level 1');
  await page.waitForTimeout(800);

  // The first release brings the tomato to the slingshot; then a drag throws it as the replay does.
  const sling = await locate(page, WAIT);
  await page.touchscreen.tap(sling.x + 200, Math.max(20, sling.y - 150));
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(out, 'level-1-ready.png') });
  const pulled = await locate(page, { x: WAIT.x + FIRST_PULL[0], y: WAIT.y + FIRST_PULL[1] });
  await touchDrag(page, sling, { x: pulled.x - sling.x, y: pulled.y - sling.y });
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

// Where the editor's controls sit at this viewport (canvas units times 0.398 from the middle of the screen).
const CREATE = { x: 422, y: 334 };
const STONE_TILE = { x: 225, y: 352 };
const MORE = { x: 782, y: 239 };
const SHARE = { x: 422, y: 263 };

test('a level built in the editor is shared as a link that opens straight into play', { timeout: 120000 }, async () => {
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const { page, problems } = await openPage(context);
  await page.goto(url);
  await sceneShown(page, 'MainMenu');
  await page.touchscreen.tap(CREATE.x, CREATE.y);
  await sceneShown(page, 'Editor');
  await page.waitForTimeout(300);
  await page.touchscreen.tap(STONE_TILE.x, STONE_TILE.y);  // a tap drops the piece mid-view
  await page.waitForTimeout(300);
  await page.touchscreen.tap(MORE.x, MORE.y);
  await page.waitForTimeout(500);
  await page.touchscreen.tap(SHARE.x, SHARE.y);
  await page.waitForFunction(() => window.location.hash.startsWith('#level=vs1.'), null, { timeout: 5000 });
  const link = page.url();
  await page.screenshot({ path: path.join(out, 'editor-shared.png') });

  const friend = await openPage(await browser.newContext({ viewport: PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true }));
  await friend.page.goto(link);
  await friend.page.waitForFunction(() => (document.body.dataset.scene || '').startsWith('MyLevels/'), null, { timeout: 30000 });
  // The page's address no longer carries the level, so a reload starts at the menu.
  assert.equal(await friend.page.evaluate(() => window.location.hash), '');
  await friend.page.waitForTimeout(800);
  await friend.page.screenshot({ path: path.join(out, 'shared-level.png') });
  assert.deepEqual(problems, []);
  assert.deepEqual(friend.problems, []);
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

test('sound starts on the first tap a phone counts and rests while the page is away', { timeout: 120000 }, async () => {
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const { page, problems } = await openPage(context);
  await page.goto(url);
  await sceneShownWithoutGesture(page, 'MainMenu');
  assert.equal(await evaluateWithoutGesture(page, 'Module.vsAudioState()'), 'suspended', 'no sound before a gesture');
  // A finger that only comes down is no gesture for the browser; lifting it is.
  await touchTap(page, { x: 30, y: 370 }, { end: false });
  await page.waitForTimeout(300);
  assert.equal(await evaluateWithoutGesture(page, 'Module.vsAudioState()'), 'suspended');
  await touchTap(page, { x: 30, y: 370 });
  assert.equal(await waitForAudio(page, 'running'), 'running', 'the first full tap starts the sound');

  const setHidden = (hidden) =>
    page.evaluate((h) => {
      if (h) Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      else delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await setHidden(true);
  assert.equal(await waitForAudio(page, 'suspended'), 'suspended', 'a hidden page is silent');
  await setHidden(false);
  assert.equal(await waitForAudio(page, 'running'), 'running', 'and sounds again when it is back');
  // A page the browser froze (its frames stopped) comes back with its sound too.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  await page.waitForTimeout(300);
  await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  assert.equal(await waitForAudio(page, 'running'), 'running');
  assert.deepEqual(problems, []);
  await context.close();
});

test('the page installs, and once visited plays offline with a small warm reload', { timeout: 120000 }, async () => {
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const { page, log } = await openPage(context);
  await page.goto(url);
  await sceneShown(page, 'MainMenu');
  // The worker has cached the game's files and controls the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 30000 });
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], JSON.stringify(manifest.errors));
  assert.ok(manifest.url.endsWith('/manifest.webmanifest'), manifest.url);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.name, 'Veggie Sling');
  assert.equal(parsed.orientation, 'landscape');
  // Playwright's contexts are private windows, where nothing installs: every other reason would be the page's.
  const installability = await cdp.send('Page.getInstallabilityErrors');
  const reasons = installability.installabilityErrors.filter((e) => e.errorId !== 'in-incognito');
  assert.deepEqual(reasons, [], JSON.stringify(reasons));

  const transfer = await countTransfer(page);
  await page.reload();
  await sceneShown(page, 'MainMenu');
  console.log(`warm reload: ${transfer.bytes} bytes in ${transfer.responses} responses`);
  assert.ok(transfer.bytes < 50 * 1024, `a warm reload moved ${transfer.bytes} bytes`);

  await context.setOffline(true);
  await page.reload();
  await sceneShown(page, 'MainMenu');
  await page.touchscreen.tap(PLAY.x, PLAY.y);
  await sceneShown(page, 'GameScene');
  assert.deepEqual(log.filter((l) => l.startsWith('[error]')), []);
  await context.close();
});
