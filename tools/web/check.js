// Opens the browser build in the system's headless Chromium over DevTools and checks it:
//  - the first run: the first frame drawn (saved as a screenshot), the sound held until the
//    first touch, a real touch on the grown-ups' tick storing a setting that survives a reload;
//  - input scripts (the headless runs' format) played as real touch events, frame by frame
//    with a fixed frame time, whose state dumps must match the native headless run of the
//    same script (tools/web/cases/*.txt and a session of tests/e2e): two fingers with the
//    room's multi-touch switch, a page of an odd shape (letterboxed as native, touches mapped
//    through the bars), a resize of the page while it runs, the settings' sound switches
//    kept across a reload;
//  - that the page asked for nothing: no request beyond its own files, no cookies, no
//    storage but the stored settings (from the DevTools network log and storage calls).
//
//   node tools/web/check.js WEB_DIR OUT_DIR [NATIVE_PLAYHOUSE]
// Without NATIVE_PLAYHOUSE only the first run and the page's requests are checked;
// PLAYHOUSE_WEB_CASES=letterboxed,two-fingers plays only the replays named.
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const CDP = require('chrome-remote-interface');
const replay = require('./replay');

const repo = path.resolve(__dirname, '../..');
const root = path.resolve(process.argv[2] || 'build/web');
const out = path.resolve(process.argv[3] || 'build/web-check');
const native = process.argv[4] ? path.resolve(process.argv[4]) : '';
fs.mkdirSync(out, { recursive: true });

// The frame time of the replays: the headless runs' default.
const dt = '0.016666666666666666';
// State dumps round transforms to 1e-4; touches reach the game in float through the
// browser's integer CSS pixels (x / width * width), a few 1e-5 pixels off.
const tolerance = 1e-4;
const settingsDir = '/home/web_user/.local/share/playhouse';

// What the replays play: a table of cases, each a script played the same way natively.
//   expect: what the script must have done (so that a replay that does nothing cannot pass):
//   objects in the final state, by path, and where given at world x, y (within 0.01);
//   settings: stored integers the script must have left;
//   seconds: how long both play (else the script's last time and a second more);
//   resize: page sizes the page is set to after the script, each checked for bars as native;
//   reload: frames run after a reload of the page, checked against a second native run
//   that reads the first one's stored settings.
const cases0 = [
  // Played to its last command and a second more, as a headless run without --seconds plays it.
  { name: 'kitchen-session', script: 'tests/e2e/kitchen_session.txt', scene: 'Kitchen', size: [1920, 1080],
    expect: [['Level0/Floor/Officer/SpriteMeshes/LeftArm_2/PlacingObjectForLeftHand/Point/Cup'],
             ['Level0/Table1/Points/P2/PlateB/Top/Point/Banana']] },
  // The first finger takes the cup off the shelf; the second one's press leaves the banana lying.
  { name: 'two-fingers', script: 'tools/web/cases/two_fingers.txt', scene: 'Kitchen', size: [1920, 1080], seconds: 7,
    expect: [['Level0/Cup'], ['Level0/Banana', 3.6, -4.8]] },
  // 1000 x 1000 shows the kitchen laid out at 1000 x 750 with bars of 125 px; the script's positions are the
  // page's pixels, bars included, as they are the window's natively.
  { name: 'letterboxed', script: 'tools/web/cases/letterboxed.txt', scene: 'Kitchen', size: [1000, 1000], seconds: 5,
    resize: [[2800, 1000], [1280, 720], [1000, 1000]],
    expect: [['Level0/Officer', -1.5, -4.8], ['Level0/Table1/Points/P2/PlateB/Top/Point/Banana']] },
  // The stored names: "Music" switches the sound effects, "Volume" the music.
  { name: 'sound-switches', script: 'tools/web/cases/sound_switches.txt', scene: 'Kitchen', size: [1920, 1080],
    seconds: 4.5, reload: 60, settings: { Music: 0, Volume: 0 } },
];
const cases = process.env.PLAYHOUSE_WEB_CASES
  ? cases0.filter((c) => process.env.PLAYHOUSE_WEB_CASES.split(',').includes(c.name)) : cases0;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const ownFiles = /^\/(index\.html|playhouse\.(js|wasm|data))?$/;
const served = [];
function serve() {
  const server = http.createServer((req, res) => {
    served.push(req.url);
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

// Chromium picks a free DevTools port itself and writes it into the profile.
async function connect(profile) {
  for (let i = 0; i < 200; ++i) {
    try {
      const port = Number(fs.readFileSync(path.join(profile, 'DevToolsActivePort'), 'utf8').split('\n')[0]);
      if (port > 0) return { port, client: await CDP({ host: '127.0.0.1', port }) };
    } catch (e) { /* not up yet */ }
    await sleep(100);
  }
  throw new Error('no DevTools connection to chromium');
}

let failed = false;
const fail = (what) => { console.error('FAIL: ' + what); failed = true; };

async function main() {
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'playhouse-chromium-'));
  // No autoplay switch: the browser's own policy holds the sound until a touch.
  const browser = spawn(process.env.CHROMIUM || 'chromium', [
    '--headless=new', '--no-sandbox', '--disable-gpu', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
    '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
    '--remote-debugging-port=0', '--remote-debugging-address=127.0.0.1',
    `--user-data-dir=${profile}`, '--window-size=1280,720', 'about:blank'], { stdio: 'ignore' });
  try {
    const { port, client } = await connect(profile);
    const { Network, Storage, Target } = client;
    const log = [];
    const requested = [];
    // Each part plays in a tab of its own: no touch, key or page state carries over
    // from the last part (Chromium keeps a tab's emulated touches between its pages).
    let Page, Runtime, Input, Emulation, Performance, tab = null, tabId = null;
    const newTab = async () => {
      if (tab) { await tab.close(); await Target.closeTarget({ targetId: tabId }); }
      ({ targetId: tabId } = await Target.createTarget({ url: 'about:blank' }));
      tab = await CDP({ host: '127.0.0.1', port, target: tabId });
      ({ Page, Runtime, Input, Emulation, Performance } = tab);
      Runtime.consoleAPICalled((m) => log.push(m.args.map((a) => a.value).join(' ')));
      Runtime.exceptionThrown((e) => log.push('exception: ' + JSON.stringify(e.exceptionDetails.exception && e.exceptionDetails.exception.description)));
      tab.Network.requestWillBeSent((r) => requested.push(r.request.url));
      tab.Network.webSocketCreated((w) => requested.push(w.url));
      await Page.enable(); await Runtime.enable(); await tab.Network.enable(); await Performance.enable();
    };
    // Milliseconds the page's main thread has worked so far (scripts, drawing, everything).
    const busy = async () => (await Performance.getMetrics()).metrics.find((m) => m.name === 'TaskDuration').value * 1000;
    await Network.enable();
    await newTab();
    const eval_ = async (expr) => {
      const r = await Runtime.evaluate({ expression: expr, awaitPromise: true, returnByValue: true });
      if (r.exceptionDetails) throw new Error(`${expr.slice(0, 60)}: ${r.exceptionDetails.exception && r.exceptionDetails.exception.description}`);
      return r.result.value;
    };
    const frames = async () => (await eval_('typeof Module !== "undefined" && Module.playhouseFrames ? Module.playhouseFrames() : -1'));
    const waitForRun = async (atLeast, seconds) => {
      for (let i = 0; i < seconds * 20; ++i) {
        if ((await frames()) >= atLeast) return true;
        await sleep(50);
      }
      return false;
    };
    const open = async (size, query) => {
      await Emulation.setDeviceMetricsOverride({ width: size[0], height: size[1], deviceScaleFactor: 1, mobile: false });
      const loaded = Page.loadEventFired();
      await Page.navigate({ url: `${origin}/index.html${query}` });
      await loaded;
    };
    const reload = async () => {
      const loaded = Page.loadEventFired();
      await Page.reload({ ignoreCache: true });
      await loaded;
    };
    const screenshot = async (file) => {
      const shot = await Page.captureScreenshot({ format: 'png' });
      fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
    };
    const settingsText = 'FS.analyzePath(settingsDir).exists ? FS.readdir(settingsDir).filter((f) => f[0] !== ".")' +
      '.map((f) => f + ":" + FS.readFile(settingsDir + "/" + f, { encoding: "utf8" })).join("\\n") : ""';
    const keepSettings = () => eval_('new Promise((r) => FS.syncfs(false, (e) => r(e ? String(e) : "")))');

    // What the page keeps in the browser: only the settings' IndexedDB database may be there.
    const keptByPage = async (where) => {
      const storage = await eval_(`(async () => ({
        local: localStorage.length, session: sessionStorage.length,
        databases: (await indexedDB.databases()).map((d) => d.name),
        caches: self.caches ? (await caches.keys()).length : 0,
        workers: navigator.serviceWorker ? (await navigator.serviceWorker.getRegistrations()).length : 0 }))()`);
      const otherDatabases = storage.databases.filter((d) => d !== settingsDir);
      if (storage.local || storage.session || otherDatabases.length || storage.caches || storage.workers)
        fail(`${where}: the page keeps more than its settings: ` + JSON.stringify(storage));
      return storage;
    };

    // ---- the first run: the menu, as a parent opens the link ----
    const t0 = Date.now();
    await open([1280, 720], '');
    const started = await waitForRun(1, 60);
    const firstFrame = Date.now() - t0;
    if (!started) fail('no frame drawn within 60 s');
    else console.log(`first frame after ${firstFrame} ms`);
    await sleep(1500);
    await screenshot(path.join(out, 'first-room.png'));
    // The frame time of the first room: frames counted over two seconds of real time.
    const f0 = await frames(), s0 = Date.now(), b0 = await busy();
    await sleep(2000);
    const f1 = await frames(), s1 = Date.now(), b1 = await busy();
    if (f1 > f0) console.log(`frame time ${((s1 - s0) / (f1 - f0)).toFixed(1)} ms (${f1 - f0} frames in ${s1 - s0} ms), ` +
                            `the page's main thread busy ${((b1 - b0) / (f1 - f0)).toFixed(1)} ms a frame`);
    else fail('the game stopped drawing after its first frame');
    const audio = 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';
    const soundBefore = await eval_(audio);
    if (soundBefore !== 'suspended') fail(`before any touch the sound is "${soundBefore}", not held ("suspended")`);
    const before = await eval_(settingsText);
    // A real touch on the grown-ups' tick (the middle of the screen, 70% down).
    const player = new replay.TouchPlayer(Input, (x, y) => [x, y]);
    await player.play({ verb: 'down', x: 640, y: 505, finger: 0 });
    await sleep(100);
    await player.play({ verb: 'up', finger: 0 });
    let after = '';
    for (let i = 0; i < 50 && (after === before || after === ''); ++i) { await sleep(100); after = await eval_(settingsText); }
    if (!after || after === before) fail('the touch on the tick stored no setting');
    else console.log('stored after the touch: ' + after.replace(/\s+/g, ' ').slice(0, 200));
    const soundAfter = await eval_(audio);
    if (soundAfter !== 'running') fail(`after the first touch the sound is "${soundAfter}", not "running"`);
    else console.log('sound held until the first touch, running after it');
    await keepSettings();
    await reload();
    if (!(await waitForRun(1, 60))) fail('no frame after the reload');
    const kept = await eval_(settingsText);
    if (kept !== after) fail('the stored settings did not survive a reload: ' + JSON.stringify(kept));
    else console.log('settings kept across the reload');
    await sleep(1000);
    await screenshot(path.join(out, 'after-reload.png'));
    await keptByPage('the first run');

    // ---- replays against the native headless runs ----
    if (native) {
      for (const c of cases) await replayCase(c);
    } else {
      console.log('no native build named: the replays were not compared');
    }

    async function replayCase(c) {
      const began = Date.now();
      const work = path.join(out, c.name);
      fs.rmSync(work, { recursive: true, force: true });
      fs.mkdirSync(work, { recursive: true });
      const scriptFile = path.join(repo, c.script);
      const text = fs.readFileSync(scriptFile, 'utf8');
      // The native run: the same script, its screenshots and dumps into the case's folder.
      const names = [];
      const nativeScript = path.join(work, 'native-script.txt');
      fs.writeFileSync(nativeScript, replay.renameOutputs(text, (verb, n) => {
        const name = `${verb === 'dump' ? 'dump' : 'shot'}-${n}.${verb === 'dump' ? 'json' : 'png'}`;
        names.push(name);
        return path.join(work, 'native-' + name);
      }));
      const commands = replay.parseScript(replay.renameOutputs(text, (verb, n) => names[n]), c.script);
      const dataDir = path.join(work, 'native-data');
      const size = `${c.size[0]}x${c.size[1]}`;
      const nativeArgs = ['--headless', '--scene', c.scene, '--size', size, '--fixed-dt', dt, '--seed', '1',
                          '--data-dir', dataDir];
      runNative([...nativeArgs, '--script', nativeScript, ...(c.seconds ? ['--seconds', String(c.seconds)] : []),
                 '--dump', path.join(work, 'native-end.json')], c.name);

      // The browser: a fresh page of the same size, held before its first frame.
      // (the last page gone first, so that it stores nothing after the clearing)
      await newTab();
      await Storage.clearDataForOrigin({ origin, storageTypes: 'all' });
      const query = `?scene=${c.scene}&fixed-dt=${dt}&seed=1&hold=0`;
      await open(c.size, query);
      if (!(await waitForRun(0, 60))) { fail(`${c.name}: the page did not start`); return; }
      const laidOut = await eval_('args[1]');
      if (laidOut !== `${c.size[0]}x${c.size[1]}`) { fail(`${c.name}: the page started at ${laidOut}, not ${c.size.join('x')}`); return; }
      const runTo = async (frame) => {
        await eval_(`Module.playhouseHold(${frame})`);
        const at = await eval_(`new Promise((resolve) => { (function wait() {
          const f = Module.playhouseFrames(); if (f >= ${frame}) resolve(f); else requestAnimationFrame(wait); })(); })`);
        if (at !== frame) throw new Error(`${c.name}: held at frame ${frame} but the page ran to ${at}`);
      };
      const page = new replay.TouchPlayer(Input, (x, y) => [x, y]);
      const seconds = c.seconds || (commands.length ? commands[commands.length - 1].time : 0) + 1;
      const { groups, frames: total } = replay.scheduleScript(commands, Number(dt), seconds);
      const dumps = [];
      const busyBefore = await busy();
      for (const g of groups) {
        await runTo(g.frame);
        for (const cmd of g.commands) await page.play(cmd);
        const outputs = g.commands.filter((cmd) => cmd.verb === 'dump' || cmd.verb === 'screenshot');
        if (!outputs.length) continue;
        // The headless run writes them after the frame the script reached them before.
        await runTo(g.frame + 1);
        for (const cmd of outputs) {
          if (cmd.verb === 'screenshot') await screenshot(path.join(work, 'web-' + cmd.file));
          else dumps.push([cmd.file, await eval_('Module.playhouseDump()')]);
        }
      }
      await runTo(total);
      const busyFrame = (await busy() - busyBefore) / total;
      dumps.push(['end.json', await eval_('Module.playhouseDump()')]);
      const end = JSON.parse(dumps[dumps.length - 1][1]);
      const objects = new Map(end.scenes.flatMap((sc) => sc.objects.map((o) => [o.path, o])));
      for (const [where, x, y] of c.expect || []) {
        const o = objects.get(where);
        if (!o) fail(`${c.name}: the script did not do what it is for: no ${where} at the end`);
        else if (x !== undefined && (Math.abs(o.position[0] - x) > 0.01 || Math.abs(o.position[1] - y) > 0.01))
          fail(`${c.name}: ${where} is at ${o.position[0]}, ${o.position[1]}, not at ${x}, ${y}`);
      }
      for (const [file, dump] of dumps) {
        fs.writeFileSync(path.join(work, 'web-' + file), dump);
        compareFiles(c.name + ' ' + file, path.join(work, 'native-' + file), path.join(work, 'web-' + file));
      }

      for (const [w, h] of c.resize || []) {
        // A resize of the running page: the room laid out again, letterboxed as a native window of that size.
        await Emulation.setDeviceMetricsOverride({ width: w, height: h, deviceScaleFactor: 1, mobile: false });
        const now = await frames();
        await runTo(now + 5);
        const webShot = path.join(work, `web-resized-${w}x${h}.png`), nativeShot = path.join(work, `native-${w}x${h}.png`);
        await screenshot(webShot);
        runNative(['--headless', '--scene', c.scene, '--size', `${w}x${h}`, '--frames', '5', '--screenshot', nativeShot], c.name);
        const webBars = replay.blackBars(replay.readPng(webShot)), nativeBars = replay.blackBars(replay.readPng(nativeShot));
        const off = Object.keys(nativeBars).filter((k) => Math.abs(nativeBars[k] - webBars[k]) > 1);
        if (off.length) fail(`${c.name}: at ${w}x${h} the bars are ${JSON.stringify(webBars)}, natively ${JSON.stringify(nativeBars)}`);
        else console.log(`${c.name}: resized to ${w}x${h}, bars as native ${JSON.stringify(webBars)}`);
      }

      if (c.reload) {
        // The settings the page stored, as the native run stored them; then both start again from them.
        await keepSettings();
        const stored = await eval_(`FS.readFile(settingsDir + "/settings.json", { encoding: "utf8" })`);
        const nativeStored = fs.readFileSync(path.join(dataDir, 'settings.json'), 'utf8');
        if (JSON.stringify(JSON.parse(stored)) !== JSON.stringify(JSON.parse(nativeStored)))
          fail(`${c.name}: the page stored ${stored.trim()}, the native run ${nativeStored.trim()}`);
        const values = JSON.parse(stored).values || {};
        for (const [key, want] of Object.entries(c.settings || {}))
          if (!values[key] || values[key].int !== want) fail(`${c.name}: the stored ${key} is ${JSON.stringify(values[key])}, not ${want}`);
        await reload();
        if (!(await waitForRun(0, 60))) { fail(`${c.name}: no run after the reload`); return; }
        await runTo(c.reload);
        fs.writeFileSync(path.join(work, 'web-reloaded.json'), await eval_('Module.playhouseDump()'));
        runNative([...nativeArgs, '--frames', String(c.reload), '--dump', path.join(work, 'native-reloaded.json')], c.name);
        compareFiles(c.name + ' after the reload', path.join(work, 'native-reloaded.json'), path.join(work, 'web-reloaded.json'));
      }
      await keptByPage(c.name);
      console.log(`${c.name}: ${total} frames in ${((Date.now() - began) / 1000).toFixed(1)} s, ` +
                  `the page's main thread busy ${busyFrame.toFixed(1)} ms a frame`);
    }

    console.log(log.join('\n'));
    const thrown = log.filter((l) => l.startsWith('exception:'));
    if (thrown.length) fail(thrown.length + ' exceptions in the page, the first: ' + thrown[0]);

    // ---- the page asked for nothing ----
    const foreign = requested.filter((u) => {
      if (u.startsWith('data:')) return false;  // the page's empty icon: nothing fetched
      if (!u.startsWith(origin + '/')) return true;
      return !ownFiles.test(new URL(u).pathname);
    });
    if (foreign.length) fail('requests beyond the page\'s own files: ' + [...new Set(foreign)].join(' '));
    const servedForeign = served.filter((r) => !ownFiles.test(r.split('?')[0]));
    if (servedForeign.length) fail('the server was asked for: ' + servedForeign.join(' '));
    const { cookies } = await tab.Network.getAllCookies();
    if (cookies.length) fail('the page set cookies: ' + cookies.map((k) => k.name).join(' '));
    const storage = await keptByPage('the last replay');
    console.log(`requests: ${[...new Set(requested.filter((u) => !u.startsWith('data:')).map((u) => new URL(u).pathname))].join(' ')}; ` +
                `cookies: ${cookies.length}; storage: ${storage.databases.join(' ') || 'none'}`);
    await tab.close();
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

function runNative(args, what) {
  try {
    execFileSync(native, args, { cwd: repo, stdio: ['ignore', 'pipe', 'pipe'], timeout: 300000,
                                 env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
  } catch (e) {
    throw new Error(`${what}: ${native} ${args.join(' ')} failed: ${(e.stderr || '').toString().slice(-2000)}`);
  }
}

function compareFiles(what, nativeFile, webFile) {
  const a = JSON.parse(fs.readFileSync(nativeFile, 'utf8')), b = JSON.parse(fs.readFileSync(webFile, 'utf8'));
  const differences = replay.compareDumps(a, b, tolerance);
  if (differences.length) fail(`${what}: the browser's dump differs from the native run's:\n  ` + differences.join('\n  '));
  else console.log(`${what}: as native (largest difference ${replay.largestNumberDifference(a, b).toExponential(1)})`);
}

main().catch((e) => { console.error(e); process.exit(1); });
