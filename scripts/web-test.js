// Drives Debian's headless Chromium over the DevTools protocol (on a pipe: no extra packages) to
// load the browser build served at URL, and reports what the page did.
//   node scripts/web-test.js URL OUT_DIR
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error('usage: web-test.js URL OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ac-web-test-'));
const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
  '--remote-debugging-pipe', '--enable-unsafe-swiftshader', '--window-size=720,1280', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const browser = spawn('chromium', flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let browserLog = '';
browser.stderr.on('data', (d) => { browserLog += d; });

let nextId = 1;
const pending = new Map();
const listeners = [];
let buffer = '';
browser.stdio[4].on('data', (chunk) => {
  buffer += chunk.toString('utf8');
  let end;
  while ((end = buffer.indexOf('\0')) >= 0) {
    const msg = JSON.parse(buffer.slice(0, end));
    buffer = buffer.slice(end + 1);
    if (msg.id && pending.has(msg.id)) {
      const { resolve, reject } = pending.get(msg.id);
      pending.delete(msg.id);
      if (msg.error) reject(new Error(JSON.stringify(msg.error)));
      else resolve(msg.result);
    } else if (msg.method) {
      for (const l of listeners) l(msg);
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  const msg = { id, method, params };
  if (sessionId) msg.sessionId = sessionId;
  browser.stdio[3].write(JSON.stringify(msg) + '\0');
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}

// PNG reading (8-bit RGB or RGBA, as the goldens and Chromium write them) with node's own zlib.
const zlib = require('zlib');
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
// 0.2 % of the pixels differ.
function compare(kept, now, channelTolerance = 24, pixelShare = 0.002) {
  if (kept.width !== now.width || kept.height !== now.height)
    return { ok: false, what: `size ${now.width}x${now.height}, kept ${kept.width}x${kept.height}` };
  let differing = 0;
  for (let i = 0; i < kept.width * kept.height; ++i) {
    let worst = 0;
    for (let k = 0; k < 3; ++k) worst = Math.max(worst, Math.abs(kept.rgba[i * 4 + k] - now.rgba[i * 4 + k]));
    if (worst > channelTolerance) ++differing;
  }
  const share = differing / (kept.width * kept.height);
  return { ok: share <= pixelShare, what: `${(100 * share).toFixed(3)} % of the pixels differ` };
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const errors = [];
  const console_ = [];
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  listeners.push((m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.consoleAPICalled') {
      const text = m.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      console_.push(`${m.params.type}: ${text}`);
      if (m.params.type === 'error') errors.push(text);
    } else if (m.method === 'Runtime.exceptionThrown') {
      errors.push(m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text);
    }
  });
  await send('Runtime.enable', {}, sessionId);
  await send('Page.enable', {}, sessionId);
  await send('Emulation.setDeviceMetricsOverride', { width: 720, height: 1280, deviceScaleFactor: 1, mobile: false }, sessionId);
  const start = Date.now();
  await send('Page.navigate', { url }, sessionId);
  // The page hides its loading screen once the program runs; the first screen follows.
  let shown = -1;
  for (let i = 0; i < 600; ++i) {
    const r = await send('Runtime.evaluate', {
      expression: "document.getElementById('loading') && document.getElementById('loading').style.display === 'none' && typeof Module !== 'undefined' && Module.acFirstFrame === true",
      returnByValue: true }, sessionId);
    if (r.result.value === true) { shown = Date.now() - start; break; }
    await sleep(50);
  }
  await sleep(1500);
  const shot = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
  const png = Buffer.from(shot.data, 'base64');
  fs.writeFileSync(path.join(outDir, 'login@720x1280.png'), png);
  // The first screen is the desktop's, pixel for pixel within the goldens' tolerance.
  const golden = path.join(__dirname, '..', 'tests', 'golden', 'png', 'login@720x1280.png');
  const same = compare(readPng(fs.readFileSync(golden)), halve(readPng(png)));
  if (!same.ok) errors.push(`the login screen is not the desktop's: ${same.what}`);
  console.log(`login screen against ${path.relative(process.cwd(), golden)}: ${same.what}`);
  // Taps as a finger does (the page turns touches into the game's mouse): the agreement, then
  // the start button; what comes next is kept in the save folder and must come back on reload.
  const tap = async (x, y) => {
    await send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y }, sessionId);
    await sleep(100);
    for (const type of ['mousePressed', 'mouseReleased']) {
      await send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 }, sessionId);
      await sleep(120);
    }
    await sleep(700);
  };
  await tap(113, 947);
  await tap(360, 809);
  await sleep(1500);
  // Frame times as the page sees them (display frames the game kept up with), over two seconds.
  const frames = await send('Runtime.evaluate', { awaitPromise: true, returnByValue: true, expression: `new Promise((done) => {
    const times = []; let last = 0;
    const tick = (t) => { if (last) times.push(t - last); last = t;
      if (times.length < 120) requestAnimationFrame(tick); else { times.sort((a, b) => a - b); done(times[times.length >> 1]); } };
    requestAnimationFrame(tick); })` }, sessionId);
  console.log(`median frame on the age check: ${frames.result.value.toFixed(1)} ms`);
  const after = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
  fs.writeFileSync(path.join(outDir, 'after-start.png'), Buffer.from(after.data, 'base64'));
  await sleep(2500);
  await send('Page.reload', {}, sessionId);
  await sleep(500);
  for (let i = 0; i < 600; ++i) {
    try {
      const r = await send('Runtime.evaluate', { expression: 'typeof Module !== "undefined" && Module.acFirstFrame === true', returnByValue: true }, sessionId);
      if (r.result.value === true) break;
    } catch (e) { /* the page is between documents */ }
    await sleep(50);
  }
  await sleep(1500);
  const reloaded = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
  fs.writeFileSync(path.join(outDir, 'after-reload.png'), Buffer.from(reloaded.data, 'base64'));
  // The agreement ticked before the reload is ticked after it: read back from IndexedDB.
  const box = (img) => { const px = []; for (let y = 925; y < 968; ++y) for (let x = 92; x < 135; ++x)
    for (let k = 0; k < 3; ++k) px.push(img.rgba[(y * img.width + x) * 4 + k]); return px; };
  const unticked = box(readPng(png)), ticked = box(readPng(Buffer.from(reloaded.data, 'base64')));
  let changed = 0;
  for (let i = 0; i < unticked.length; i += 3)
    if (Math.max(...[0, 1, 2].map((k) => Math.abs(unticked[i + k] - ticked[i + k]))) > 24) ++changed;
  const tickedShare = changed / (unticked.length / 3);
  console.log(`agreement after reload: ${(100 * tickedShare).toFixed(1)} % of its box changed from unticked`);
  if (tickedShare < 0.05) errors.push('the agreement ticked before the reload is not ticked after it');
  fs.writeFileSync(path.join(outDir, 'console.txt'), console_.join('\n') + '\n');
  console.log(`first frame ${shown} ms after the page was asked for`);
  console.log(JSON.stringify({ firstScreenMs: shown, errors }, null, 1));
  browser.kill();
  await sleep(300);
  try { fs.rmSync(profile, { recursive: true, force: true }); } catch (e) { /* the browser may still be leaving */ }
  process.exit(errors.length || shown < 0 ? 1 : 0);
}
main().catch((e) => {
  console.error('web-test: ' + e.message + '\n' + browserLog.slice(-2000));
  browser.kill();
  process.exit(1);
});
