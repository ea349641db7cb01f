// Drives Debian's headless Chromium over the DevTools protocol (on a pipe: no display, no extra
// packages) through the browser build served at URL.
//   node scripts/web-test.js test URL OUT_DIR    a new player's first minute, checked (exit 1 on a fault)
//   node scripts/web-test.js bench URL OUT_DIR   the budgets measured: download, first screen, frames
// Screenshots, the page's console and, for a screen that is not the desktop's, a picture of where
// it differs go to OUT_DIR. Every step has a time limit and says what it was waiting for.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const [mode, url, outDir] = process.argv.slice(2);
if (!['test', 'bench'].includes(mode) || !url || !outDir) {
  console.error('usage: web-test.js test|bench URL OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const root = path.join(__dirname, '..');
const goldenDir = path.join(root, 'tests', 'golden', 'png');
// Slow machines (two cores busy with a build) get more time through AC_WEB_TEST_SLOWER=2, 3...
const slower = Math.max(1, Number(process.env.AC_WEB_TEST_SLOWER || 1));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let step = 'starting Chromium';
const say = (line) => console.log(`web-test: ${line}`);

// --- PNG (8-bit RGB or RGBA, as the goldens and Chromium write them) with node's own zlib

function readPng(buf) {
  let pos = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), kind = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4); type = data[9];
      if (data[8] !== 8 || (type !== 2 && type !== 6) || data[12] !== 0) throw new Error('unsupported PNG');
    } else if (kind === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let v = line[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 4; ++k) out[(y * width + x) * 4 + k] = k < bpp ? line[x * bpp + k] : 255;
    prev = line;
  }
  return { width, height, rgba: out };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function writePng(file, img) {
  const { width, height, rgba } = img;
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) rgba.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  const crc = (b) => { let c = 0xffffffff; for (const x of b) c = crcTable[(c ^ x) & 255] ^ (c >>> 8); return (c ^ 0xffffffff) >>> 0; };
  const chunk = (kind, data) => {
    const len = Buffer.alloc(4), sum = Buffer.alloc(4), body = Buffer.concat([Buffer.from(kind, 'ascii'), data]);
    len.writeUInt32BE(data.length); sum.writeUInt32BE(crc(body));
    return Buffer.concat([len, body, sum]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0); ihdr.writeUInt32BE(height, 4); ihdr[8] = 8; ihdr[9] = 6;
  fs.writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}

// The goldens keep half the width and height, each pixel the average of a 2x2 square.
function halve(img) {
  const w = img.width >> 1, h = img.height >> 1, out = Buffer.alloc(w * h * 4);
  for (let y = 0; y < h; ++y) for (let x = 0; x < w; ++x) for (let k = 0; k < 4; ++k) {
    const at = (xx, yy) => img.rgba[(yy * img.width + xx) * 4 + k];
    out[(y * w + x) * 4 + k] = (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1) + 2) >> 2;
  }
  return { width: w, height: h, rgba: out };
}

// As tests/golden: a pixel differs when a channel is more than 24 off; the same while at most
// 0.2 % of the pixels differ. `masks` ({x, y, w, h} in the golden's pixels) are left out of it.
function compare(kept, now, masks = [], channelTolerance = 24, pixelShare = 0.002) {
  if (kept.width !== now.width || kept.height !== now.height)
    return { ok: false, what: `size ${now.width}x${now.height}, kept ${kept.width}x${kept.height}` };
  const masked = (x, y) => masks.some((m) => x >= m.x && x < m.x + m.w && y >= m.y && y < m.y + m.h);
  let differing = 0, compared = 0;
  const where = Buffer.alloc(kept.width * kept.height * 4);
  for (let y = 0; y < kept.height; ++y) for (let x = 0; x < kept.width; ++x) {
    const i = y * kept.width + x;
    let worst = 0;
    for (let k = 0; k < 3; ++k) worst = Math.max(worst, Math.abs(kept.rgba[i * 4 + k] - now.rgba[i * 4 + k]));
    const grey = 150 + (kept.rgba[i * 4] + kept.rgba[i * 4 + 1] + kept.rgba[i * 4 + 2]) / 8;
    const left = masked(x, y), off = !left && worst > channelTolerance;
    where[i * 4] = off ? 255 : left ? 90 : grey; where[i * 4 + 1] = off ? 0 : left ? 90 : grey;
    where[i * 4 + 2] = off ? 0 : left ? 160 : grey; where[i * 4 + 3] = 255;
    if (left) continue;
    ++compared;
    if (off) ++differing;
  }
  const share = differing / compared;
  return { ok: share <= pixelShare, share, where: { width: kept.width, height: kept.height, rgba: where },
           what: `${(100 * share).toFixed(3)} % of the pixels differ` };
}

// --- Chromium on a pipe

const running = new Set();  // browsers to end when the run gives up
class Browser {
  constructor(width, height) {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ac-web-test-'));  // an empty cache
    const flags = ['--headless', '--disable-gpu', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
      '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-extensions', '--disable-dev-shm-usage',
      '--mute-audio', '--autoplay-policy=no-user-gesture-required', `--window-size=${width},${height}`,
      `--user-data-dir=${this.profile}`, '--remote-debugging-pipe',
      // Only our own page on the loopback address is opened; a container (root, no user
      // namespaces) has no room for Chromium's sandbox.
      '--no-sandbox'];
    this.proc = spawn('chromium', flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    running.add(this);
    this.log = '';
    this.proc.stderr.on('data', (d) => { this.log = (this.log + d).slice(-20000); });
    this.proc.on('exit', (code, signal) => {
      this.gone = true;
      running.delete(this);
      for (const { reject } of this.pending.values()) reject(new Error(`Chromium ended (${signal || code})`));
      this.pending.clear();
    });
    this.proc.on('error', (e) => { this.gone = true; this.startError = e; });
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = '';
    this.proc.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const msg = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (msg.id && this.pending.has(msg.id)) {
          const { resolve, reject } = this.pending.get(msg.id);
          this.pending.delete(msg.id);
          if (msg.error) reject(new Error(JSON.stringify(msg.error)));
          else resolve(msg.result);
        } else if (msg.method) {
          for (const l of this.listeners) l(msg);
        }
      }
    });
  }
  send(method, params = {}, sessionId, timeoutMs = 30000) {
    if (this.gone) return Promise.reject(this.startError || new Error('Chromium is gone'));
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    this.proc.stdio[3].write(JSON.stringify(msg) + '\0');
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`${method} had no answer in ${timeoutMs / 1000} s`));
      }, timeoutMs * slower);
      this.pending.set(id, { resolve: (v) => { clearTimeout(timer); resolve(v); },
                             reject: (e) => { clearTimeout(timer); reject(e); } });
    });
  }
  async close() {
    if (!this.gone) {
      try { await this.send('Browser.close', {}, undefined, 5000); } catch (e) { /* killed below */ }
      for (let i = 0; i < 30 && !this.gone; ++i) await sleep(100);
      if (!this.gone) this.proc.kill('SIGKILL');
    }
    // Its last helper processes may still be writing there as it goes.
    try { fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 }); } catch (e) { /* left in /tmp */ }
  }
}

// A page of the game the size of a phone's screen (CSS pixels, one device pixel each). The game
// is given its command line before its script runs: the page's own loader builds `Module`, and
// the arguments are set on it as it is assigned.
async function openPage(browser, width, height, args = []) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const page = { browser, sessionId, width, height, errors: [], console: [] };
  browser.listeners.push((m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.consoleAPICalled') {
      const text = m.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      page.console.push(`${m.params.type}: ${text}`);
      if (m.params.type === 'error' || m.params.type === 'assert') page.errors.push(`console: ${text}`);
    } else if (m.method === 'Runtime.exceptionThrown') {
      const d = m.params.exceptionDetails;
      page.errors.push(`exception: ${d.exception?.description || d.text}`);
    } else if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error') {
      page.console.push(`log: ${m.params.entry.text} ${m.params.entry.url || ''}`);
      page.errors.push(`browser: ${m.params.entry.text} ${m.params.entry.url || ''}`);
    }
  });
  const send = (method, params, timeoutMs) => browser.send(method, params, sessionId, timeoutMs);
  page.send = send;
  await send('Runtime.enable');
  await send('Page.enable');
  await send('Log.enable');
  await send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  await send('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
    let kept;
    Object.defineProperty(window, 'Module', { configurable: true, get() { return kept; },
      set(m) { if (m && typeof m === 'object' && !m.acArguments) { m.arguments = ${JSON.stringify(args)}; m.acArguments = true; } kept = m; } });
  })();` });
  page.evaluate = async (expression, awaitPromise = false, timeoutMs = 30000) => {
    const r = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise }, timeoutMs);
    if (r.exceptionDetails) throw new Error(`${expression.slice(0, 60)}: ${r.exceptionDetails.text}`);
    return r.result.value;
  };
  page.screenshot = async () => Buffer.from((await send('Page.captureScreenshot', { format: 'png' })).data, 'base64');
  // A tap where the golden pictures (360x640) have it, as a finger's: down, a moment, up.
  page.tap = async (gx, gy) => {
    const x = Math.round(gx * width / 360), y = Math.round(gy * height / 640);
    await send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await sleep(50);
    await send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
    await sleep(80);
    await send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
  };
  // Once the game has drawn its first frame; the time is the page's own, from navigation.
  page.waitForGame = async (limitMs) => {
    const until = Date.now() + limitMs * slower;
    while (Date.now() < until) {
      try {
        const v = await page.evaluate(`typeof Module !== 'undefined' && Module.acFirstFrame === true ?
          (Module.acFirstFrameMs || performance.now()) : (document.getElementById('status') || {}).textContent || ''`);
        if (typeof v === 'number') return v;
        if (/出错|错误|需要/.test(v)) throw new Error(`the page says: ${v}`);
      } catch (e) {
        if (/the page says/.test(e.message)) throw e;  // else: between two documents
      }
      await sleep(50);
    }
    throw new Error(`no first frame in ${limitMs * slower / 1000} s`);
  };
  return page;
}

// Screenshots until `ready(picture)` holds; the last one is kept under `name`.
async function waitForScreen(page, name, limitMs, ready) {
  const until = Date.now() + limitMs * slower;
  let last, verdict;
  for (;;) {
    last = await page.screenshot();
    verdict = ready(readPng(last));
    if (verdict.ok || Date.now() > until) break;
    await sleep(250);
  }
  fs.writeFileSync(path.join(outDir, `${name}.png`), last);
  return verdict;
}

// The screen is the desktop's golden picture of the same state, within its tolerance.
function looksLike(golden, masks = []) {
  const kept = readPng(fs.readFileSync(path.join(goldenDir, golden)));
  return (img) => {
    const c = compare(kept, halve(img), masks);
    c.golden = golden;
    return c;
  };
}
function keepDifference(name, verdict) {
  if (verdict.where) writePng(path.join(outDir, `${name}-differs.png`), verdict.where);
}

// Colours at points (golden pixels) within a tolerance: a window or a tick that should be there.
function showsColours(points, what) {
  return (img) => {
    const sx = img.width / 360, sy = img.height / 640;
    const off = points.filter(([x, y, rgb]) => {
      const i = (Math.round(y * sy) * img.width + Math.round(x * sx)) * 4;
      return rgb.some((v, k) => Math.abs(img.rgba[i + k] - v) > 30);
    });
    return { ok: off.length === 0, what: off.length ? `${what}: not seen at ${off.map((p) => p.slice(0, 2).join(',')).join(' ')}` : what };
  };
}

// The run's seed, calendar and always-filling, instant ad network are the goldens' own.
const GOLDEN_ARGS = ['--seed', '1', '--now', '2026-12-30 12:00', '--set', 'ads.latency_min=0',
  '--set', 'ads.latency_max=0', '--set', 'ads.fill_rate=1'];
// On the hub what moves with the clock is left out: the ad slot (the network's pick, its video
// playing on) and the first-run hint's bobbing hand.
const HUB_MASKS = [{ x: 18, y: 126, w: 324, h: 252 }, { x: 10, y: 476, w: 68, h: 90 }];
const TAPS = {
  agreement: [56, 473], join: [180, 404], adult: [180, 336], confirmOccupation: [180, 573], yes: [246, 387],
  adsCatalogue: [45, 590], bannerRow: [180, 340],
};
const complianceWindow = showsColours([[180, 336, [79, 116, 246]], [180, 386, [236, 239, 248]], [100, 415, [255, 255, 255]]],
  'the real-name window');
const confirmWindow = showsColours([[200, 390, [79, 116, 246]], [290, 385, [79, 116, 246]], [60, 387, [201, 206, 217]], [170, 300, [255, 255, 255]]],
  'the occupation\'s confirmation');

// Median of the display frames (requestAnimationFrame deltas) and of the game's own frame work
// (its --frame-log: logic, layout, draw and present), over `ms`.
async function frameTimes(page, ms) {
  const display = await page.evaluate(`new Promise((done) => {
    const times = []; let last = 0; const end = performance.now() + ${ms};
    const tick = (t) => { if (last) times.push(t - last); last = t;
      if (t < end) requestAnimationFrame(tick); else done(times); };
    requestAnimationFrame(tick); })`, true, ms + 30000);
  const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length ? s[s.length >> 1] : NaN; };
  let work = NaN, logged = 0;
  try {
    const log = await page.evaluate(`FS.analyzePath('/tmp/frames.log').exists ? FS.readFile('/tmp/frames.log', { encoding: 'utf8' }) : ''`);
    const lines = log.split('\n').filter((l) => l && !l.startsWith('#')).map((l) => l.split(' ').map(Number));
    // The frames of the span measured (the log's clock starts at the first frame).
    const end = lines.length ? lines[lines.length - 1][0] : 0;
    const recent = lines.filter((f) => f[0] >= end - ms / 1000);
    work = median(recent.map((f) => f[2] + f[3] + f[4] + f[5]));
    logged = recent.length;
  } catch (e) { /* the frame log is a bonus */ }
  const sorted = [...display].sort((a, b) => a - b);
  return { display: median(display), p90: sorted[Math.floor(sorted.length * 0.9)], worst: sorted[sorted.length - 1],
           frames: display.length, work, logged };
}

// Once `file` of the save folder is in the page's IndexedDB (as the page's IDBFS keeps it) and no
// older than the file itself; the milliseconds it took.
async function waitForSavedFile(page, file, limitMs) {
  const start = Date.now(), until = start + limitMs * slower;
  for (;;) {
    const state = await page.evaluate(`new Promise((done) => {
      let written = 0;
      try { written = FS.stat(${JSON.stringify(file)}).mtime.getTime(); } catch (e) { return done('not written'); }
      const open = indexedDB.open('/save');
      open.onerror = () => done('no database');
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) return done('no files in the database');
        const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(${JSON.stringify(file)});
        get.onerror = () => done('not in the database');
        get.onsuccess = () => { const e = get.result; db.close();
          done(!e ? 'not in the database' : new Date(e.timestamp).getTime() >= written ? 'kept' : 'an older copy in the database'); };
      };
    })`, true);
    if (state === 'kept') return Date.now() - start;
    if (Date.now() > until) throw new Error(`${file}: ${state} after ${limitMs * slower / 1000} s`);
    await sleep(200);
  }
}

// --- the test: a new player's first minute

async function test() {
  const errors = [];
  const browser = new Browser(720, 1280);
  try {
    const page = await openPage(browser, 720, 1280, GOLDEN_ARGS);
    step = 'loading the page';
    await page.send('Page.navigate', { url });
    const firstMs = await page.waitForGame(90000);
    say(`first frame ${Math.round(firstMs)} ms after the page was asked for (empty cache)`);

    const check = async (name, limitMs, ready, fatal = true) => {
      step = `waiting for ${name}`;
      const v = await waitForScreen(page, name, limitMs, ready);
      say(`${name}: ${v.golden ? `against ${v.golden}: ` : ''}${v.what}`);
      if (!v.ok) {
        keepDifference(name, v);
        const why = `${name} is not as expected: ${v.what}${v.golden ? ` (against ${v.golden}; see ${path.join(outDir, name + '-differs.png')})` : ''}`;
        if (fatal) throw new Error(why);
        errors.push(why);
      }
    };
    // The first screen is the desktop's, pixel for pixel within the goldens' tolerance.
    await check('login', 20000, looksLike('login@720x1280.png'), false);
    step = 'ticking the agreement';
    await page.tap(...TAPS.agreement);
    await check('agreement-ticked', 10000, showsColours([[50, 473, [79, 116, 246]]], 'the agreement ticked'));
    await page.tap(...TAPS.join);
    await check('real-name', 15000, complianceWindow);
    await page.tap(...TAPS.adult);
    // The occupation chooser is reported against its golden picture but not held to it: its
    // description's picture (86 pixels high) is drawn into 85 rows, and how a stretched picture
    // is filtered differs between the golden's fresh renderer (its own filter for every one) and
    // a running one, the desktop's as much as this page's (0.18 % of the pixels, near the limit;
    // the page matches `adcollector --headless --screenshot` of the same scenario).
    await check('occupation', 15000, showsColours([[180, 573, [79, 116, 246]], [120, 573, [79, 116, 246]], [20, 20, [81, 117, 246]], [30, 300, [255, 255, 255]]], 'the occupation chooser'));
    {
      const v = looksLike('occupation_first@720x1280.png')(readPng(fs.readFileSync(path.join(outDir, 'occupation.png'))));
      say(`occupation against ${v.golden} (reported only): ${v.what}`);
    }
    await page.tap(...TAPS.confirmOccupation);
    await check('occupation-confirm', 10000, confirmWindow);
    await page.tap(...TAPS.yes);
    await check('hub', 20000, looksLike('hub@720x1280.png', HUB_MASKS), false);
    const frames = await frameTimes(page, 2000);
    say(`hub at 720x1280: display frame median ${frames.display.toFixed(1)} ms over ${frames.frames} frames`);

    // The player looks away (another tab, another app): the game saves on losing focus, and the
    // page keeps the save in IndexedDB. A reload then starts from it: the agreement ticked, the
    // real-name check answered and the occupation chosen, straight to the hub.
    step = 'leaving the page for a moment';
    await page.evaluate(`window.dispatchEvent(new FocusEvent('blur'));
      setTimeout(() => window.dispatchEvent(new FocusEvent('focus')), 500); true`);
    step = 'waiting for the save in IndexedDB';
    const saved = await waitForSavedFile(page, '/save/adcollector/saves/slot0.json', 20000);
    say(`the save is in IndexedDB ${saved} ms after the page lost focus`);
    step = 'reloading';
    await page.evaluate('window.acBeforeReload = true');
    await page.send('Page.reload', {});
    // The old document answers until the new one replaces it.
    for (const until = Date.now() + 30000 * slower; ;) {
      try { if (await page.evaluate('window.acBeforeReload !== true')) break; } catch (e) { /* between documents */ }
      if (Date.now() > until) throw new Error('the page did not reload in 30 s');
      await sleep(50);
    }
    await page.waitForGame(90000);
    await check('reloaded-login', 20000, showsColours([[50, 473, [79, 116, 246]], [150, 415, [79, 116, 246]]],
      'the login with the agreement ticked before the reload'));
    await page.tap(...TAPS.join);  // the record says the real-name check was answered
    await check('reloaded-hub', 20000, looksLike('hub@720x1280.png', HUB_MASKS), false);
    await sleep(500);
    fs.writeFileSync(path.join(outDir, 'console.txt'), page.console.join('\n') + '\n');
    errors.push(...page.errors);
  } catch (e) {
    errors.push(`while ${step}: ${e.message}`);
    if (browser.gone) errors.push(`Chromium's last words:\n${browser.log.slice(-3000)}`);
  } finally {
    await browser.close();
  }
  if (errors.length) {
    console.error(`web-test: FAILED\n  ${errors.join('\n  ')}\n(pictures and console in ${outDir})`);
    return 1;
  }
  say('passed');
  return 0;
}

// --- the budgets

async function bench() {
  const web = path.join(root, 'build', 'web');
  let total = 0;
  const parts = [];
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data', 'index.worker.js']) {
    const file = path.join(web, f);
    if (!fs.existsSync(file)) continue;
    const raw = fs.readFileSync(file);
    const gz = zlib.gzipSync(raw, { level: 9 }).length;
    total += gz;
    parts.push(`${f} ${(gz / 1e6).toFixed(2)}`);
  }
  say(`download ${(total / 1e6).toFixed(2)} MB gzip (${parts.join(', ')}; budget 15 MB)`);

  // The first screen, each time from an empty cache (a new profile) at 540x960.
  const runs = Number(process.env.AC_WEB_BENCH_RUNS || 5);
  const firsts = [];
  for (let i = 0; i < runs; ++i) {
    const browser = new Browser(540, 960);
    try {
      const page = await openPage(browser, 540, 960);
      step = `loading the page (run ${i + 1})`;
      await page.send('Page.navigate', { url });
      firsts.push(await page.waitForGame(90000));
    } finally {
      await browser.close();
    }
  }
  firsts.sort((a, b) => a - b);
  say(`first screen ${firsts.map((v) => Math.round(v)).join(', ')} ms from an empty cache; median ${Math.round(firsts[firsts.length >> 1])} ms (budget 3000)`);

  // Steady frames at 540x960 on the hub and the banner list.
  const browser = new Browser(540, 960);
  try {
    const page = await openPage(browser, 540, 960, [...GOLDEN_ARGS, '--frame-log', '/tmp/frames.log']);
    step = 'loading the page';
    await page.send('Page.navigate', { url });
    await page.waitForGame(90000);
    const walk = [['agreement', null], ['join', complianceWindow], ['adult', null], ['confirmOccupation', confirmWindow], ['yes', null]];
    await sleep(1500);
    for (const [tap, then] of walk) {
      step = `tapping ${tap}`;
      await page.tap(...TAPS[tap]);
      if (then) {
        const v = await waitForScreen(page, `bench-${tap}`, 15000, then);
        if (!v.ok) throw new Error(v.what);
      } else await sleep(1200);
    }
    await sleep(3000);
    step = 'measuring the hub';
    const hub = await frameTimes(page, 5000);
    fs.writeFileSync(path.join(outDir, 'bench-hub.png'), await page.screenshot());
    step = 'opening the banner list';
    await page.tap(...TAPS.adsCatalogue);
    await sleep(1500);
    await page.tap(...TAPS.bannerRow);
    await sleep(3000);
    fs.writeFileSync(path.join(outDir, 'bench-banner-list.png'), await page.screenshot());
    step = 'measuring the banner list';
    const list = await frameTimes(page, 5000);
    for (const [name, f] of [['hub', hub], ['banner list', list]])
      say(`${name} at 540x960: display frame median ${f.display.toFixed(1)} ms (90 % within ${f.p90.toFixed(1)}, worst ${f.worst.toFixed(1)}, ${f.frames} frames; budget 16.7), the game's own work a frame ${f.work.toFixed(1)} ms median (${f.logged} frames logged)`);
    fs.writeFileSync(path.join(outDir, 'bench-console.txt'), page.console.join('\n') + '\n');
  } finally {
    await browser.close();
  }
  return 0;
}

const limit = Number(process.env.AC_WEB_TEST_TIMEOUT || (mode === 'test' ? 240 : 600)) * slower;
setTimeout(() => {
  console.error(`web-test: gave up after ${limit} s while ${step}`);
  for (const b of running) {
    b.proc.kill('SIGKILL');
    try { fs.rmSync(b.profile, { recursive: true, force: true }); } catch (e) { /* left in /tmp */ }
  }
  process.exit(1);
}, limit * 1000).unref();
(mode === 'test' ? test() : bench()).then((rc) => process.exit(rc), (e) => {
  console.error(`web-test: while ${step}: ${e.stack || e.message}`);
  process.exit(1);
});
