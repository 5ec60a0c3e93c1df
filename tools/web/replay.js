// Input scripts (the headless runs' format, see the README) played into the browser
// build as real touch events, frame by frame, and the pieces the browser check
// compares with: the native headless run of the same script, state dumps, PNGs.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

// Parses a script as InputScript::Parse does (the game itself rejects a bad one
// first, in the native run): [{ time, verb, x, y, hasPosition, finger, file, line }].
function parseScript(text, fileName) {
  const out = [];
  const lines = text.split('\n');
  for (let i = 0; i < lines.length; ++i) {
    const w = lines[i].replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (!w.length) continue;
    const where = `${fileName}:${i + 1}`;
    const time = Number(w[0]);
    if (!Number.isFinite(time) || time < 0) throw new Error(`${where}: expected a time in seconds, got "${w[0]}"`);
    const c = { time, verb: w[1], finger: 0, hasPosition: false, line: i + 1 };
    const args = w.slice(2);
    const numbers = args.map(Number);
    switch (c.verb) {
      case 'down': case 'move': case 'tap':
        if (args.length < 2 || args.length > 3 || numbers.some((n) => !Number.isFinite(n)))
          throw new Error(`${where}: ${c.verb} takes X Y [FINGER]`);
        [c.x, c.y] = numbers; c.hasPosition = true; c.finger = args.length === 3 ? numbers[2] : 0;
        break;
      case 'up':
        if (args.length === 1 || args.length === 3) c.finger = numbers[args.length - 1];
        if (args.length >= 2) { [c.x, c.y] = numbers; c.hasPosition = true; }
        break;
      case 'cancel':
        if (args.length) c.finger = numbers[0];
        break;
      case 'key':
        if (args[0] !== 'back') throw new Error(`${where}: the only key is "back"`);
        break;
      case 'screenshot': case 'dump':
        if (args.length !== 1) throw new Error(`${where}: ${c.verb} takes a file name`);
        c.file = args[0];
        break;
      default: throw new Error(`${where}: unknown command "${c.verb}"`);
    }
    out.push(c);
  }
  return out;
}

// Groups the commands by the frame before which the headless run sends them: it
// runs a load frame of 0 s, then before frame i (0-based) sends every command due at
// or before i * dt, the frame times summed in doubles exactly as the runner sums them.
// Returns { groups: [{ frame, commands }], frames } with frames the run's length.
function scheduleScript(commands, dt, seconds) {
  const frames = Math.floor(seconds / dt + 0.5);
  const groups = [];
  let next = 0, elapsed = 0;
  for (let i = 0; i < frames && next < commands.length; ++i) {
    const due = [];
    while (next < commands.length && commands[next].time <= elapsed + 1e-6) due.push(commands[next++]);
    if (due.length) groups.push({ frame: i, commands: due });
    elapsed += dt;
  }
  return { groups, frames };
}

// The script with its screenshot and dump files renamed by `rename(command, index)`.
function renameOutputs(text, rename) {
  let n = 0;
  return text.split('\n').map((line) => {
    const m = /^(\s*\S+\s+)(screenshot|dump)(\s+)(\S+)(.*)$/.exec(line);
    if (!m || line.trim().startsWith('#')) return line;
    return m[1] + m[2] + m[3] + rename(m[2], n++) + m[5];
  }).join('\n');
}

// Touch points as CDP wants them: the whole set of fingers down after the change.
// Chromium turns the difference from the last set into presses, moves and lifts.
class TouchPlayer {
  // toPage(x, y): a script position (the laid-out game's pixels) to the page's CSS pixels.
  constructor(Input, toPage) {
    this.Input = Input;
    this.toPage = toPage;
    this.down = new Map();   // finger -> {x, y} in the page
    this.last = new Map();   // finger -> last script position, for "up" without one
  }
  points() {
    return [...this.down.entries()].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 1, radiusY: 1, force: 1 }));
  }
  async send(type) {
    await this.Input.dispatchTouchEvent({ type, touchPoints: type === 'touchEnd' || type === 'touchCancel' ? [] : this.points() });
  }
  async lift(finger) {
    this.down.delete(finger);
    await this.send(this.down.size ? 'touchMove' : 'touchEnd');
  }
  async play(c) {
    const at = () => { const [x, y] = this.toPage(c.x, c.y); return { x, y }; };
    switch (c.verb) {
      case 'down':
        if (this.down.has(c.finger)) await this.lift(c.finger);  // as the game: a second down restarts the finger
        this.down.set(c.finger, at()); this.last.set(c.finger, c);
        await this.send('touchStart');
        break;
      case 'move':
        if (!this.down.has(c.finger)) return;  // no finger to move: the game ignores it too
        this.down.set(c.finger, at()); this.last.set(c.finger, c);
        await this.send('touchMove');
        break;
      case 'up':
        if (!this.down.has(c.finger)) return;
        // A lifted touch has no position of its own in a browser: the finger moves there first.
        if (c.hasPosition) {
          const p = at(), was = this.down.get(c.finger);
          if (p.x !== was.x || p.y !== was.y) { this.down.set(c.finger, p); await this.send('touchMove'); }
        }
        await this.lift(c.finger);
        break;
      case 'tap':
        this.down.set(c.finger, at()); this.last.set(c.finger, c);
        await this.send('touchStart');
        await this.lift(c.finger);
        break;
      case 'cancel':
        // A browser cancels every touch at once (and SDL reports a cancelled touch as lifted).
        if (this.down.size > 1) throw new Error(`line ${c.line}: a browser cannot cancel one of several touches`);
        this.down.clear();
        await this.send('touchCancel');
        break;
      case 'key':
        for (const type of ['rawKeyDown', 'keyUp'])
          await this.Input.dispatchKeyEvent({ type, key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27, nativeVirtualKeyCode: 27 });
        break;
      default: break;
    }
  }
}

// Differences between two state dumps: every key and value the same, numbers within
// `tolerance`; up to `limit` differences, each "PLACE: native VALUE, browser VALUE" with
// the object's path in PLACE. `ignore(place)` leaves a place out.
function compareDumps(native, web, tolerance, ignore = () => false, limit = 20) {
  const out = [];
  const walk = (a, b, place) => {
    if (out.length >= limit || ignore(place)) return;
    if (typeof a === 'number' && typeof b === 'number') {
      if (!(Math.abs(a - b) <= tolerance)) out.push(`${place}: native ${a}, browser ${b}`);
      return;
    }
    if (Array.isArray(a) && Array.isArray(b)) {
      if (a.length !== b.length) { out.push(`${place}: native ${a.length} entries, browser ${b.length}`); return; }
      a.forEach((v, i) => {
        const named = v && typeof v === 'object' && (v.path || v.name || v.type);
        walk(v, b[i], named ? `${place}[${named}]` : `${place}[${i}]`);
      });
      return;
    }
    if (a && b && typeof a === 'object' && typeof b === 'object' && !Array.isArray(a) && !Array.isArray(b)) {
      const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
      for (const k of keys) {
        if (!(k in a)) out.push(`${place}.${k}: only in the browser`);
        else if (!(k in b)) out.push(`${place}.${k}: only in the native run`);
        else walk(a[k], b[k], `${place}.${k}`);
      }
      return;
    }
    if (JSON.stringify(a) !== JSON.stringify(b))
      out.push(`${place}: native ${JSON.stringify(a).slice(0, 80)}, browser ${JSON.stringify(b).slice(0, 80)}`);
  };
  walk(native, web, '');
  return out;
}

// The largest difference of any number between two dumps (0 when equal).
function largestNumberDifference(a, b) {
  if (typeof a === 'number' && typeof b === 'number') return Math.abs(a - b);
  if (a && b && typeof a === 'object' && typeof b === 'object')
    return Object.keys(a).reduce((m, k) => (k in b ? Math.max(m, largestNumberDifference(a[k], b[k])) : m), 0);
  return 0;
}

// An 8-bit RGB or RGBA PNG (what Chromium and the game write) as { width, height, rgba }.
function readPng(file) {
  const data = fs.readFileSync(file);
  if (data.readUInt32BE(0) !== 0x89504e47) throw new Error(`${file}: not a PNG`);
  let width = 0, height = 0, channels = 0;
  const idat = [];
  for (let at = 8; at < data.length;) {
    const length = data.readUInt32BE(at), type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6))
        throw new Error(`${file}: only 8-bit RGB or RGBA PNGs without interlacing are read`);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') idat.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, rgba = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? row[x - channels] : 0, b = prev[x], c = x >= channels ? prev[x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[x] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) rgba[(y * width + x) * 4 + k] = row[x * channels + k];
      rgba[(y * width + x) * 4 + 3] = channels === 4 ? row[x * channels + 3] : 255;
    }
    [prev, row] = [row, prev];
  }
  return { width, height, rgba };
}

// The black bars around a letterboxed picture: how many whole rows (top, bottom) and
// columns (left, right) at its edges are pure black.
function blackBars(png) {
  const black = (x, y) => { const i = (y * png.width + x) * 4; return png.rgba[i] + png.rgba[i + 1] + png.rgba[i + 2] === 0; };
  const rowBlack = (y) => { for (let x = 0; x < png.width; ++x) if (!black(x, y)) return false; return true; };
  const colBlack = (x) => { for (let y = 0; y < png.height; ++y) if (!black(x, y)) return false; return true; };
  let top = 0, bottom = 0, left = 0, right = 0;
  while (top < png.height && rowBlack(top)) ++top;
  while (bottom < png.height - top && rowBlack(png.height - 1 - bottom)) ++bottom;
  while (left < png.width && colBlack(left)) ++left;
  while (right < png.width - left && colBlack(png.width - 1 - right)) ++right;
  return { top, bottom, left, right };
}

module.exports = { parseScript, scheduleScript, renameOutputs, TouchPlayer, compareDumps, largestNumberDifference,
                   readPng, blackBars };
