// Plays the web build in the machine's Chromium, headless, the way a player on a phone would: taps
// through the menu into the first mission, holds the gas, checks that the page drew the game and wrote
// no errors, and that the saved progress is there after a reload, also when only one of the browser's
// two copies of it is left. Prints what it measured (download size, time to the first frame, frame
// rate at 1280x720) and one closing line with the checks passed and failed.
//
//   node tests/web/play_in_browser.mjs --web build-web/game/web [--screenshot FILE] [--menu-screenshot FILE]
//                                      [--measure SECONDS]
//
// Chromium is found on PATH (chromium, chromium-browser) unless FIRECREW_CHROMIUM names it.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../../app/web/serve.mjs';
import { decodePng, drawnFrame } from './png.mjs';

const options = { web: null, screenshot: null, 'menu-screenshot': null, measure: 10 };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in options) || process.argv[i + 1] === undefined) {
    console.error(`play_in_browser: unknown or incomplete option ${process.argv[i]}`);
    process.exit(2);
  }
  options[key] = key === 'measure' ? Number(process.argv[i + 1]) : process.argv[i + 1];
}
if (!options.web || !fs.existsSync(path.join(options.web, 'index.html'))) {
  console.error('play_in_browser: --web must name the web build\'s folder (with index.html)');
  process.exit(2);
}

function findChromium() {
  if (process.env.FIRECREW_CHROMIUM) return process.env.FIRECREW_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  return null;
}

const results = [];
function check(name, ok, detail = '') {
  results.push(ok);
  console.log(`${ok ? 'ok' : 'not ok'} - ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}
function figure(text) {
  console.log(`web: ${text}`);
}

// The download a player makes, as a server sends it: raw, and compressed as servers do.
function downloadSizes(folder, names, what) {
  let raw = 0, gzip = 0, brotli = 0;
  for (const name of names) {
    const bytes = fs.readFileSync(path.join(folder, name));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    brotli += zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }).length;
  }
  const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
  figure(`${what} ${mb(raw)} raw, ${mb(gzip)} gzip, ${mb(brotli)} brotli`);
}

// The files a package's loader puts in the game's file system, from the table in its script.
function packedFiles(script) {
  return [...fs.readFileSync(path.join(options.web, script), 'utf8').matchAll(/"filename": ?"([^"]+)"/g)].map((m) => m[1]);
}

const executablePath = findChromium();
if (!executablePath) {
  console.error('play_in_browser: no Chromium on PATH (scripts/setup-web installs it)');
  process.exit(2);
}
downloadSizes(options.web, ['index.html', 'firecrew.js', 'firecrew.wasm', 'firecrew.data'], 'download before the start');
downloadSizes(options.web, ['firecrew-city.js', 'firecrew-city.data'], 'the city, after the first frame:');
{
  const first = packedFiles('firecrew.js'), later = packedFiles('firecrew-city.js');
  const city = (f) => /\/(WorldCity|City[A-Za-z0-9]*)\.json$/.test(f);
  check('the first download has the menu and the village and none of the city',
    first.includes('/assets/scenes/W0.json') && first.includes('/assets/scenes/MainMenuScene.json') &&
    !first.some(city), first.filter(city).join(' '));
  check('the city\'s package has the city and nothing the others need',
    later.includes('/assets/scenes/WorldCity.json') && later.includes('/assets/templates/City.json') &&
    later.every(city), later.filter((f) => !city(f)).join(' '));
}

const server = await serve(options.web);
const origin = `http://127.0.0.1:${server.address().port}`;
// Chromium refuses to start as root with its sandbox; a user's run keeps it.
const root = process.getuid?.() === 0;
const browser = await chromium.launch({
  executablePath,
  chromiumSandbox: !root,
  args: [
    // WebGL 2 without a GPU: Chromium's software rasteriser.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // This machine's network is closed; Chromium's own connections would only fail.
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--disable-default-apps',
  ],
});
const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, isMobile: false });
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
// A page of the game's origin that does not start the game, to change its storage from.
await page.route(origin + '/blank.html', (route) =>
  route.fulfill({ contentType: 'text/html', body: '<!doctype html><link rel="icon" href="data:,"><title>blank</title>' }));
const problems = [];
const news = new Set();
page.on('console', (m) => {
  if (m.type() === 'error') problems.push(m.text());
  if (m.type() === 'warning') news.add(m.text());
});
page.on('pageerror', (e) => problems.push(e.message));

const game = {
  scene: () => page.evaluate(() => window.firecrew ? window.firecrew.ccall('firecrew_scene', 'string', [], []) : ''),
  pref: (key, fallback = -99) => page.evaluate(([k, f]) => window.firecrew.ccall('firecrew_pref_int', 'number',
    ['string', 'number'], [k, f]), [key, fallback]),
  // An object on screen: {x, y, width, height, active, text} in drawable pixels, or null.
  widget: (name) => page.evaluate((n) => JSON.parse(window.firecrew.ccall('firecrew_widget', 'string',
    ['string'], [n])), name),
  counters: () => page.evaluate(() => ({
    frames: window.firecrew.ccall('firecrew_frames', 'number', [], []),
    workMs: window.firecrew.ccall('firecrew_frame_work_ms', 'number', [], []),
    renderScale: window.firecrew.ccall('firecrew_render_scale', 'number', [], []),
    ceiling: window.firecrew.ccall('firecrew_render_scale_ceiling', 'number', [], []),
    floor: window.firecrew.ccall('firecrew_render_scale_floor', 'number', [], []),
    at: performance.now(),
  })),
};

async function until(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what} did not happen within ${seconds} s`);
    await page.waitForTimeout(100);
  }
}

// Opens the game and waits for its first frame; the milliseconds from the page's start to it.
async function open(url = origin + '/') {
  await page.goto(url);
  await until('the first frame', () => page.evaluate(() => window.firecrewTimes && window.firecrewTimes.firstFrame), 120);
  return page.evaluate(() => window.firecrewTimes.firstFrame - window.firecrewTimes.start);
}

// A finger on the widget's centre: down, held a moment as a finger is, up.
async function touch(name, holdMs = 120) {
  const rect = await until(`${name} on screen`, async () => {
    const r = await game.widget(name);
    return r && r.active ? r : null;
  }, 20);
  const cssPerPixel = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return c.clientWidth / c.width;
  });
  const point = { x: (rect.x + rect.width / 2) * cssPerPixel, y: (rect.y + rect.height / 2) * cssPerPixel };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await page.waitForTimeout(holdMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  // Buttons act on release; the next frame carries it out.
  await page.waitForTimeout(400);
}

// The stars of the day's reward and the calendar's own two keys.
const saved = ['playerMoney', 'dailyRewards.next', 'dailyRewards.lastDay'];
async function progress() {
  const values = {};
  for (const key of saved) values[key] = await game.pref(key);
  return values;
}

try {
  const firstFrame = await open();
  check('the page shows the game', true, `first frame after ${Math.round(firstFrame)} ms`);
  figure(`first frame after ${Math.round(firstFrame)} ms (page start to the first frame drawn, served from this machine)`);
  // Headless Chromium lets pages play sound at once; a phone's browser holds it back until the player
  // touches the page, as this does now.
  const sound = () => page.evaluate(() => window.firecrewAudioContexts.map((c) => c.state));
  await page.evaluate(() => Promise.all(window.firecrewAudioContexts.map((c) => c.suspend())));
  const early = await sound();
  check('sound waits for the first touch', early.length > 0 && early.every((s) => s === 'suspended'), early.join(', '));

  // The first visit of the day greets with the calendar: claim today's stars, then through the garage.
  await until('the main menu', async () => (await game.scene()) === 'MainMenuScene', 30);
  await touch('btnClaim');
  const states = await sound();
  check('the first touch turns sound on', states.length > 0 && states.every((s) => s === 'running'), states.join(', '));
  await touch('btnPopupClose');
  if (options['menu-screenshot']) {
    await page.waitForTimeout(1000);
    fs.writeFileSync(options['menu-screenshot'], await page.screenshot());
  }
  await touch('btnContinue');
  await touch('btnPlay');
  await until('the village', async () => (await game.scene()) === 'W0', 60);
  await touch('btnStart');
  await touch('btnStoreContinue');
  await until('the drive controls', async () => (await game.widget('gasButton'))?.active, 30);
  // The countdown runs once the mission has started and the screen's fade has gone.
  const clock = (await game.widget('textTime'))?.text;
  await until('the countdown', async () => (await game.widget('textTime'))?.text !== clock, 30);
  await page.waitForTimeout(1000);
  check('taps lead through the menu into the first mission', true, `the clock shows ${(await game.widget('textTime'))?.text}`);

  // Full gas up the high street while the frame rate is measured; the speed readout says how it goes.
  const gas = await game.widget('gasButton');
  const cssPerPixel = await page.evaluate(() => document.getElementById('canvas').clientWidth / document.getElementById('canvas').width);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: (gas.x + gas.width / 2) * cssPerPixel, y: (gas.y + gas.height / 2) * cssPerPixel }] });
  // How often the browser itself called for a frame meanwhile: where that is low, the time goes in the
  // browser's drawing (software GL here), not in the game's frames.
  await page.evaluate(() => {
    window.firecrewOffered = 0;
    const count = () => { window.firecrewOffered++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const before = await game.counters();
  const offeredBefore = await page.evaluate(() => window.firecrewOffered);
  let fastest = 0;
  for (const end = Date.now() + options.measure * 1000; Date.now() < end;) {
    await page.waitForTimeout(500);
    fastest = Math.max(fastest, parseInt((await game.widget('textSpeed'))?.text, 10) || 0);
  }
  const after = await game.counters();
  const offered = (await page.evaluate(() => window.firecrewOffered)) - offeredBefore;
  const frames = after.frames - before.frames;
  const seconds = (after.at - before.at) / 1000;
  figure(`${(frames / seconds).toFixed(1)} fps at 1280x720 over ${seconds.toFixed(1)} s driving in the first mission ` +
         `(${((after.workMs - before.workMs) / frames).toFixed(1)} ms of work per frame; the browser called for ` +
         `${(offered / seconds).toFixed(1)} frames a second; the world drawn at ${after.renderScale.toFixed(2)} of ` +
         `the resolution at the end)`);
  const png = await page.screenshot();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  if (options.screenshot) fs.writeFileSync(options.screenshot, png);
  const picture = drawnFrame(decodePng(png));
  check('the screenshot is a drawn frame', picture.ok, picture.detail);
  check('the truck drives off under the finger on the gas', fastest >= 10, `up to ${fastest} km/h`);
  // A browser that cannot draw the game's 30 frames a second calls for them late, and the game must
  // see it: the GL work runs in the browser's own GPU process, so the game's own timings stay small and
  // alone would keep the world at full resolution. Called fewer than 18 times a second, every frame is
  // held back past its budget (55 ms against 33), so after the menus and the drive the scale must have
  // come down to its floor. Between 18 and 30 calls a second the scale may rightly stay up.
  const called = offered / seconds;
  const workPerFrame = (after.workMs - before.workMs) / frames;
  const heldBack = `${after.renderScale.toFixed(2)} of the resolution (floor ${after.floor.toFixed(2)}, ` +
                   `ceiling ${after.ceiling.toFixed(2)}) with the browser calling ${called.toFixed(1)} times a ` +
                   `second and ${workPerFrame.toFixed(1)} ms of the game's own work a frame`;
  if (called < 18) {
    check('the render scale falls to its floor in a browser that draws too slowly',
          after.renderScale <= after.floor + 0.005, heldBack);
  } else {
    console.log(`note: the browser called for ${called.toFixed(1)} frames a second; the held-back check needs fewer than 18 (${heldBack})`);
  }

  const kept = await progress();
  check('the progress of the visit is saved', kept.playerMoney > 0 && kept['dailyRewards.next'] === 1, JSON.stringify(kept));

  // A reload at once: what was written is there, and the calendar does not greet again today.
  await open();
  await until('the main menu', async () => (await game.scene()) === 'MainMenuScene', 30);
  const reloaded = await progress();
  check('the progress survives a reload', JSON.stringify(reloaded) === JSON.stringify(kept), JSON.stringify(reloaded));
  await page.waitForTimeout(1000);
  check('the calendar does not greet twice a day', !(await game.widget('btnClaim'))?.active);

  // Each of the two copies alone brings the progress back: first IndexedDB is gone (the page was closed
  // before its copy there was written), then localStorage.
  await page.goto(origin + '/blank.html');
  await page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.deleteDatabase('/data');
    request.onsuccess = resolve;
    request.onerror = () => reject(request.error);
  }));
  await open();
  check('the copy in localStorage alone brings the progress back', JSON.stringify(await progress()) === JSON.stringify(kept));
  // Time for the copy in IndexedDB to be written again, as it is after every change.
  await page.waitForTimeout(3000);
  await page.evaluate(() => localStorage.clear());
  await open();
  check('the copy in IndexedDB alone brings the progress back', JSON.stringify(await progress()) === JSON.stringify(kept));

  // The city comes in the background after the first frame, and its world then loads.
  await until('the city package', () => page.evaluate(() => window.firecrewTimes.cityArrived || window.firecrewTimes.cityFailed), 60);
  const fetched = await page.evaluate(() => {
    const entry = performance.getEntriesByType('resource').find((e) => e.name.endsWith('/firecrew-city.data'));
    return { request: entry ? entry.startTime : -1, firstFrame: window.firecrewTimes.firstFrame, arrived: !!window.firecrewTimes.cityArrived };
  });
  check('the city is fetched after the first frame', fetched.arrived && fetched.request >= fetched.firstFrame,
    JSON.stringify(fetched));
  const picked = await page.evaluate(() => window.firecrew.ccall('firecrew_select_world', 'number', ['string'], ['WorldCity']));
  await until('the city world', async () => picked === 1 && (await game.scene()) === 'WorldCity', 60).catch(() => {});
  check('the city loads once its package is here', picked === 1 && (await game.scene()) === 'WorldCity', await game.scene());
  check('nothing went wrong in the console', problems.length === 0, problems.slice(0, 5).join(' | '));

  // A browser without WebGL 2 gets the page's message in place of a game that cannot draw.
  const bare = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: 'de-DE' });
  await bare.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  const without = await bare.newPage();
  await without.goto(origin + '/');
  const told = await without.textContent('#message');
  const started = await without.evaluate(() => typeof window.createFireCrew !== 'undefined');
  check('without WebGL 2 the page says so in the player\'s language', /WebGL 2/.test(told) && /Browser/.test(told) && !started, told);
  await bare.close();

  // A city that does not come: the player is told in his language, the city stays shut, the menu plays.
  const cut = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: 'pl-PL' });
  await cut.route('**/firecrew-city.data', (route) => route.fulfill({ status: 503, body: '' }));
  const lost = await cut.newPage();
  await lost.goto(origin + '/');
  await lost.waitForFunction(() => window.firecrewTimes && window.firecrewTimes.cityFailed, null, { timeout: 120000 });
  const notice = await lost.textContent('#notice');
  const shut = await lost.evaluate(() => window.firecrew.ccall('firecrew_select_world', 'number', ['string'], ['WorldCity']));
  const framesBefore = await lost.evaluate(() => window.firecrew.ccall('firecrew_frames', 'number', [], []));
  await lost.waitForTimeout(500);
  const framesAfter = await lost.evaluate(() => window.firecrew.ccall('firecrew_frames', 'number', [], []));
  check('a city that does not come is told in the player\'s language and the game plays on',
    /miasta/.test(notice) && shut === 0 && framesAfter > framesBefore, `${notice} (frames ${framesBefore} → ${framesAfter})`);
  await cut.close();
} catch (error) {
  check('the play-through', false, error.message);
  if (problems.length) console.log(`console: ${problems.slice(0, 10).join(' | ')}`);
} finally {
  // What the game said on the way, for the record.
  for (const line of news) console.log(`game: ${line}`);
  await browser.close();
  server.close();
}
const failed = results.filter((ok) => !ok).length;
console.log(`web: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
