// Plays the browser build with a finger, as a phone does (DevTools touch events, not the mouse),
// and checks what the page keeps: a list of steps taps, swipes, reloads and screenshots, and the
// page's console is reported (errors make the run fail).
//   node scripts/web-check-platform.js URL OUT_DIR STEPS_JSON
// STEPS_JSON: [["tap",x,y], ["swipe",x1,y1,x2,y2], ["type","text"], ["wait",ms], ["shot","name"],
//              ["reload"], ["eval","expression"]], in CSS pixels of a 720x1280 page.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [url, outDir, stepsJson] = process.argv.slice(2);
if (!url || !outDir || !stepsJson) {
  console.error('usage: web-check-platform.js URL OUT_DIR STEPS_JSON');
  process.exit(2);
}
const steps = JSON.parse(stepsJson);
fs.mkdirSync(outDir, { recursive: true });
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ac-web-check-'));
const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-pipe',
  '--enable-unsafe-swiftshader', '--window-size=720,1280', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const browser = spawn('chromium', flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });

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
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const errors = [];
  const log = [];
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  listeners.push((m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.consoleAPICalled') {
      const text = m.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      log.push(`${m.params.type}: ${text}`);
      if (m.params.type === 'error') errors.push(text);
    } else if (m.method === 'Runtime.exceptionThrown') {
      errors.push(m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text);
    }
  });
  await send('Runtime.enable', {}, sessionId);
  await send('Page.enable', {}, sessionId);
  await send('Emulation.setDeviceMetricsOverride', { width: 720, height: 1280, deviceScaleFactor: 1, mobile: true }, sessionId);
  await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 }, sessionId);
  const evaluate = async (expression) =>
    (await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true }, sessionId)).result.value;
  const started = async () => {
    for (let i = 0; i < 600; ++i) {
      if (await evaluate("typeof Module !== 'undefined' && Module.acFirstFrame === true")) return;
      await sleep(50);
    }
    fs.writeFileSync(path.join(outDir, 'console.txt'), log.concat(errors.map((e) => `error: ${e}`)).join('\n') + '\n');
    throw new Error(`the game did not start (${path.join(outDir, 'console.txt')})`);
  };
  const touch = (type, x, y) => send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] }, sessionId);
  await send('Page.navigate', { url }, sessionId);
  await started();
  await sleep(800);
  for (const [what, ...args] of steps) {
    if (what === 'tap') {
      await touch('touchStart', args[0], args[1]);
      await sleep(80);
      await touch('touchEnd', args[0], args[1]);
      await sleep(400);
    } else if (what === 'swipe') {
      const [x1, y1, x2, y2] = args;
      await touch('touchStart', x1, y1);
      for (let k = 1; k <= 12; ++k) {
        await sleep(25);
        await touch('touchMove', x1 + (x2 - x1) * k / 12, y1 + (y2 - y1) * k / 12);
      }
      await touch('touchEnd', x2, y2);
      await sleep(600);
    } else if (what === 'type') {
      for (const ch of args[0]) {
        const upper = ch.toUpperCase();
        const code = /[A-Z]/.test(upper) ? `Key${upper}` : /[0-9]/.test(ch) ? `Digit${ch}` : '';
        const vk = upper.charCodeAt(0);
        await send('Input.dispatchKeyEvent', { type: 'keyDown', text: ch, key: ch, code, windowsVirtualKeyCode: vk }, sessionId);
        await send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch, code, windowsVirtualKeyCode: vk }, sessionId);
        await sleep(40);
      }
      await sleep(200);
    } else if (what === 'wait') {
      await sleep(args[0]);
    } else if (what === 'shot') {
      const { data } = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
      fs.writeFileSync(path.join(outDir, `${args[0]}.png`), Buffer.from(data, 'base64'));
    } else if (what === 'reload') {
      await send('Page.reload', { ignoreCache: true }, sessionId);
      await sleep(300);
      await started();
      await sleep(800);
    } else if (what === 'eval') {
      log.push(`eval ${args[0]} = ${JSON.stringify(await evaluate(args[0]))}`);
    }
  }
  fs.writeFileSync(path.join(outDir, 'console.txt'), log.join('\n') + '\n');
  console.log(JSON.stringify({ errors }, null, 1));
  return errors.length ? 1 : 0;
}

function end(code) {
  browser.on('exit', () => {
    try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 }); } catch (e) { }
    process.exit(code);
  });
  browser.kill();
}
main().then(end, (e) => { console.error(e); end(1); });
