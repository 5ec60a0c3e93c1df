// Opens the browser build in the system's headless Chromium over DevTools and checks
// it plays: the first frame drawn (saved as a screenshot), touches reaching the
// game, a changed setting kept across a reload.
//
//   node tools/web/check.js build/web OUT_DIR
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const CDP = require('chrome-remote-interface');

const root = path.resolve(process.argv[2] || 'build/web');
const out = path.resolve(process.argv[3] || 'build/web-check');
fs.mkdirSync(out, { recursive: true });

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const requests = [];
function serve() {
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    const file = path.join(root, decodeURIComponent(req.url.split('?')[0]).replace(/^\/+/, '') || 'index.html');
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404); res.end(); return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function connect(port) {
  for (let i = 0; i < 100; ++i) {
    try { return await CDP({ host: '127.0.0.1', port }); } catch (e) { await sleep(100); }
  }
  throw new Error('no DevTools connection to chromium');
}

async function main() {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'playhouse-chromium-'));
  const port = 9300 + Math.floor(Math.random() * 500);
  const browser = spawn(process.env.CHROMIUM || 'chromium', [
    '--headless=new', '--no-sandbox', '--disable-gpu', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
    '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
    `--remote-debugging-port=${port}`, '--remote-debugging-address=127.0.0.1',
    `--user-data-dir=${profile}`, '--window-size=1280,720', 'about:blank'], { stdio: 'ignore' });
  let failed = false;
  const fail = (what) => { console.error('FAIL: ' + what); failed = true; };
  try {
    const client = await connect(port);
    const { Page, Runtime, Input, Emulation } = client;
    const log = [];
    Runtime.consoleAPICalled((m) => log.push(m.args.map((a) => a.value).join(' ')));
    Runtime.exceptionThrown((e) => log.push('exception: ' + JSON.stringify(e.exceptionDetails.exception && e.exceptionDetails.exception.description)));
    await Page.enable(); await Runtime.enable();
    await Emulation.setDeviceMetricsOverride({ width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
    const eval_ = async (expr) => (await Runtime.evaluate({ expression: expr, awaitPromise: true, returnByValue: true })).result.value;

    const t0 = Date.now();
    await Page.navigate({ url });
    let frames = 0;
    for (let i = 0; i < 600 && frames < 1; ++i) {
      await sleep(100);
      frames = (await eval_('typeof Module !== "undefined" && Module.playhouseFrames ? Module.playhouseFrames() : 0')) || 0;
    }
    const firstFrame = Date.now() - t0;
    if (frames < 1) fail('no frame drawn within 60 s');
    else console.log(`first frame after ${firstFrame} ms`);
    await sleep(1500);
    const shot = await Page.captureScreenshot({ format: 'png' });
    fs.writeFileSync(path.join(out, 'first-room.png'), Buffer.from(shot.data, 'base64'));
    // The frame time of the first room: frames counted over two seconds of real time.
    const f0 = await eval_('Module.playhouseFrames()'), s0 = Date.now();
    await sleep(2000);
    const f1 = await eval_('Module.playhouseFrames()'), s1 = Date.now();
    if (f1 > f0) console.log(`frame time ${((s1 - s0) / (f1 - f0)).toFixed(1)} ms (${f1 - f0} frames in ${s1 - s0} ms)`);
    else fail('the game stopped drawing after its first frame');
    const settingsText = 'FS.analyzePath(settingsDir).exists ? FS.readdir(settingsDir).filter((f) => f[0] !== ".")' +
      '.map((f) => f + ":" + FS.readFile(settingsDir + "/" + f, { encoding: "utf8" })).join("\\n") : ""';
    const before = await eval_(settingsText);
    // A real touch on the grown-ups' tick (the middle of the screen, 70% down).
    const touch = async (type, x, y) => Input.dispatchTouchEvent({ type,
      touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 0, radiusX: 4, radiusY: 4, force: 1 }] });
    await touch('touchStart', 640, 505);
    await sleep(100);
    await touch('touchEnd', 640, 505);
    let after = '';
    for (let i = 0; i < 50 && (after === before || after === ''); ++i) { await sleep(100); after = await eval_(settingsText); }
    if (!after || after === before) fail('the touch on the tick stored no setting');
    else console.log('stored after the touch: ' + after.replace(/\s+/g, ' ').slice(0, 200));
    await sleep(1500);  // the page keeps the settings in IndexedDB twice a second
    await Page.reload({ ignoreCache: true });
    frames = 0;
    for (let i = 0; i < 600 && frames < 1; ++i) {
      await sleep(100);
      frames = (await eval_('typeof Module !== "undefined" && Module.playhouseFrames ? Module.playhouseFrames() : 0')) || 0;
    }
    const kept = await eval_(settingsText);
    if (frames < 1) fail('no frame after the reload');
    else if (kept !== after) fail('the stored settings did not survive a reload: ' + JSON.stringify(kept));
    else console.log('settings kept across the reload');
    await sleep(1000);
    const shot2 = await Page.captureScreenshot({ format: 'png' });
    fs.writeFileSync(path.join(out, 'after-reload.png'), Buffer.from(shot2.data, 'base64'));
    console.log(log.join('\n'));
    const thrown = log.filter((l) => l.startsWith('exception:'));
    if (thrown.length) fail(thrown.length + ' exceptions in the page, the first: ' + thrown[0]);
    const foreign = requests.filter((r) => !/^\/(index\.html|playhouse\.(js|wasm|data))?$/.test(r.split('?')[0]));
    if (foreign.length) fail('requests beyond the page\'s own files: ' + foreign.join(' '));
    await client.close();
  } finally {
    const exited = new Promise((r) => browser.once('exit', r));
    browser.kill();
    await exited;
    server.close();
    try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch (e) { /* chromium's last writes */ }
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
