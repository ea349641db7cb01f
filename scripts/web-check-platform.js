// Plays the browser build with a finger, as a phone does (DevTools touch events, not the mouse),
// and checks what the page keeps: a list of steps taps, swipes, reloads and screenshots, and the
// page's console is reported (errors make the run fail).
//   node scripts/web-check-platform.js URL OUT_DIR FLOW|STEPS_JSON
// FLOW: save, full, feed or gift (below).
// STEPS_JSON: [["tap",x,y], ["swipe",x1,y1,x2,y2], ["type","text"], ["wait",ms], ["shot","name"],
//              ["reload"], ["eval","expression"], ["answer",{status,body,size,hold}],
//              ["region",name,x,y,w,h], ["expect-same"|"expect-differ",a,b], ["expect","expression"],
//              ["expect-log"|"expect-no-log","text"] (the page's console)], in CSS pixels
//              of a 720x1280 page. "answer" queues what the next request to an https address
//              gets (DevTools answers it: the browser's own client is what is checked): a status
//              and a body (or `size` bytes of "x"), or no answer at all (`hold`).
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
// The flows checked so far, by name: into the hub as a new player with a finger, then
//   save  reload at once (the save made as the page goes away) and find the record kept;
//   full  the browser's database refuses to store: the failed save is told, the next one keeps it;
//   feed  the immersive feed, swiped up to the next channel;
//   gift  sign in on the platform, send a gift code, and see each kind of answer told.
const intoHub = [['tap', 113, 947], ['tap', 360, 809], ['wait', 600], ['tap', 360, 673], ['wait', 1500],
  ['tap', 138, 590], ['tap', 360, 1145], ['wait', 600], ['tap', 493, 775], ['wait', 2000], ['shot', 'hub']];
const savedSlot = "new Promise((r) => { const q = indexedDB.open('/save'); q.onsuccess = () => { " +
  "const k = q.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys(); " +
  "k.onsuccess = () => r(k.result.map(String).some((n) => n.endsWith('/saves/slot0.json'))); }; q.onerror = () => r(false); })";
const flows = {
  save: [...intoHub, ['region', 'player', 200, 50, 400, 60], ['reload'], ['expect', savedSlot], ['tap', 360, 809],
    ['wait', 600], ['tap', 360, 673], ['wait', 2500], ['shot', 'hub-again'], ['region', 'player-again', 200, 50, 400, 60],
    ['expect-same', 'player', 'player-again']],
  // The browser's database refuses to store (its quota used up): the save is told as failed, and
  // once the database takes writes again the next save keeps the slot.
  full: [...intoHub,
    ['eval', "window.acPut = IDBObjectStore.prototype.put; IDBObjectStore.prototype.put = function () { " +
      "throw new DOMException('the quota is used up', 'QuotaExceededError'); }, 1"],
    ['eval', 'Module._ac_page_hidden(1), Module._ac_page_hidden(0), 1'], ['wait', 1500], ['shot', 'save-failed'],
    ['expect-log', '无法保存进度: 磁盘空间不足'], ['expect', `(${savedSlot}).then((kept) => !kept)`],
    ['eval', 'IDBObjectStore.prototype.put = window.acPut, 1'],
    ['eval', 'Module._ac_page_hidden(1), Module._ac_page_hidden(0), 1'], ['wait', 1500], ['expect', savedSlot]],
  feed: [...intoHub, ['tap', 305, 1195], ['wait', 2000], ['shot', 'feed-0'], ['region', 'title-0', 300, 55, 120, 40],
    ['swipe', 360, 1000, 360, 467], ['wait', 1200], ['shot', 'feed-1'], ['region', 'title-1', 300, 55, 120, 40],
    ['expect-differ', 'title-0', 'title-1']],
  gift: [...intoHub, ['tap', 632, 1185], ['wait', 1000], ['tap', 566, 540], ['wait', 1200], ['tap', 360, 567],
    ['type', 'tester'], ['tap', 497, 921], ['wait', 1500], ['tap', 260, 733], ['type', 'ABC123'],
    ['answer', { status: 200, body: '{"success":true,"content":"ok"}' }], ['tap', 580, 733], ['wait', 2000], ['shot', 'gift-ok'],
    ['answer', { status: 500, body: 'oops' }], ['tap', 580, 733], ['wait', 2000], ['shot', 'gift-500'],
    ['expect-log', 'HTTP 500'],
    ['answer', { status: 200, size: 1100000 }], ['tap', 580, 733], ['wait', 3000], ['shot', 'gift-large'],
    ['expect-log', 'larger than 1048576 bytes'],
    ['answer', { hold: true }], ['tap', 580, 733], ['wait', 12000], ['shot', 'gift-timeout'],
    ['expect-log', 'did not come within']],
};
const steps = flows[stepsJson] || JSON.parse(stepsJson);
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
  // Requests the game sends out are answered here, from the queue "answer" steps fill.
  const answers = [];
  const cors = [{ name: 'Access-Control-Allow-Origin', value: '*' },
    { name: 'Access-Control-Allow-Headers', value: '*' }, { name: 'Access-Control-Allow-Methods', value: 'POST, GET' },
    { name: 'Cross-Origin-Resource-Policy', value: 'cross-origin' }];
  listeners.push((m) => {
    if (m.sessionId !== sessionId || m.method !== 'Fetch.requestPaused') return;
    const { requestId, request } = m.params;
    log.push(`request: ${request.method} ${request.url} ${request.postData || ''}`);
    if (request.method === 'OPTIONS') {
      send('Fetch.fulfillRequest', { requestId, responseCode: 204, responseHeaders: cors }, sessionId);
      return;
    }
    const a = answers.shift() || { status: 503, body: '' };
    if (a.hold) return;
    const body = a.size ? 'x'.repeat(a.size) : (a.body || '');
    send('Fetch.fulfillRequest', { requestId, responseCode: a.status,
      responseHeaders: cors.concat([{ name: 'Content-Type', value: 'application/json' }]),
      body: Buffer.from(body).toString('base64') }, sessionId);
  });
  await send('Fetch.enable', { patterns: [{ urlPattern: 'https://*' }] }, sessionId);
  const touch = (type, x, y) => send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] }, sessionId);
  await send('Page.navigate', { url }, sessionId);
  await started();
  await sleep(800);
  const regions = {};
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
    } else if (what === 'region') {
      // A part of the page, kept to compare with another (the same pixels give the same PNG).
      const [name, x, y, width, height] = args;
      regions[name] = (await send('Page.captureScreenshot',
        { format: 'png', clip: { x, y, width, height, scale: 1 } }, sessionId)).data;
    } else if (what === 'expect-same' || what === 'expect-differ') {
      if ((regions[args[0]] === regions[args[1]]) !== (what === 'expect-same')) errors.push(`${what} ${args[0]} ${args[1]}`);
    } else if (what === 'expect') {
      if (!(await evaluate(args[0]))) errors.push(`expected: ${args[0]}`);
    } else if (what === 'expect-log' || what === 'expect-no-log') {
      const seen = log.some((l) => l.includes(args[0]));
      if (seen !== (what === 'expect-log')) errors.push(`${what} ${args[0]}`);
    } else if (what === 'answer') {
      answers.push(args[0]);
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
